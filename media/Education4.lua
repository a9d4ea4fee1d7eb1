-- The tutorial of level 4: buying the juicer's lot and ordering its first juice. The level's routine
-- moves on when the juicer is selected, when it is bought and when it has an order; the last tip waits
-- until the money pays for an order. The first tip points at the lot's board from its lower right corner
-- and opens between the floors, clear of the errand boy beside the board.
Education = {
    { iGroup = 0, hintName = "EduJuicer", hintPos = { 300, 238 }, eventType = 1, startTime = 1, lock = 0 },
    { iGroup = 0, hintName = "EduBuyJuicer", hintPos = { 302, 726 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduJuicerTask", hintPos = { 390, 725 }, eventType = 1, startTime = -1, lock = 0 },
}
