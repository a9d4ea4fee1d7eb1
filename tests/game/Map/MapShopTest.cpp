/*
 * Tests the map screen's shop, where MapShopGui purchases move GameInfo money and TableCost
 * records. Other tests cover the mapping from cards to goods, hint names, where the hint arrow
 * points and how it is drawn, Map::GoodsSlot, and a tutorial slot. Buy is never handed the info or
 * the table, yet its effects show up in the GameInfo and TableCost instances alive at that moment.
 * The purchase checks therefore create those objects before the shop and read the results straight
 * from them.
 */
#include "engine/File/FileSysManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/Game/Education.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Map/Map.h"
#include "game/Map/MapShopGui.h"
#include "game/Map/MapShopItem.h"
#include "game/Util/HintArrow.h"
#include "tests/engine/Render/RenderFixture.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>
#include <vector>

namespace
{

// Card 0 is the gardener, good 132, as the card order in EachCardBuysItsOwnGood shows.
constexpr std::size_t kGardener = 0;
// Buying at this index changes good 1's record.
constexpr std::size_t kRope = MapShopGui::kRopeIndex;

class MapShopTest : public testing::Test
{
protected:
    MapShopTest()
    {
        // Level 2 is where the rope unlocks, and 100 covers its first price of 80.
        mInfo.highestLevel = 2;
        mInfo.totalMoney = 100;
        // The price table's own records start with the rope bought; these players have none yet.
        Record(1).owned = 0;
    }

    // Dereferences without a check, so callers pass only ids the table holds.
    CostRecord& Record(std::uint8_t id) { return *mTable.GetCostPtr(id); }

    GameInfo mInfo;
    TableCost mTable;
    MapShopGui mShop;
};

} // namespace

TEST_F(MapShopTest, BuyingTheRopeMarksItBoughtAndTakesItsPrice)
{
    // With 100 and the first row's price of 80, the money ends at 100 - 80 = 20. The first
    // purchase sets owned and leaves upgradeLevel at 0.
    ASSERT_TRUE(mShop.Buy(kRope));
    EXPECT_EQ(Record(1).owned, 1);
    EXPECT_EQ(Record(1).upgradeLevel, 0);
    EXPECT_EQ(mInfo.totalMoney, 20u);
}

TEST_F(MapShopTest, APurchaseAboveTheMoneyOrPastTheLastRowChangesNothing)
{
    // One below the rope's 80, so the purchase must fail and leave everything untouched.
    mInfo.totalMoney = 79;
    EXPECT_FALSE(mShop.Buy(kRope)) << "a stale button must not buy the rope for 79";
    EXPECT_EQ(Record(1).owned, 0);
    EXPECT_EQ(mInfo.totalMoney, 79u);

    mInfo.totalMoney = 100000;
    // At maxLevel there is no further row to buy, however much money there is.
    Record(132).upgradeLevel = Record(132).maxLevel;
    EXPECT_FALSE(mShop.Buy(kGardener)) << "the gardener has no row past its last level";
    EXPECT_EQ(Record(132).upgradeLevel, Record(132).maxLevel);
    EXPECT_EQ(mInfo.totalMoney, 100000u);

    Record(132).upgradeLevel = 0;
    // Only row 0 is left, so the row for level 1 that the next purchase needs is missing.
    Record(132).rows.resize(1);
    EXPECT_FALSE(mShop.Buy(kGardener)) << "a record without the row of the next level";
    EXPECT_EQ(Record(132).upgradeLevel, 0);
}

