-- The tutorial of level 1. Group 0 leads through the field: welcome, the garden bed, its task, the
-- storehouse, the buyers and the first money; group 1 is the storehouse window's tip.
-- "startTime" -1: the tip waits for the level to arm it; "lock" 1 holds the level while it shows;
-- "eventType" 0: the tip ends when the mouse is over it, so its text says so. Each tip points at what it
-- names: the welcome at the goals (its window opens into the sky, clear of the garden, the gardener and
-- the buildings the next tips point at), the task at the panel's first task button, the storehouse's
-- tip at its flag, the buyers' at the shop's counter, the first money at the money figure. The storehouse
-- window's tip is armed from the start: the window waits for it (and is shaded) while it stands, so it
-- shows the first time the window opens and ends when the pointer rests on it.
Education = {
    { iGroup = 0, hintName = "EduWelcome", hintPos = { 45, 20 }, eventType = 0, startTime = 2, lock = 0 },
    { iGroup = 0, hintName = "EduGarden", hintPos = { 330, 430 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduGardenTask", hintPos = { 228, 722 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduStorehouse", hintPos = { 790, 445 }, eventType = 1, startTime = -1, lock = 0 },
    { iGroup = 0, hintName = "EduBuyers", hintPos = { 500, 545 }, eventType = 0, startTime = -1, lock = 1 },
    { iGroup = 0, hintName = "EduFirstMoney", hintPos = { 770, 18 }, eventType = 0, startTime = -1, lock = 1 },
    { iGroup = 1, hintName = "EduStoreWindow", hintPos = { 512, 300 }, eventType = 0, startTime = 0, lock = 0 },
}
