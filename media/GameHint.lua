-- The hint pop-ups of the level: tutorial tips and the field's explanations. Each hint is a window of
-- the nine-piece parchment picture with a caption; "HintList" names the hints the manager builds.
hintCorners = {
    Image = "hint_corners.png",
    SrcRect = { 0, 0, 37, 43 },
    Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 },
}

local function Tip(caption, width, height, delay)
    return {
        windowStyle = {
            Image = "hint_window.png",
            SrcRect = { 0, 0, 48, 48 },
            WinSize = { width, height },
            AngleScrSize = { 12, 12 },
        },
        data = {
            delay = delay or 0.5,
            {
                dataType = "text",
                name = "caption",
                Font = "font02.fnt",
                Caption = caption,
                TextArea = { 14, 10, width - 14, height - 10 },
                Colour = { 0.36, 0.2, 0.05, 1 },
                HAlign = "center",
                VAlign = "center",
            },
        },
    }
end

HintList = {
    "EduWelcome", "EduGarden", "EduGardenTask", "EduStorehouse", "EduShop", "EduBuyers", "EduFirstMoney",
    "EduStoreWindow", "EduStoreTick",
    "EduGarden2", "EduBuyGarden", "EduGardenAgain", "EduGardenerTab", "EduHireGardener", "EduGardenWork",
    "EduSpare6", "EduSpare7", "EduWell", "EduWellSelected", "EduWellTask", "EduWellDone",
    "EduRope", "EduRopePoint", "EduRopeBuilt", "EduThief",
    "ShopHint", "StorehouseHint", "FlagHint", "ShopBoxHint",
    "GardenHint", "BuyTableGardenHint", "WaterwellHint",
    "BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4",
}

EduWelcome = Tip("EDU_WELCOME", 340, 136, 0.5)
EduGarden = Tip("EDU_GARDEN", 260, 80)
-- The crop buttons' tips stand low, along the panel's top row: clear of the tabs' captions above and of
-- the buttons below.
EduGardenTask = Tip("EDU_GARDEN_TASK", 440, 50)
-- Level 1's storehouse tip opens up and to the right of the flag, into the sky above the storehouse's
-- roof: to the left it would lie over the shop's awning.
EduStorehouse = Tip("EDU_STOREHOUSE", 180, 160)
EduStorehouse.cornerType = 1
EduShop = Tip("EDU_SHOP", 260, 80)
EduBuyers = Tip("EDU_BUYERS", 300, 118)
EduFirstMoney = Tip("EDU_FIRST_MONEY", 300, 96)
-- The storehouse window's tip hangs from the goods list's first row down over the rows below it.
EduStoreWindow = Tip("EDU_STORE_WINDOW", 260, 184)
EduStoreWindow.cornerType = 2
-- Its second tip hangs from the tick's top edge up and to the left, over the window's empty floor.
EduStoreTick = Tip("EDU_STORE_TICK", 280, 100)
EduStoreTick.cornerType = 0

-- Level 2's bed tips open down and to the right of the bed, whatever the quadrant: above it the window
-- would hide the gardener standing beside the bed.
EduGarden2 = Tip("EDU_GARDEN", 236, 80)
EduGarden2.cornerType = 3
EduBuyGarden = Tip("EDU_BUY_GARDEN", 300, 50)
EduGardenAgain = Tip("EDU_GARDEN_AGAIN", 236, 80)
EduGardenAgain.cornerType = 3
-- The gardener's tab tip opens up and to the left of the tab, over the grass: to the right it would lie
-- over the shop, and its tail stays left of the tab's caption.
EduGardenerTab = Tip("EDU_GARDENER_TAB", 186, 150)
EduGardenerTab.cornerType = 0
EduHireGardener = Tip("EDU_HIRE_GARDENER", 260, 80)
EduGardenWork = Tip("EDU_GARDEN_TASK", 440, 50)
EduSpare6 = Tip("EDU_GARDEN_TASK", 440, 50)
EduSpare7 = Tip("EDU_GARDEN_TASK", 440, 50)
EduWell = Tip("EDU_WELL", 260, 80)
EduWellSelected = Tip("EDU_WELL_TASK", 260, 80)
EduWellTask = Tip("EDU_WELL_TASK", 260, 80)
EduWellDone = Tip("EDU_WELL_DONE", 260, 80)

