/*
 * Checks the game's cost tables and lookups against fixed values: TableCost's records by id, with
 * their price rows, unlock levels and owned flags; the sale, storehouse and order prices by goods;
 * the level star thresholds and default best times in the globals gLevelStars and gBestTimes; the
 * goods index, helper kind and building product lookups; and the frame, offset and last-index
 * arrays of GameTables. The level tables and GameTables are global state, so each test that reads
 * them builds them first and frees them at its end. Reading past the end of gLevelStars yields an
 * empty entry and a report through ReportRecorder.
 */
#include "game/Game/TableCost.h"

#include "game/Game/GameTables.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(TableCost, RecordsHoldTheirRowsUnlockLevelsAndOwnedFlags)
{
    TableCost table;
    // The constructor fills all 22 records, so a fresh TableCost needs no Fill call before
    // lookups.
    EXPECT_EQ(table.Records().size(), 22u);

    CostRecord rope;
    ASSERT_TRUE(table.GetCost(1, rope));
    EXPECT_EQ(rope.maxLevel, 3);
    // With maxLevel 4, rows[4] being the last row of id 17 shows that rows are indexed by level
    // from 0.
    EXPECT_EQ(rope.rows.back().price, 3500u);
    EXPECT_EQ(rope.unlockLevel, 2);
    EXPECT_EQ(rope.owned, 1);
    EXPECT_EQ(table.GetCostPtr(131)->owned, 1) << "both shop boxes stand from the start";

    const CostRecord* shop = table.GetCostPtr(17);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->maxLevel, 4);
    EXPECT_EQ(shop->rows[4].price, 41500u);

    const CostRecord* sandwich = table.GetCostPtr(54);
    ASSERT_NE(sandwich, nullptr);
    EXPECT_EQ(sandwich->unlockLevel, 51);
    EXPECT_EQ(sandwich->owned, 0);

    CostRecord none;
    // An id with no record makes GetCost return false and GetCostPtr return nullptr, both for 2,
    // inside the range of ids, and for 139, past its end.
    EXPECT_FALSE(table.GetCost(2, none));
    EXPECT_EQ(table.GetCostPtr(139), nullptr);

    // Ascending ids: the order of the player's upgrade file.
    EXPECT_EQ(table.Records().begin()->first, 1);
    // Records() is ordered by id, so begin and rbegin give the smallest and largest ids, 1 and
    // 138.
    EXPECT_EQ(table.Records().rbegin()->first, 138);
}

TEST(TableCost, LevelValueTakesTheLastRowPastTheEnd)
{
    TableCost table;
    const CostRecord* gardener = table.GetCostPtr(132);
    ASSERT_NE(gardener, nullptr);
    // The row for the level is read, falling back to the last row past the end: levels 2 and 9
    // both give 250, and a record with no rows gives 0.
    EXPECT_EQ(CostRecord::GetLevelValue(0, *gardener), 70);
    EXPECT_EQ(CostRecord::GetLevelValue(2, *gardener), 250);
    EXPECT_EQ(CostRecord::GetLevelValue(9, *gardener), 250);
    EXPECT_EQ(CostRecord::GetLevelValue(3, CostRecord{}), 0);
}

TEST(TableCost, FillPutsEveryUpgradeLevelBackToZero)
{
    TableCost table;
    // The records are changed through GetCostPtr and Records() before Fill, so the checks below
    // show that Fill rebuilds them from the built-in data: id 10 is back, owned of 26 is 0 again
    // and every upgradeLevel is 0.
    table.GetCostPtr(5)->upgradeLevel = 3;
    table.GetCostPtr(26)->owned = 1;
    table.Records().erase(10);
    table.Fill();
    for (const auto& [id, record] : table.Records())
    {
        EXPECT_EQ(record.upgradeLevel, 0) << int(id);
    }
    EXPECT_EQ(table.GetCostPtr(26)->owned, 0);
    EXPECT_NE(table.GetCostPtr(10), nullptr);
}

