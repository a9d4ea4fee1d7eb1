/*
 * Checks the build's generated data for the world map. The map, shop, hint and scenery scripts
 * must load and hold the globals and names the game code reads, and the pictures they name must
 * exist. The level files must agree with the map settings and with the shop's cost table. Most
 * tests load a LuaScript, read its globals under a LuaStackGuard and compare them with constants
 * from Map, MapShopGui, Levels and TableCost. Some tests decode PNG sheets and measure painted
 * pixels to catch pictures that overlap or leave their places. FieldContents reads a level's
 * object grid and expands its set of goods through the buildings' recipes.
 */
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Level.h"
#include "game/Game/LevelFile.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Map/Map.h"
#include "game/Map/MapSettings.h"
#include "game/Map/MapShopGui.h"
#include "game/Map/MapShopItem.h"
#include "game/Util/Levels.h"
#include "platform/Image/PngCodec.h"
#include "tests/engine/LogCapture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The build's data folder, with the generated map, shop and level files.
class MapSampleDataTest : public testing::Test
{
protected:
    // All file lookups go through the media folder beside the game binary.
    MapSampleDataTest() { mFiles.AddDirectory("media"); }

    bool Exists(const std::string& name)
    {
        Korrin::FileData data;
        return mFiles.FindFileData(name, data);
    }

    // The entries of a global list, or an empty list; a table's "Image" must name a picture that exists.
    std::vector<std::string> Names(Korrin::LuaScript& lua, const char* global, const char* key)
    {
        std::vector<std::string> names;
        // The guard restores the Lua stack when Names returns, so values pushed by GetGlobal do
        // not pile up across calls.
        Korrin::LuaStackGuard guard(lua.GetState());
        lua.GetGlobal(global).ForEachElement(
            [&](int /*position*/, const LuaValue& entry)
            {
                // A table entry gives its field under key, and any other entry is taken as it is;
                // non-strings become empty strings, so the list keeps one slot per entry.
                const LuaValue name = entry.IsTable() ? entry.GetField(key) : entry;
                names.push_back(name.IsString() ? name.ToString() : std::string());
            });
        return names;
    }

    std::size_t Count(Korrin::LuaScript& lua, const char* global)
    {
        // Because it counts through Names, every entry is counted whether or not it has a Name.
        return Names(lua, global, "Name").size();
    }

    void ExpectPicture(Korrin::LuaScript& lua, const char* global)
    {
        Korrin::LuaStackGuard guard(lua.GetState());
        const LuaValue table = lua.GetGlobal(global);
        // A failed ASSERT leaves only this helper, so the calling test goes on to check its next
        // table.
        ASSERT_TRUE(table.IsTable()) << global;
        const LuaValue image = table.GetField("Image");
        EXPECT_TRUE(image.IsString() && Exists(image.ToString())) << global;
    }

    // A level file of the build's data folder.
    LevelFile ReadLevel(int level)
    {
        char name[16];
        // Gives lev01.lev through lev67.lev; 16 bytes leave room for the terminator.
        std::snprintf(name, sizeof name, "lev%02d.lev", level);
        Korrin::FileData data;
        LevelFile file;
        EXPECT_TRUE(mFiles.FindFileData(name, data) && file.Parse({data.GetData(), data.GetSize()}, name))
            << name;
        return file;
    }

    TestSupport::LogCapture mLog;
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
};

} // namespace

