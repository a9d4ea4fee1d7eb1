-- The tutorial of level 3: building the rope (group 0) and the thief in the bush (group 1). The rope's
-- group ends as soon as the rope stands in the cell the tutorial watches (column 4, row 11, where the
-- level's rope hangs), so no rope tip is left once the rope is built. The first tip points at the rope's
-- sign from below it, the second at the panel's buy button. The thief's tip, pointing at his head over
-- his bush at the right end of the middle floor, opens up and to the left, above the well and whoever
-- draws water at it; it holds the level until the pointer rests on it, and its text says so.
Education = {
    { iGroup = 0, hintName = "EduRope", hintPos = { 300, 256 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduRopePoint", hintPos = { 890, 723 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 1, hintName = "EduThief", hintPos = { 952, 340 }, eventType = 0, startTime = -1, lock = 1 },
}
