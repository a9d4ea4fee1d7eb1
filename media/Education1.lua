-- The tutorial of level 1. Group 0 leads through the field: welcome, the garden bed, its task, the
-- storehouse, the buyers and the first money; group 1 is the storehouse window's two tips.
-- "startTime" -1: the tip waits for the level to arm it; "lock" 1 holds the level while it shows;
-- "eventType" 0: the tip ends when the mouse is over it, so its text says so, and only a locking tip
-- asks the player to wait (the welcome says that the clock runs). Each tip points at what it names and
-- opens clear of it: the welcome at the right end of the goals (its window opens into the sky, right of
-- the buyers' portraits below the goals and clear of the garden, the gardener and the buildings the next
-- tips point at); the bed's tip at the bed's upper right corner,
-- opening over the backdrop between the bed and the shop's awning; the task at the upper right corner
-- of the panel's first task button, beside its carrot, in a low window along the panel's top row; the
-- storehouse's tip at its flag's upper right corner, opening into the sky above the storehouse's roof;
-- the buyers' at the shop's awning, opening into the sky clear of the storehouse's
-- flag; the first money at the money figure. The storehouse window has two tips, both armed from the
-- start, so they show the first time the window opens; the window's buttons wait while either stands,
-- and each ends when the pointer rests on it. The first points at the goods list's first row and opens
-- down over the list's empty rows; the window is shaded while the tutorial stands at this first tip
-- (also once it is read, were it the group's only tip), so the second one, at the tick, ends the shade
-- with the first tip and leaves the window clear for good.
Education = {
    { iGroup = 0, hintName = "EduWelcome", hintPos = { 93, 20 }, eventType = 0, startTime = 2, lock = 0 },
    { iGroup = 0, hintName = "EduGarden", hintPos = { 389, 394 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduGardenTask", hintPos = { 254, 720 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduStorehouse", hintPos = { 829, 425 }, eventType = 1, startTime = -1, lock = 0 },
    { iGroup = 0, hintName = "EduBuyers", hintPos = { 505, 394 }, eventType = 0, startTime = -1, lock = 1 },
    { iGroup = 0, hintName = "EduFirstMoney", hintPos = { 770, 18 }, eventType = 0, startTime = -1, lock = 1 },
    { iGroup = 1, hintName = "EduStoreWindow", hintPos = { 316, 205 }, eventType = 0, startTime = 0, lock = 0 },
    { iGroup = 1, hintName = "EduStoreTick", hintPos = { 640, 644 }, eventType = 0, startTime = 0, lock = 0 },
}