// Every good of the shop as the player buys it, in the price table's balance: its card is locked below
// the level that brings it and on sale from that level on; each purchase takes its row's price in turn,
// a good that stands from the start beginning with its first upgrade, and nothing past the last row. Each
// level's value is what the field then asks for it.
TEST(MapShopPrices, EveryGoodIsOfferedFromItsLevelAndEachPurchaseTakesItsRowsPrice)
{
    // The expected data for one good: price and value for each row, the level that unlocks it, and
    // whether it is owned from the start.
    struct RecordRow
    {
        std::uint8_t id;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> rows; // price, value
        std::uint16_t unlock;
        std::uint8_t owned;
    };
    const std::vector<RecordRow> records = {
        {1, {{80, 120}, {260, 300}, {655, 450}, {3500, 700}}, 2, 1},
        {5, {{0, 120}, {125, 230}, {315, 300}, {790, 500}, {5100, 850}}, 0, 1},
        {10, {{0, 400}, {130, 800}, {16000, 2000}, {19800, 0}}, 0, 1},
        {14, {{0, 200}, {180, 500}, {1000, 0}}, 0, 1},
        {17, {{0, 500}, {160, 1000}, {4500, 2000}, {12000, 4000}, {41500, 0}}, 0, 1},
        {26, {{6150, 910}, {10700, 1500}, {15600, 2500}}, 27, 0},
        {30, {{100, 190}, {180, 310}, {450, 520}}, 3, 0},
        {34, {{150, 240}, {215, 400}, {545, 670}}, 5, 0},
        {38, {{27300, 4100}, {69400, 6900}, {121000, 11000}}, 42, 0},
        {42, {{12900, 6500}, {32000, 10000}, {83000, 18000}}, 34, 0},
        {46, {{8900, 4900}, {22600, 8200}, {57600, 14000}}, 30, 0},
        {50, {{950, 530}, {1660, 900}, {2400, 1400}}, 15, 0},
        {54, {{47800, 10000}, {100000, 18000}, {146000, 30000}}, 51, 0},
        {58, {{7400, 2700}, {18800, 4600}, {39600, 7700}}, 28, 0},
        {62, {{370, 330}, {1380, 550}, {2000, 980}}, 10, 0},
        {66, {{1150, 1500}, {2900, 2500}, {4200, 4200}}, 16, 0},
        {130, {{0, 350}, {390, 850}, {11300, 1800}}, 0, 1},
        {131, {{60, 350}, {1400, 850}, {23900, 1800}}, 0, 1},
        {132, {{0, 70}, {60, 120}, {570, 250}}, 0, 1},
        {133, {{0, 150}, {270, 300}, {3800, 700}}, 3, 1},
        {134, {{0, 300}, {7800, 750}, {14600, 1400}}, 16, 1},
        {138, {{0, 0}, {60, 0}, {6300, 0}}, 16, 1},
    };
    // The sample media is found beside the game binary rather than in the fixtures.
    Korrin::FileSysManager files(std::filesystem::path(WF_GAME_BINARY).parent_path().string());
    files.AddDirectory("media");
    GameInfo info;
    TableCost table;
    MapShopGui shop;
    shop.Init();
    // Both the cards and the price records must match the 22 expected goods one to one.
    ASSERT_EQ(shop.GetItems().size(), records.size());
    ASSERT_EQ(table.Records().size(), records.size());
    for (const RecordRow& expected : records)
    {
        SCOPED_TRACE(static_cast<int>(expected.id));
        const int index = MapShopGui::GetIndexById(expected.id);
        ASSERT_GE(index, 0);
        const MapShopItem& card = *shop.GetItems()[static_cast<std::size_t>(index)];
        // Money is reset high enough for each good that price never blocks a purchase.
        info.totalMoney = 1000000;
        // A good that unlocks at level 0 has no lower level at which to check that its card is
        // locked.
        if (expected.unlock > 0)
        {
            info.highestLevel = static_cast<std::uint16_t>(expected.unlock - 1);
            shop.UpdateItems();
            EXPECT_EQ(card.state, MapShopItem::kLocked);
        }
        info.highestLevel = expected.unlock;
        shop.UpdateItems();
        EXPECT_NE(card.state, MapShopItem::kLocked);

        std::vector<std::uint32_t> charged;
        // Makes one more attempt than there are rows, so the last attempt must fail. For good 30
        // (not owned, three rows), four attempts should charge 100, 180 and 450 and nothing more.
        for (std::size_t purchase = 0; purchase <= expected.rows.size(); ++purchase)
        {
            const std::uint32_t before = info.totalMoney;
            if (shop.Buy(static_cast<std::size_t>(index)))
            {
                charged.push_back(before - info.totalMoney);
            }
        }
        std::vector<std::uint32_t> prices;
        // An owned good has already used row 0, so its charges start at row 1. Good 5 should be
        // charged 125, 315, 790 and 5100, skipping the 0.
        for (std::size_t row = expected.owned != 0 ? 1 : 0; row < expected.rows.size(); ++row)
        {
            prices.push_back(expected.rows[row].first);
        }
        EXPECT_EQ(charged, prices);
        const CostRecord& record = *table.GetCostPtr(expected.id);
        // The value each level yields must match the value column of that row.
        for (std::size_t level = 0; level < expected.rows.size(); ++level)
        {
            EXPECT_EQ(CostRecord::GetLevelValue(static_cast<std::uint16_t>(level), record),
                      expected.rows[level].second)
                << "level " << level;
        }
    }
}

