-- The tutorial of level 2: buying the garden bed, hiring its gardener, then the water well. The bed's
-- tips open their window below the bed (their hints fix the corner), clear of the gardener who stands
-- beside it; the panel's tips point at the buttons they name; the well's tip points at the well's left
-- side and opens up and to the left, over the backdrop, clear of the well and the shop's awning. The
-- click on the well passes its two panel steps at once, so the last (the pail button's tip) is armed
-- from the start: it shows as soon as the well is clicked, where the well's arrow goes, in place of the
-- tip that asked for the click.
Education = {
    { iGroup = 0, hintName = "EduGarden2", hintPos = { 190, 430 }, eventType = 1, startTime = 1, lock = 0 },
    { iGroup = 0, hintName = "EduBuyGarden", hintPos = { 302, 722 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduGardenAgain", hintPos = { 190, 430 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduGardenerTab", hintPos = { 206, 660 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduHireGardener", hintPos = { 590, 722 }, eventType = 1, startTime = 0, lock = 0 },
    { iGroup = 0, hintName = "EduGardenWork", hintPos = { 254, 720 }, eventType = 1, startTime = -1, lock = 0 },
    { iGroup = 0, hintName = "EduSpare6", hintPos = { 254, 720 }, eventType = 1, startTime = -1, lock = 0 },
    { iGroup = 0, hintName = "EduSpare7", hintPos = { 254, 720 }, eventType = 1, startTime = -1, lock = 0 },
    { iGroup = 0, hintName = "EduWell", hintPos = { 640, 398 }, eventType = 1, startTime = -1, lock = 0 },
    { iGroup = 0, hintName = "EduWellSelected", hintPos = { 478, 722 }, eventType = 1, startTime = -1, lock = 0 },
    { iGroup = 0, hintName = "EduWellTask", hintPos = { 478, 722 }, eventType = 1, startTime = 0, lock = 0 },
}
