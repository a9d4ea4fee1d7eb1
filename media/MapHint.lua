-- The hints of the world map: over a level button its number, the best time and its holder, and the
-- goods the level needs from the shop (with a tick once bought); the first-start hint; the shop tip.
hintCorners = {
    Image = "hint_corners.png",
    SrcRect = { 0, 0, 37, 43 },
    Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 },
}

local brown = { 0.36, 0.2, 0.05, 1 }

local function Window(width, height)
    return { Image = "hint_window.png", SrcRect = { 0, 0, 48, 48 }, WinSize = { width, height },
             AngleScrSize = { 12, 12 } }
end

local function Text(name, caption, area, align)
    return { dataType = "text", name = name, Font = "font02.fnt", Caption = caption, TextArea = area,
             Colour = brown, HAlign = align or "left" }
end

-- The level's number and best time; rows of needed goods follow below them.
local function LevelHint(goods, heading)
    local top = heading and 104 or 84
    local data = {
        delay = 0.2,
        Text(nil, "MAP_LEVEL", { 14, 8, 150, 30 }),
        Text("levelNum", nil, { 150, 8, 286, 30 }),
        Text(nil, "MAP_BEST_TIME", { 14, 32, 150, 54 }),
        Text("bestTimeValue", nil, { 150, 32, 286, 54 }),
        Text("bestTimeUserName", "MAP_NO_HOLDER", { 14, 54, 286, 76 }, "center"),
    }
    if heading then
        data[#data + 1] = Text(nil, heading, { 14, 80, 286, 102 }, "center")
    end
    for k = 1, goods do
        local y = top + (k - 1) * 58
        data[#data + 1] = { dataType = "image", name = "stuff" .. k, Image = "mapshop_icons.png",
                            SrcRect = { 0, 0, 120, 80 }, Pos = { -18, y - 14 } }
        data[#data + 1] = { dataType = "image", name = "upgradeRect" .. k, Image = "mapshop_parts.png",
                            SrcRect = { 0, 165, 36, 177 }, Pos = { 84, y + 36 } }
        data[#data + 1] = Text("stuffname" .. k, nil, { 90, y + 8, 254, 30 + y })
        data[#data + 1] = { dataType = "image", name = "stuffMark" .. k, Image = "mapshop_parts.png",
                            SrcRect = { 96, 125, 136, 165 }, Pos = { 254, y + 6 } }
    end
    return { windowStyle = Window(300, (goods > 0 and top + goods * 58 or 82) + 6), data = data }
end

local names = { "StartGameHint", "NormalMapHint", "_shintEdu_1" }

-- The start hint is one low line that stands in the gap between the bottom row of level buttons and the
-- row above it, its tail pointing at the top of the first button. Its window puts its frame lower, over the
-- buttons beside the first: so the window draws no piece of its own, only its pointer (its corner raised
-- to where the tail meets the line), and the line is a picture of its own, drawn 18 pixels above the
-- window's place.
StartGameHint = {
    windowStyle = { Image = "hint_window.png", SrcRect = { 0, 0, 0, 0 }, WinSize = { 280, 40 },
                    AngleScrSize = { 0, 0 }, Pos = { 0, -30 } },
    data = {
        delay = 0,
        { dataType = "image", name = "line", Image = "hint_start.png", SrcRect = { 0, 0, 280, 40 },
          Pos = { 0, -18 } },
        Text(nil, "MAP_START_HINT", { 12, -12, 268, 16 }, "center"),
    },
}

NormalMapHint = LevelHint(0)

_shintEdu_1 = {
    windowStyle = Window(260, 84),
    data = { delay = 0, Text(nil, "MAP_SHOP_TIP", { 12, 8, 248, 76 }, "center") },
}

-- One pair per number of goods a level may need.
for n = 1, 4 do
    _G["BuyStuffMapHint" .. n] = LevelHint(n)
    _G["BuyStuffMapHintCross" .. n] = LevelHint(n, "MAP_NEEDS_GOODS")
    names[#names + 1] = "BuyStuffMapHint" .. n
    names[#names + 1] = "BuyStuffMapHintCross" .. n
end

HintList = names

-- The titles of the goods a level needs, by goods slot; the rope has one title per upgrade.
mapHintTitles = {
    "GOODS_GARDENER", "GOODS_BOY", "GOODS_FAIRY", "GOODS_SHOPBOX", "GOODS_SHOPBOX2", "GOODS_STOREHOUSE",
    "GOODS_MILL", "GOODS_OIL", "GOODS_PACKING", "GOODS_JUICER", "GOODS_CONFECTIONERY", "GOODS_TOMATO",
    "GOODS_BAKERY", "GOODS_ROASTER", "GOODS_SANDWICH", "GOODS_FRIES", "GOODS_DOUGH", "GOODS_GARDEN",
    "GOODS_SHOP", "GOODS_WATERWELL", "GOODS_ROPE", "GOODS_ROPE_LADDER", "GOODS_WOODEN_LADDER",
    "GOODS_TELEPORT", "GOODS_CAGE",
}

-- The tick shown beside a good already bought.
StuffMarkRect = { 96, 125, 136, 165 }

-- A row of dots per number of purchase levels: rectangle r shows r + 1 filled.
HintUpgradeRects = {}
for most = 3, 5 do
    local data = {}
    for r = 0, most - 1 do
        data[#data + 1] = { r * 60, 165 + (most - 3) * 12, r * 60 + 12 * most, 177 + (most - 3) * 12 }
    end
    HintUpgradeRects[#HintUpgradeRects + 1] = { maxUpgrades = most, data = data }
end

-- The map shop's tip (its tutorial shows it).
EduShopRope = {
    windowStyle = Window(260, 84),
    data = { delay = 0, Text(nil, "MAPSHOP_ROPE_TIP", { 12, 8, 248, 76 }, "center") },
}
HintList[#HintList + 1] = "EduShopRope"

-- The map shop's hints over a good that can still be bought: what the next purchase does, one per good
-- and number of purchase levels already bought ("GardenerHint0", "RopeUpgradeHint2"...).
-- After the first purchase each says what the next one lets the good do on the field, one text per
-- purchase level where the levels differ (the rope's links, the well's pails, the cage).
-- The field's hints and these are one list: a production building's card asks for the building's own
-- hint on the field ("MillHint0", in GameHint.lua), whose text, what the building makes, serves both.
local function Repeated(text, times)
    local list = {}
    for k = 1, times do
        list[k] = text
    end
    return list
end

-- A card's hint opens from the middle of its pedestal; in the upper rows it opens downwards, so it is one
-- row high and ends above the card's price button (118 pixels below the card's top), leaving the price
-- in sight. The card's own caption names the good.
local kShopHintWidth = 500
local kShopHintHeight = 44

local shopGoods = {
    { "Gardener", { "MAPSHOP_HINT_GARDENER1", "MAPSHOP_HINT_GARDENER2" } },
    { "Boy", { "MAPSHOP_HINT_BOY1", "MAPSHOP_HINT_BOY2" } },
    { "Fairy", { "MAPSHOP_HINT_FAIRY1", "MAPSHOP_HINT_FAIRY2" } },
    { "ShopBox", Repeated("MAPSHOP_HINT_SHOPBOX", 2) },
    { "Storehouse", Repeated("MAPSHOP_HINT_STOREHOUSE", 3) },
    { "Garden", Repeated("MAPSHOP_HINT_GARDEN", 4) },
    { "Shop", Repeated("MAPSHOP_HINT_SHOP", 4) },
    { "Waterwell", { "MAPSHOP_HINT_WATERWELL1", "MAPSHOP_HINT_WATERWELL2" } },
    { "Cage", { "MAPSHOP_HINT_CAGE1", "MAPSHOP_HINT_CAGE2" } },
    { "RopeUpgrade", { "MAPSHOP_HINT_ROPE1", "MAPSHOP_HINT_ROPE2", "MAPSHOP_HINT_ROPE3" } },
}
for _, good in ipairs(shopGoods) do
    for points = 0, #good[2] do
        local name = good[1] .. "Hint" .. points
        local says = points == 0 and "MAPSHOP_HINT_BUY" or good[2][points]
        _G[name] = {
            windowStyle = Window(kShopHintWidth, kShopHintHeight),
            data = {
                delay = 0.3,
                Text(nil, says, { 12, 8, kShopHintWidth - 12, kShopHintHeight - 8 }, "center"),
            },
        }
        HintList[#HintList + 1] = name
    end
end