// Each card buys its own good and nothing else; past the last card nothing is bought.
TEST_F(MapShopTest, EachCardBuysItsOwnGood)
{
    // Maps each card index, in order, to the good id it should buy.
    const std::uint8_t cards[] = {132, 10,  130, 17, 131, 50, 133, 30, 34, 26, 46,
                                  62,  134, 58,  42, 66,  38, 54,  5,  14, 1,  138};
    // Takes a snapshot of every record's upgradeLevel and owned flag, in Records() order, so that
    // a purchase touching any other good is caught.
    const auto standing = [this]
    {
        std::vector<std::pair<std::uint16_t, std::uint8_t>> all;
        for (const auto& [id, record] : mTable.Records())
        {
            all.emplace_back(record.upgradeLevel, record.owned);
        }
        return all;
    };
    for (std::size_t card = 0; card < std::size(cards); ++card)
    {
        mInfo.totalMoney = 1000000;
        const std::pair<std::uint16_t, std::uint8_t> before{Record(cards[card]).upgradeLevel,
                                                            Record(cards[card]).owned};
        const auto others = standing();
        ASSERT_TRUE(mShop.Buy(card)) << "card " << card;
        const std::pair<std::uint16_t, std::uint8_t> after{Record(cards[card]).upgradeLevel,
                                                           Record(cards[card]).owned};
        EXPECT_NE(after, before) << "card " << card << " buys good " << int(cards[card]);
        // Restores the bought good before comparing, so that only the other goods are checked for
        // changes.
        Record(cards[card]).upgradeLevel = before.first;
        Record(cards[card]).owned = before.second;
        EXPECT_EQ(standing(), others) << "card " << card << " bought nothing else";
    }
    mInfo.totalMoney = 1000000;
    const auto before = standing();
    // Index 22 is one past the last card: no good is bought and no money is taken.
    EXPECT_FALSE(mShop.Buy(std::size(cards)));
    EXPECT_EQ(standing(), before);
    EXPECT_EQ(mInfo.totalMoney, 1000000u);
}

TEST(MapShopNames, TheGoodsTableAndTheHintNames)
{
    EXPECT_EQ(MapShopGui::GetIndexById(200), 0);
    EXPECT_EQ(MapShopGui::GetNameById(131), "ShopBox");
    EXPECT_EQ(MapShopGui::GetNameById(2), "Name not found ! (MapShopGui)");
    EXPECT_EQ(MapShopGui::HintName(0, 0), "GardenerHint0");
    EXPECT_EQ(MapShopGui::HintName(9, 1), "MillHint1") << "the mill's card asks for the field mill's hint";
    EXPECT_EQ(MapShopGui::HintName(MapShopGui::kRopeIndex, 2), "RopeUpgradeHint2");
    // Past the rope's upgrades there is no hint name.
    EXPECT_EQ(MapShopGui::HintName(MapShopGui::kRopeIndex, 4), "");
}

// The arrow to a needed good points at its card's place: six to a row, 153 pixels apart and 154 rows
// apart; the rope and the cage at the right end of the last row.
TEST(MapShopArrow, TheArrowPointsAtEachGoodsPlaceInTheGrid)
{
    struct Case
    {
        int index;
        Korrin::Vector2 target;
    };
    // Index 7 is column 1 and row 1, so x = 97 + 153 = 250 and y = 118 + 154 = 272. Indexes 20 and
    // 21 sit at 97 + 4·153 = 709 and 97 + 5·153 = 862 on row 3. Index 22 and above give {0, 0}.
    for (const Case& test : {Case{0, {97, 118}}, Case{5, {862, 118}}, Case{6, {97, 272}}, Case{7, {250, 272}},
                             Case{13, {250, 426}}, Case{18, {97, 580}}, Case{19, {250, 580}},
                             Case{20, {709, 580}}, Case{21, {862, 580}}, Case{22, {0, 0}}, Case{100, {0, 0}}})
    {
        const Korrin::Vector2 target = MapShopGui::ArrowTarget(test.index);
        EXPECT_EQ(target.x, test.target.x) << "good " << test.index;
        EXPECT_EQ(target.y, test.target.y) << "good " << test.index;
    }
}