TEST(TableCost, PricesAndOrderCostsByGoods)
{
    struct Case
    {
        std::uint8_t goods;
        std::uint16_t sale;
        std::uint16_t storeHouse;
        std::uint16_t order;
    };
    for (const Case& c :
         {Case{84, 60, 90, 5}, Case{90, 0, 0, 110}, Case{113, 355, 710, 0}, Case{114, 1000, 2000, 0},
          Case{118, 500, 1000, 0}, Case{119, 12000, 18000, 4000}, Case{122, 7300, 11000, 2400},
          Case{125, 0, 0, 0}, Case{128, 0, 0, 36}, Case{83, 0, 0, 0}, Case{129, 0, 0, 0}})
    {
        EXPECT_EQ(TableCost::GetSalePrice(c.goods), c.sale) << int(c.goods);
        EXPECT_EQ(TableCost::GetStoreHousePrice(c.goods), c.storeHouse) << int(c.goods);
        // GetGoodsCost takes an offset from kFirstGoodsId, not the goods id itself; 83 and 129
        // give 0 for all three prices.
        EXPECT_EQ(TableCost::GetGoodsCost(c.goods - TableCost::kFirstGoodsId), c.order) << int(c.goods);
    }
    // Offsets below zero or past the end of the table give 0.
    EXPECT_EQ(TableCost::GetGoodsCost(-1), 0);
    EXPECT_EQ(TableCost::GetGoodsCost(45), 0);
}

TEST(TableCost, LevelStarsAndDefaultBestTimes)
{
    // Fills gLevelStars and gBestTimes with kLevelCount entries each; FreeLevelTables at the end
    // releases them again.
    TableCost::BuildLevelTables();
    ASSERT_EQ(gLevelStars.size(), kLevelCount);
    ASSERT_EQ(gBestTimes.size(), kLevelCount);
    EXPECT_EQ(gLevelStars[0].complete, 15);
    EXPECT_EQ(gLevelStars[0].gold, 55);
    EXPECT_EQ(gLevelStars[39].silver, 15000);
    EXPECT_EQ(gLevelStars[66].gold, 92000);

    struct Time
    {
        std::size_t level;
        std::uint32_t minutes;
        std::uint32_t seconds;
    };
    for (const Time& t :
         {Time{0, 0, 49}, Time{2, 2, 0}, Time{12, 6, 32}, Time{29, 4, 50}, Time{30, 5, 30}, Time{66, 5, 30}})
    {
        EXPECT_EQ(gBestTimes[t.level].minutes, t.minutes) << t.level;
        EXPECT_EQ(gBestTimes[t.level].seconds, t.seconds) << t.level;
        // Default best times carry no player name.
        EXPECT_TRUE(gBestTimes[t.level].name.empty());
    }

    // Cleared first, so the "index>size" found below can only come from reading entry 67, past the
    // last one, which yields an entry whose complete is 0.
    TestSupport::ReportRecorder::Clear();
    EXPECT_EQ(gLevelStars[67].complete, 0);
    EXPECT_NE(TestSupport::ReportRecorder::LastDescription().find("index>size"), std::string::npos);
    TableCost::FreeLevelTables();
}

TEST(GameLookups, GoodsIndexHelperKindAndBuildingProduct)
{
    struct Goods
    {
        std::uint8_t id;
        std::int32_t index;
    };
    for (const Goods& g :
         {Goods{83, -1}, Goods{84, 0}, Goods{89, 5}, Goods{90, -1}, Goods{92, 6}, Goods{122, 18},
          Goods{125, 27}, Goods{126, 19}, Goods{128, 21}, Goods{129, -1}, Goods{0, -1}, Goods{255, -1}})
    {
        // Goods ids map to a dense index below kGoodsIndexCount, or to -1 for ids with none; the
        // order need not follow the ids, as 125 gives 27 while 126 gives 19.
        EXPECT_EQ(GetGoodsIndex(g.id), g.index) << int(g.id);
        EXPECT_LT(GetGoodsIndex(g.id), kGoodsIndexCount);
    }

    struct Kind
    {
        std::uint8_t type;
        std::uint8_t kind;
    };
    for (const Kind& k : {Kind{5, 0}, Kind{26, 1}, Kind{62, 1}, Kind{38, 2}, Kind{66, 2}, Kind{136, 3},
                          Kind{17, 4}, Kind{0, 4}, Kind{255, 4}})
    {
        // Types with no kind give 4, as 17, 0 and 255 show.
        EXPECT_EQ(GetHelperKind(k.type), k.kind) << int(k.type);
    }

    struct Product
    {
        std::uint8_t building;
        std::uint8_t goods;
    };
    for (const Product& p : {Product{26, 98}, Product{30, 89}, Product{54, 119}, Product{66, 107},
                             Product{5, 0}, Product{27, 0}})
    {
        // Buildings with no product, such as 5 and 27, give goods id 0.
        EXPECT_EQ(GetBuildingProduct(p.building), p.goods) << int(p.building);
    }
    // Every building's product has a dense index.
    for (const std::uint8_t building : {26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66})
    {
        // Ties the two lookups together: a product given to one of these buildings that has no
        // dense index fails here.
        EXPECT_GE(GetGoodsIndex(GetBuildingProduct(building)), 0) << int(building);
    }
}