EduRope = Tip("EDU_ROPE", 260, 80)
EduRopePoint = Tip("EDU_ROPE_POINT", 260, 80)
EduRopeBuilt = Tip("EDU_ROPE_BUILT", 260, 80)
-- The thief's tip opens up and to the left of his bush, above the well and whoever draws water at it.
EduThief = Tip("EDU_THIEF", 320, 118)
EduThief.cornerType = 0

ShopHint = Tip("HINT_SHOP", 220, 64, 2)
StorehouseHint = Tip("HINT_STOREHOUSE", 220, 64, 2)
FlagHint = Tip("HINT_FLAG", 220, 64, 2)
ShopBoxHint = Tip("HINT_SHOP_BOX", 220, 64, 2)

-- The production buildings: what each makes, the same at every level, and the board of a lot for sale.
-- The map shop's card of a building shows the same hint, by the number of its levels bought.
local buildingHints = {
    { "Mill", "HINT_MILL" }, { "Juicer", "HINT_JUICER" }, { "TomatoB", "HINT_TOMATOB" },
    { "Roaster", "HINT_ROASTER" }, { "Confectionery", "HINT_CONFECTIONERY" }, { "Bakery", "HINT_BAKERY" },
    { "OilB", "HINT_OILB" }, { "SandwichB", "HINT_SANDWICHB" }, { "DoughB", "HINT_DOUGHB" },
    { "Packing", "HINT_PACKING" }, { "FriedPotatoes", "HINT_FRIEDPOTATOES" },
}
for _, building in ipairs(buildingHints) do
    for level = 0, 2 do
        local name = building[1] .. "Hint" .. level
        -- One row: on the map shop's card the hint opens down over the card and ends above its price.
        _G[name] = Tip(building[2], 500, 44, 2)
        table.insert(HintList, name)
    end
    local board = "BuyTable" .. building[1] .. "Hint"
    _G[board] = Tip("HINT_BUY_BUILDING", 320, 64, 2)
    table.insert(HintList, board)
end
GardenHint = Tip("HINT_GARDEN", 320, 64, 2)
BuyTableGardenHint = Tip("HINT_BUY_GARDEN", 320, 64, 2)
WaterwellHint = Tip("HINT_WATERWELL", 320, 64, 2)
BuyTableRopeHint = Tip("HINT_BUY_ROPE", 320, 64, 2)
for kind = 1, 4 do
    _G["RopeHint" .. kind] = Tip("HINT_ROPE" .. kind, 320, 64, 2)
end

-- The tutorials of levels 4 (the juicer), 8 (the dozing buyer) and 21 (buying in the storehouse).
local laterTips = {
    { "EduJuicer", "EDU_JUICER", 260, 64 }, { "EduBuyJuicer", "EDU_BUY_JUICER", 300, 50 },
    { "EduJuicerTask", "EDU_JUICER_TASK", 260, 80 }, { "EduSleeper", "EDU_SLEEPER", 280, 96 },
    { "EduStorehouseBuy", "EDU_STOREHOUSE_BUY", 240, 80 }, { "EduStoreTab", "EDU_STORE_TAB", 280, 80 },
    { "EduStoreBuyPage", "EDU_STORE_BUY_PAGE", 300, 96 },
}
for _, tip in ipairs(laterTips) do
    _G[tip[1]] = Tip(tip[2], tip[3], tip[4])
    table.insert(HintList, tip[1])
end
-- Level 21's storehouse tip opens up and to the right of the flag: to the left it would lie over the
-- garden bed beside the flag.
EduStorehouseBuy.cornerType = 1