// Drawn at rest over the sample data's arrow, the arrow's tip (its lowest pixels) touches the place it is
// drawn for, wherever that place is.
TEST(MapShopArrow, TheDrawnArrowsTipTouchesItsTarget)
{
    TestSupport::RenderFixture render;
    Korrin::FileSysManager files(std::filesystem::path(WF_GAME_BINARY).parent_path().string());
    files.AddDirectory("media");
    Korrin::SpriteManager sprites;
    HintArrow arrow;
    arrow.Create();
    arrow.Load();
    // At the start of its bob, as the shop's first frame with it shows it.
    arrow.Update(0.0f);
    // One target inside the grid and the last place on the bottom row.
    for (const int index : {7, 21})
    {
        const Korrin::Vector2 target = MapShopGui::ArrowTarget(index);
        render.Render().BeginFrame();
        render.Render().BeginScene(nullptr);
        arrow.Draw(target);
        render.Render().EndScene();
        const Platform::Image frame = render.BackBuffer();
        // Treats the top-left pixel as the background colour, which only works if the arrow never
        // covers it.
        const std::uint32_t clear = frame.At(0, 0);
        int lowest = -1;
        int left = frame.width;
        int right = -1;
        // Scans top to bottom and left to right. Each new lowest row resets left to its first
        // drawn pixel, and right follows that row's last drawn pixel, so the tip's x is their
        // midpoint.
        for (int y = 0; y < frame.height; ++y)
        {
            for (int x = 0; x < frame.width; ++x)
            {
                if (frame.At(x, y) == clear)
                {
                    continue;
                }
                if (y > lowest)
                {
                    lowest = y;
                    left = x;
                }
                if (y == lowest)
                {
                    right = x;
                }
            }
        }
        ASSERT_GE(lowest, 0) << "the arrow is drawn";
        // Allows 2 pixels of slack for how the sprite is rasterised.
        EXPECT_NEAR(static_cast<float>(lowest), target.y, 2.0f) << "good " << index;
        EXPECT_NEAR(static_cast<float>(left + right) / 2.0f, target.x, 2.0f) << "good " << index;
    }
}

TEST(MapHints, TheRopesTitleFollowsTheLevelThatBringsEachUpgrade)
{
    // For good 1 the result is 20 plus the third argument in each case shown. Good 138 gives 24,
    // and an unknown good gives -1.
    EXPECT_EQ(Map::GoodsSlot(1, 2, 0), 20);
    EXPECT_EQ(Map::GoodsSlot(1, 8, 1), 21);
    EXPECT_EQ(Map::GoodsSlot(1, 13, 2), 22);
    EXPECT_EQ(Map::GoodsSlot(1, 23, 3), 23);
    EXPECT_EQ(Map::GoodsSlot(1, 40, 2), 22) << "elsewhere the title of the upgrade required";
    EXPECT_EQ(Map::GoodsSlot(138, 40, 1), 24);
    EXPECT_EQ(Map::GoodsSlot(99, 3, 0), -1);
    // The goods' pictures in a level's hint are tested against the shop's cards (MapSampleDataTest).
}

TEST(MapShopTutorial, ATutorialOfTheMapScreenRunsNoLevelRoutine)
{
    Korrin::FileSysManager files(std::string(WF_FIXTURES_DIR) + "/../../media");
    EducationSlot slot;
    // Starting with 1 gives a tutorial without level routines, while kLevelScreen gives one with
    // them.
    slot.Start("Educationshop.lua", 1, true);
    ASSERT_NE(slot.Get(), nullptr);
    EXPECT_FALSE(slot.Get()->HasLevelRoutines());
    slot.Start("Educationshop.lua", EducationSlot::kLevelScreen, true);
    EXPECT_TRUE(slot.Get()->HasLevelRoutines());
}