TEST(GameTables, ArraysHaveTheirLengthsAndDescribeEachOther)
{
    // Build fills the global arrays read through Frames, Offsets and LastIndexes; Free at the end
    // empties them.
    GameTables::Build();
    const std::uint32_t frameLengths[] = {13, 12, 9,  9,  64, 71, 75, 10, 4,  72, 64, 63, 11,
                                          56, 56, 47, 53, 6,  4,  68, 71, 53, 15, 9,  9};
    for (std::uint32_t array = 0; array < 25; ++array)
    {
        EXPECT_EQ(GameTables::Frames(array).Size(), frameLengths[array]) << array;
    }
    // Arrays 25 to 32 are read through LastIndexes and Offsets instead, and 33 to 38 share one
    // length of 18.
    for (std::uint32_t array = 33; array <= 38; ++array)
    {
        EXPECT_EQ(GameTables::Frames(array).Size(), 18u) << array;
    }
    EXPECT_EQ(GameTables::Frames(40).Size(), 13u);
    // The sunflower heads' offsets, one per stalk frame: 17, 16 and 12 entries.
    EXPECT_EQ(GameTables::Offsets(30).Size(), 17u);
    EXPECT_EQ(GameTables::Offsets(31).Size(), 16u);
    EXPECT_EQ(GameTables::Offsets(32).Size(), 12u);
    EXPECT_EQ(GameTables::Offsets(30)[6], (Korrin::Vector2{}));
    EXPECT_EQ(GameTables::Offsets(30)[7], (Korrin::Vector2{-7, -26}));
    EXPECT_EQ(GameTables::Offsets(31)[7], (Korrin::Vector2{}));
    EXPECT_EQ(GameTables::Offsets(31)[8], (Korrin::Vector2{14, 1}));
    EXPECT_EQ(GameTables::Offsets(31)[15], (Korrin::Vector2{0, 12}));
    EXPECT_EQ(GameTables::Offsets(32)[11], (Korrin::Vector2{-21, 16}));
    // The stalk's frames run 1 to 12 (indexes 0 to 11): on the fully bent stalk the heads sit lowest.
    std::uint8_t lastStalkFrame = 0;
    // Finds the largest frame number in array 13, the stalk's frames; it is 12, so Offsets(31)[11]
    // is the head's offset on that frame.
    for (std::uint32_t step = 0; step < GameTables::Frames(13).Size(); ++step)
    {
        lastStalkFrame = std::max(lastStalkFrame, GameTables::Frames(13)[step]);
    }
    ASSERT_EQ(lastStalkFrame, 12);
    EXPECT_EQ(GameTables::Offsets(31)[11], (Korrin::Vector2{14, 12}));
    EXPECT_GT(GameTables::Offsets(31)[11].y, GameTables::Offsets(31)[10].y);

    // Each count is the last index of the sequence it describes.
    EXPECT_EQ(GameTables::LastIndexes(25)[1], 8.0f);
    EXPECT_EQ(GameTables::LastIndexes(26)[2], 74.0f);
    EXPECT_EQ(GameTables::LastIndexes(28)[4], 5.0f);
    EXPECT_EQ(GameTables::LastIndexes(29).Size(), 6u);
    for (std::uint32_t index = 0; index < 6; ++index)
    {
        EXPECT_EQ(GameTables::LastIndexes(39)[index], 17.0f);
    }

    EXPECT_EQ(GameTables::Frames(8)[0], 49);
    EXPECT_EQ(GameTables::Frames(12)[10], 11);
    EXPECT_EQ(GameTables::Frames(15)[37], 0);
    EXPECT_EQ(GameTables::Frames(15)[38], 1);
    EXPECT_EQ(GameTables::Frames(24)[0], 27);

    GameTables::Free();
    // After Free, Frames still answers for an array, but with an empty one.
    EXPECT_EQ(GameTables::Frames(4).Size(), 0u);
}