TEST_F(MapSampleDataTest, TheMapScriptHasItsItemsButtonsWaterAndPictures)
{
    Korrin::LuaScript map;
    ASSERT_EQ(map.LoadFile(Map::kScript, Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    // At least Map::kLeastItems items, and exactly one button per level.
    EXPECT_GE(Count(map, "items"), std::size_t{Map::kLeastItems});
    EXPECT_EQ(Count(map, "buttons"), std::size_t{Levels::kCount});
    // Each of these globals must be a table whose Image names a file that exists.
    for (const char* table : {"background", "sky", "item_icons", "button_icons", "button_selection",
                              "cup_selection", "river_1", "river_2", "river_3", "river_4", "pond"})
    {
        ExpectPicture(map, table);
    }
    // Order matters: the menu buttons must be exactly MAP_SHOP, then MAP_MENU.
    EXPECT_EQ(Names(map, "menu_buttons", "Name"), (std::vector<std::string>{"MAP_SHOP", "MAP_MENU"}));
    Korrin::LuaScript animals;
    // The load result is not asserted here; a script that is missing or fails shows up as too few
    // AllObjects.
    animals.LoadFile("map_animal.lua", Korrin::LuaScript::IfMissing::Report);
    EXPECT_GE(Count(animals, "AllObjects"), 9u);
    for (const char* file :
         {"Mill01.png", "map_whell.png", "GoldCupButtonParticle.particle", "SilverCupButtonParticle.particle",
          "nextLevel.particle", "Educationshop.lua", "CompeteBoard.lua", "map_fly.lua"})
    {
        EXPECT_TRUE(Exists(file)) << file;
    }
}

TEST_F(MapSampleDataTest, NoLevelButtonsPictureCoversAnother)
{
    // Every state's picture of a button, and the glow round the chosen one, as one mask of the pixels
    // they paint: no two buttons' masks may meet at their places, at the path's bends too.
    constexpr int kWidth = 36;
    constexpr int kHeight = 48;
    Korrin::FileData data;
    ASSERT_TRUE(mFiles.FindFileData("map_buttons.png", data));
    Platform::Image sheet;
    ASSERT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(data.GetData()),
                                           data.GetSize(), sheet));
    // painted is the union of every frame: a pixel counts if any state paints it, so one mask
    // stands for all states at once.
    std::vector<bool> painted(kWidth * kHeight, false);
    for (int frame = 0; frame < sheet.width / kWidth; ++frame)
    {
        // y also stops at the sheet's height, in case the sheet is shorter than a frame.
        for (int y = 0; y < kHeight && y < sheet.height; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const std::uint32_t pixel =
                    sheet.pixels[static_cast<std::size_t>(y * sheet.width + frame * kWidth + x)];
                // A pixel counts as painted when its top byte is above 40.
                if ((pixel >> 24) > 40)
                {
                    painted[static_cast<std::size_t>(y * kWidth + x)] = true;
                }
            }
        }
    }
    Korrin::LuaScript map;
    ASSERT_EQ(map.LoadFile(Map::kScript, Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    // places keeps the buttons in list order, so index a is level a + 1 in the failure message.
    std::vector<Korrin::Vector2> places;
    {
        Korrin::LuaStackGuard guard(map.GetState());
        map.GetGlobal("buttons").ForEachElement(
            [&](int, const LuaValue& button)
            {
                Korrin::Vector2 at;
                EXPECT_TRUE(button.GetField("Pos").GetVector2(at));
                places.push_back(at);
            });
    }
    ASSERT_EQ(places.size(), std::size_t{Levels::kCount});
    // covers(dx, dy) asks whether button a's mask meets button b's when b sits dx, dy away: column
    // x, row y of a's mask is compared with column x - dx, row y - dy of b's. The bounds keep both
    // indices inside the 36 by 48 mask. For example, dx = 30, dy = 0 compares columns 30 to 35 of
    // a with columns 0 to 5 of b.
    auto covers = [&](int dx, int dy)
    {
        for (int y = std::max(0, dy); y < kHeight && y - dy < kHeight; ++y)
        {
            for (int x = std::max(0, dx); x < kWidth && x - dx < kWidth; ++x)
            {
                if (x - dx >= 0 && painted[static_cast<std::size_t>(y * kWidth + x)] &&
                    painted[static_cast<std::size_t>((y - dy) * kWidth + x - dx)])
                {
                    return true;
                }
            }
        }
        return false;
    };
    for (std::size_t a = 0; a < places.size(); ++a)
    {
        for (std::size_t b = a + 1; b < places.size(); ++b)
        {
            // Positions are truncated to whole pixels. A pair set a full frame or more apart on
            // either axis cannot overlap and is skipped.
            const int dx = static_cast<int>(places[b].x - places[a].x);
            const int dy = static_cast<int>(places[b].y - places[a].y);
            if (std::abs(dx) < kWidth && std::abs(dy) < kHeight)
            {
                EXPECT_FALSE(covers(dx, dy)) << "levels " << a + 1 << " and " << b + 1;
            }
        }
    }
}

TEST_F(MapSampleDataTest, EverySettingNamesAnItemOnceAndRequiresGoodsOnSaleThen)
{
    Korrin::LuaScript map;
    map.LoadFile(Map::kScript, Korrin::LuaScript::IfMissing::Report);
    // The number of map items bounds every setting's scenery item index.
    const std::size_t items = Count(map, "items");
    MapSettings settings;
    settings.Load();
    ASSERT_EQ(settings.GetLevelCount(), Levels::kCount);
    TableCost table;
    std::set<std::int32_t> named;
    std::size_t mostRequirements = 0;
    for (std::uint32_t level = 0; level < settings.GetLevelCount(); ++level)
    {
        const MapSettings::LevelSettings& entry = settings.GetLevel(level);
        // A negative sceneryItem means the level names no item; any other value must be in range
        // and used by only one level.
        if (entry.sceneryItem >= 0)
        {
            EXPECT_LT(static_cast<std::size_t>(entry.sceneryItem), items) << level;
            EXPECT_TRUE(named.insert(entry.sceneryItem).second)
                << "item " << entry.sceneryItem << " named twice";
        }
        mostRequirements = std::max(mostRequirements, entry.shopItems.size());
        for (const MapSettings::MapShopUpgrade& required : entry.shopItems)
        {
            CostRecord record;
            // Levels are counted from 0 here and reported from 1. Each required good must be in
            // the cost table, be unlocked by this level, stay within its maximum upgrade and have
            // a goods slot.
            ASSERT_TRUE(table.GetCost(static_cast<std::uint8_t>(required.id), record)) << level;
            EXPECT_LE(record.unlockLevel, level) << "level " << level + 1 << " requires good " << required.id;
            EXPECT_LE(required.upgrade, record.maxLevel) << level;
            EXPECT_GE(Map::GoodsSlot(static_cast<std::uint8_t>(required.id), level, required.upgrade), 0);
        }
    }
    // Both start items must be named by some level's setting.
    EXPECT_TRUE(named.count(Map::kFirstStartItem) == 1 && named.count(Map::kSecondStartItem) == 1);

    Korrin::LuaScript hints;
    hints.LoadFile("MapHint.lua", Korrin::LuaScript::IfMissing::Report);
    // HintList holds plain strings, so each entry is taken as it is and the empty key is never
    // read.
    std::vector<std::string> list = Names(hints, "HintList", "");
    std::set<std::string> hintNames(list.begin(), list.end());
    for (const char* hint : {"StartGameHint", "NormalMapHint", "_shintEdu_1", "EduShopRope"})
    {
        EXPECT_EQ(hintNames.count(hint), 1u) << hint;
    }
    // There is one pair of BuyStuff hints for each count up to the most goods any level requires.
    // If that most is 3, BuyStuffMapHint1 to 3 and BuyStuffMapHintCross1 to 3 must all exist.
    for (std::size_t n = 1; n <= mostRequirements; ++n)
    {
        EXPECT_EQ(hintNames.count("BuyStuffMapHint" + std::to_string(n)), 1u) << n;
        EXPECT_EQ(hintNames.count("BuyStuffMapHintCross" + std::to_string(n)), 1u) << n;
    }
    EXPECT_EQ(Names(hints, "mapHintTitles", "").size(), 25u);
    // The field's hints and the map's are one list: a name defined twice would show the first file's text
    // where the other file's was meant.
    std::set<std::string> allNames(hintNames);
    // Inserting the game and character hint names into the map's set fails on any name already
    // present, including one repeated within the same file.
    for (const char* file : {"GameHint.lua", "CharacterHint.lua"})
    {
        Korrin::LuaScript earlier;
        earlier.LoadFile(file, Korrin::LuaScript::IfMissing::Report);
        const std::vector<std::string> names = Names(earlier, "HintList", "");
        ASSERT_FALSE(names.empty()) << file;
        for (const std::string& name : names)
        {
            EXPECT_TRUE(allNames.insert(name).second) << name << " is defined twice";
        }
    }
    // The shop's hover hint of every good at every number of levels bought but the last.
    for (std::size_t index = 0; index < MapShopGui::kGoodsCount; ++index)
    {
        CostRecord record;
        ASSERT_TRUE(table.GetCost(MapShopGui::GetIdByIndex(static_cast<int>(index)), record));
        // points runs through maxLevel inclusive, so a good with maxLevel 2 needs hints for 0, 1
        // and 2.
        for (std::uint16_t points = 0; points <= record.maxLevel; ++points)
        {
            EXPECT_EQ(allNames.count(MapShopGui::HintName(index, points)), 1u)
                << MapShopGui::HintName(index, points);
        }
    }
}

TEST_F(MapSampleDataTest, TheShopLayoutHasItsButtonsFirstAndEveryNamedElement)
{
    Korrin::LuaScript shop;
    ASSERT_EQ(shop.LoadFile("MapShop.lua", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    const std::vector<std::string> gui = Names(shop, "gui", "Name");
    // The first 22 gui entries must be button0 to button21 in that order; the later checks only
    // need the names to be present somewhere.
    ASSERT_GE(gui.size(), 22u);
    for (std::size_t index = 0; index < 22; ++index)
    {
        EXPECT_EQ(gui[index], "button" + std::to_string(index));
    }
    const std::set<std::string> names(gui.begin(), gui.end());
    for (int caption = 1; caption <= 22; ++caption)
    {
        // Each of CAPTION_1 to CAPTION_22 must appear exactly once.
        EXPECT_EQ(names.count("CAPTION_" + std::to_string(caption)), 1u) << caption;
    }
    EXPECT_EQ(names.count("MAP_SHOP_OK"), 1u);
    EXPECT_EQ(names.count("MAP_SHOP_MONEY"), 1u);
    EXPECT_EQ(Count(shop, "MapShopData"), 22u);
    // At least 69 deltas; the hint-row test later pairs them one to one with the icon frames.
    EXPECT_GE(Count(shop, "mapHintDeltas"), 69u);
    for (const char* table : {"background", "check", "icons", "mounts", "dots", "stars"})
    {
        ExpectPicture(shop, table);
    }
    for (const char* text : {"RopeText", "RopeLadderText", "WoodenLadderText", "TeleportText"})
    {
        // A guard per read restores the stack after each global is checked.
        Korrin::LuaStackGuard guard(shop.GetState());
        EXPECT_TRUE(shop.GetGlobal(text).IsString()) << text;
    }
    Korrin::LuaScript boards;
    boards.LoadFile("CompeteBoard.lua", Korrin::LuaScript::IfMissing::Report);
    for (const char* table :
         {"CompeteBoardMount", "EmulousIcons", "JointBorder", "Progress", "ProgressMount"})
    {
        ExpectPicture(boards, table);
    }
    const std::vector<std::string> quib = Names(boards, "QuibProgressGui", "Name");
    const std::set<std::string> quibNames(quib.begin(), quib.end());
    for (const char* element : {"QUIB_PROGRESS", "QUIB_MAX_MONEY_TEXT", "QUIB_CURRENT_MONEY_TEXT"})
    {
        EXPECT_EQ(quibNames.count(element), 1u) << element;
    }
}

// A level's hint shows each good it asks for with the picture the shop's card shows for that good: both
// are frames of the shop's "icons", the card's counted from its first frame by the levels bought, the
// hint's from the kind's first frame by the level asked for.
TEST_F(MapSampleDataTest, ALevelsHintShowsEachGoodWithItsShopCardsPicture)
{
    GameInfo info;
    TableCost table;
    MapShopGui shop;
    // Init fills the shop's cards, one per good, so card index lines up with GetIdByIndex.
    shop.Init();
    ASSERT_EQ(shop.GetItems().size(), MapShopGui::kGoodsCount);
    for (std::size_t index = 0; index < shop.GetItems().size(); ++index)
    {
        const std::uint8_t id = MapShopGui::GetIdByIndex(static_cast<int>(index));
        EXPECT_EQ(Map::GoodsFrameBase(id), shop.GetItems()[index]->firstIconFrame)
            << "good " << int(id) << " on card " << index;
    }
}

TEST_F(MapSampleDataTest, TheHiredWorkersCardsShowFacesWithTwoEyes)
{
    // The shop's cards (and the panel, which shows the same pictures): 120 x 80 frames, ten a row, each
    // picture painted 5 across and 10 down into it; the gardener's, the errand boy's and the fairy's
    // first frames. Eyes are dark dots either side of the head's middle, level with each other.
    Korrin::FileData data;
    ASSERT_TRUE(mFiles.FindFileData("mapshop_icons.png", data));
    Platform::Image sheet;
    ASSERT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(data.GetData()),
                                           data.GetSize(), sheet));
    for (const auto& [who, frame] :
         {std::pair{"gardener", 0}, std::pair{"errand boy", 3}, std::pair{"fairy", 6}})
    {
        // Frame 6, for example, is column 6 of row 0: left = 6 * 120 + 5 = 725, top = 0 * 80 + 10
        // = 10.
        const int left = (frame % 10) * 120 + 5;
        const int top = (frame / 10) * 80 + 10;
        int leftEye = 0;
        int rightEye = 0;
        // The band of the eyes: the head's middle height, 0.42 of the 70 pixels' picture.
        for (int y = top + 28; y < top + 32; ++y)
        {
            for (int x = left + 40; x < left + 70; ++x)
            {
                const std::uint32_t pixel = sheet.At(x, y);
                // A pixel is ink when its top byte is above 200 and its lower three bytes are
                // under 100, 80 and 70.
                const bool ink = (pixel >> 24) > 200 && ((pixel >> 16) & 0xFF) < 100 &&
                                 ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 70;
                (x < left + 55 ? leftEye : rightEye) += ink ? 1 : 0;
            }
        }
        // Each half must hold at least 3 ink pixels, so a face with one eye or none fails.
        EXPECT_GE(leftEye, 3) << who;
        EXPECT_GE(rightEye, 3) << who;
    }
}

TEST_F(MapSampleDataTest, EveryLevelHasALevelFileThatReadsWithItsScenery)
{
    for (int level = 1; level <= 67; ++level)
    {
        char name[16];
        std::snprintf(name, sizeof name, "lev%02d.lev", level);
        Korrin::FileData data;
        ASSERT_TRUE(mFiles.FindFileData(name, data)) << name;
        LevelFile file;
        ASSERT_TRUE(file.Parse({data.GetData(), data.GetSize()}, name)) << name;
        Korrin::LuaScript scenery;
        // The scenery script is animbk followed by the background type plus one, so background 0
        // reads animbk1.lua; each scenery record's table must be a global table in it.
        scenery.LoadFile("animbk" + std::to_string(file.backgroundType + 1) + ".lua",
                         Korrin::LuaScript::IfMissing::Report);
        for (const LevelFile::Scenery& item : file.scenery)
        {
            // The guard sits inside the loop so each record's lookup is popped before the next.
            Korrin::LuaStackGuard guard(scenery.GetState());
            EXPECT_TRUE(scenery.GetGlobal(item.table.c_str()).IsTable()) << name << ": " << item.table;
        }
    }
}

namespace
{

// What a level's field holds, read from its object grid.
struct FieldContents
{
    // Set when any cell holds an object code from 4 to 9.
    bool garden = false;
    bool well = false;
    bool rope = false;
    std::set<std::uint8_t> buildings; // type codes

    explicit FieldContents(const LevelFile& file)
    {
        for (const std::uint16_t code : file.objects)
        {
            // A flag is set if any cell holds its code. Codes 25 to 68 are stored through
            // Level::BuildingBaseCode, so the set holds base codes, each only once.
            garden |= code >= 4 && code <= 9;
            well |= code == 14;
            rope |= code == Level::kRopeCode;
            if (code >= 25 && code <= 68)
            {
                buildings.insert(
                    static_cast<std::uint8_t>(Level::BuildingBaseCode(static_cast<std::uint8_t>(code))));
            }
        }
    }

    // The goods the level can come by: crops from its beds, what its storehouse sells and what its
    // buildings make of those.
    std::set<std::uint8_t> Goods(const LevelFile& file) const
    {
        std::set<std::uint8_t> goods;
        for (const std::uint8_t code : file.storeGoods)
        {
            goods.insert(Level::GoodsFromFileCode(code));
        }
        // The crops 84 to 88 are available only when the field has both a garden and a well.
        for (std::uint8_t crop = 84; garden && well && crop <= 88; ++crop)
        {
            goods.insert(crop);
        }
        // Repeats until a pass adds nothing, because one building's product may be another's
        // input. A product added late in one pass can thus enable a building in the next. The loop
        // ends because the goods codes are finite and every pass that continues adds one.
        for (bool grew = true; grew;)
        {
            grew = false;
            for (const std::uint8_t type : buildings)
            {
                // Find is used without a null check, so every base code in buildings must be a
                // known BuildingKind.
                const BuildingKind* kind = BuildingKind::Find(type);
                if (goods.count(kind->firstInput) != 0 && goods.count(kind->secondInput) != 0)
                {
                    grew |= goods.insert(kind->product).second;
                }
            }
        }
        return goods;
    }
};

} // namespace

TEST_F(MapSampleDataTest, EveryLevelCanMakeItsGoalsAndHasWhatItsRequirementsBring)
{
    MapSettings settings;
    settings.Load();
    ASSERT_EQ(settings.GetLevelCount(), Levels::kCount);
    for (int level = 1; level <= static_cast<int>(Levels::kCount); ++level)
    {
        const LevelFile file = ReadLevel(level);
        const FieldContents field(file);
        const std::set<std::uint8_t> goods = field.Goods(file);
        for (const LevelFile::Goal& goal : file.goals)
        {
            // A zero code is an empty goal slot, and money goals need no goods, so both are
            // skipped.
            const std::uint8_t wanted = goal.code == 0 ? 0 : Level::GoodsFromFileCode(goal.code);
            if (wanted != 0 && wanted != LevelTaskInfo::kMoneyGoods)
            {
                EXPECT_EQ(goods.count(wanted), 1u)
                    << "level " << level << " cannot make goods " << int{wanted};
            }
        }
        // Every building placed on the field must find both of its inputs among the level's goods.
        for (const std::uint8_t type : field.buildings)
        {
            const BuildingKind* kind = BuildingKind::Find(type);
            EXPECT_TRUE(goods.count(kind->firstInput) == 1 && goods.count(kind->secondInput) == 1)
                << "level " << level << ": the " << kind->name << " has no inputs";
        }
        // The settings are indexed from 0 and the levels from 1, hence level - 1.
        for (const MapSettings::MapShopUpgrade& required :
             settings.GetLevel(static_cast<std::uint32_t>(level - 1)).shopItems)
        {
            const auto id = static_cast<std::uint8_t>(required.id);
            // A required good that is itself a building kind must be placed on the field.
            if (BuildingKind::Find(id) != nullptr)
            {
                EXPECT_EQ(field.buildings.count(id), 1u)
                    << "level " << level << " lacks building " << required.id;
            }
            // Requiring good 1 means the field must hold the rope's object code.
            if (id == 1)
            {
                EXPECT_TRUE(field.rope) << "level " << level << " requires the rope but has none";
            }
            // Goods 133 and 134 need some building whose fairy flag matches: 134 needs one with
            // the flag, 133 one without.
            if (id == 133 || id == 134)
            {
                EXPECT_TRUE(std::any_of(field.buildings.begin(), field.buildings.end(),
                                        [id](std::uint8_t type)
                                        { return BuildingKind::Find(type)->fairy == (id == 134); }))
                    << "level " << level << " has no worker for good " << required.id;
            }
        }
    }
}

// The level hints show a needed good's picture at the left of its row: every frame of the goods' pictures
// keeps its painted pixels inside the hint's window (right of its rim), left of its row's title and below
// the row above, whose upgrade dot ends there.
TEST_F(MapSampleDataTest, EveryGoodsPictureStaysInItsRowOfTheLevelHint)
{
    Korrin::LuaScript hints;
    ASSERT_EQ(hints.LoadFile("MapHint.lua", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    // Keyed by element name; later elements with the same name overwrite earlier ones.
    std::map<std::string, Korrin::Rect> places; // an image's Pos and size, a text's area
    {
        Korrin::LuaStackGuard guard(hints.GetState());
        hints.GetGlobal("BuyStuffMapHint2")
            .GetField("data")
            .ForEachElement(
                [&](int, const LuaValue& item)
                {
                    const std::string name =
                        item.GetField("name").IsString() ? item.GetField("name").ToString() : "";
                    Korrin::Rect area;
                    Korrin::Vector2 at;
                    // A text item's area is taken as it is; an image's rectangle runs from its Pos
                    // across its SrcRect's width and height.
                    if (item.GetField("TextArea").GetRect(area))
                    {
                        places[name] = area;
                    }
                    else if (item.GetField("Pos").GetVector2(at) && item.GetField("SrcRect").GetRect(area))
                    {
                        places[name] = {at.x, at.y, at.x + area.Width(), at.y + area.Height()};
                    }
                });
    }
    for (const char* name : {"stuff2", "stuffname2", "upgradeRect1"})
    {
        ASSERT_EQ(places.count(name), 1u) << name;
    }
    // The allowed window for a row-2 goods picture runs in x from the rim at 3 to the left edge of
    // stuffname2, and in y from the bottom of upgradeRect1 downward.
    const Korrin::Rect picture = places["stuff2"];
    constexpr float kRim = 3.0f;
    const float left = kRim;
    const float right = places["stuffname2"].left;
    const float top = places["upgradeRect1"].bottom;

    Korrin::LuaScript shop;
    ASSERT_EQ(shop.LoadFile("MapShop.lua", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    std::vector<Korrin::Rect> frames;
    std::vector<Korrin::Vector2> deltas;
    {
        Korrin::LuaStackGuard guard(shop.GetState());
        shop.GetGlobal("icons")
            .GetField("Animation")
            .GetField("FramesList")
            .ForEachElement(
                [&](int, const LuaValue& frame)
                {
                    Korrin::Rect rect;
                    EXPECT_TRUE(frame.GetRect(rect));
                    frames.push_back(rect);
                });
        shop.GetGlobal("mapHintDeltas")
            .ForEachElement(
                [&](int, const LuaValue& entry)
                {
                    Korrin::Vector2 delta;
                    EXPECT_TRUE(entry.GetVector2(delta));
                    deltas.push_back(delta);
                });
    }
    ASSERT_FALSE(frames.empty());
    // Each icon frame has its own delta, which is added to stuff2's top-left corner.
    ASSERT_EQ(deltas.size(), frames.size());
    Korrin::FileData data;
    ASSERT_TRUE(mFiles.FindFileData("mapshop_icons.png", data));
    Platform::Image sheet;
    ASSERT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(data.GetData()),
                                           data.GetSize(), sheet));
    for (std::size_t index = 0; index < frames.size(); ++index)
    {
        const Korrin::Rect& frame = frames[index];
        // The bounds start beyond any real pixel, so the first painted pixel sets them; inkRight
        // stays negative when the frame has no painted pixel.
        float inkLeft = 1e9f;
        float inkTop = 1e9f;
        float inkRight = -1e9f;
        for (int y = static_cast<int>(frame.top); y < static_cast<int>(frame.bottom) && y < sheet.height; ++y)
        {
            for (int x = static_cast<int>(frame.left); x < static_cast<int>(frame.right) && x < sheet.width;
                 ++x)
            {
                if ((sheet.At(x, y) >> 24) > 40)
                {
                    inkLeft = std::min(inkLeft, static_cast<float>(x) - frame.left);
                    // inkRight is one past the last painted column, measured from the frame's left
                    // edge.
                    inkRight = std::max(inkRight, static_cast<float>(x + 1) - frame.left);
                    inkTop = std::min(inkTop, static_cast<float>(y) - frame.top);
                }
            }
        }
        if (inkRight < 0.0f)
        {
            continue; // an empty frame
        }
        // For example, picture.left 10, delta 4 and inkLeft 2 put the first painted column at 16
        // on the hint, which must be at least the rim's 3.
        const float x = picture.left + deltas[index].x;
        const float y = picture.top + deltas[index].y;
        EXPECT_GE(x + inkLeft, left) << "frame " << index << " sticks out past the hint's left edge";
        EXPECT_LE(x + inkRight, right) << "frame " << index << " reaches under its row's title";
        EXPECT_GE(y + inkTop, top) << "frame " << index << " reaches the row above";
    }
}
