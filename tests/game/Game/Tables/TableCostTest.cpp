/*
 * Tests TableCost and the lookups around it. Default-constructed cost records are looked up by id,
 * and each record's per-level rows fall back to the last row past the end. Fill rebuilds the
 * records, level tables are built and freed around out-of-range reads, and every goods id is
 * priced through the storehouse trade window and a garden's orders. The goods-index, helper-kind
 * and building-product lookups are checked on sample ids, and GameTables is checked for array
 * lengths and for index arrays that agree with frame arrays. GameTables and the level tables are
 * built before use and freed at the end.
 */
#include "game/Game/Tables/TableCost.h"

#include "engine/Util/Array.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/GUI/Store/StoreTrade.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Util/Levels.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

// Every record's rows, unlock level and owned flag are tested as the map shop sells them
// (MapShopPrices); here what a caller gets for a thing that has no record.
TEST(TableCost, AThingWithoutARecordGivesNone)
{
    // A freshly constructed table already holds records, since later tests read GetCostPtr(132)
    // without calling Fill.
    TableCost table;
    CostRecord none;
    none.maxLevel = 7;
    // GetCost returns false for id 2 and leaves maxLevel at 7. Ids 139 and 0 have no record
    // pointer.
    EXPECT_FALSE(table.GetCost(2, none));
    EXPECT_EQ(none.maxLevel, 7) << "the caller's record is left as it was";
    EXPECT_EQ(table.GetCostPtr(139), nullptr);
    EXPECT_EQ(table.GetCostPtr(0), nullptr);
}

TEST(TableCost, LevelValueTakesTheLastRowPastTheEnd)
{
    TableCost table;
    const CostRecord* gardener = table.GetCostPtr(132);
    ASSERT_NE(gardener, nullptr);
    // Record 132 gives 70 at row 0 and 250 at row 2. Row 9 lies past its rows and repeats the last
    // one, 250. An empty CostRecord gives 0.
    EXPECT_EQ(CostRecord::GetLevelValue(0, *gardener), 70);
    EXPECT_EQ(CostRecord::GetLevelValue(2, *gardener), 250);
    EXPECT_EQ(CostRecord::GetLevelValue(9, *gardener), 250);
    EXPECT_EQ(CostRecord::GetLevelValue(3, CostRecord{}), 0);
}

TEST(TableCost, FillPutsEveryUpgradeLevelBackToZero)
{
    TableCost table;
    // Changes an upgrade level and an owned flag and erases record 10. Fill must undo all three,
    // so it rebuilds the records rather than only resetting the ones still present.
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

// Every level's points and default best time are tested as the statistics window shows them
// (LevelStatisticsTest); here the row of a level past the last one, which none has.
TEST(TableCost, ALevelPastTheLastHasNoPointsAndIsReported)
{
    // The tables must be built before gLevelStars and gBestTimes are read. Index Levels::kCount is
    // one past the last level, and reading it yields a zero row plus an "index>size" report.
    // Clearing between the reads ties each report to its own read.
    TableCost::BuildLevelTables();
    TestSupport::ReportRecorder::Clear();
    EXPECT_EQ(gLevelStars[Levels::kCount].complete, 0);
    EXPECT_NE(TestSupport::ReportRecorder::LastDescription().find("index>size"), std::string::npos);
    TestSupport::ReportRecorder::Clear();
    EXPECT_EQ(gBestTimes[Levels::kCount].minutes, 0u);
    EXPECT_NE(TestSupport::ReportRecorder::LastDescription().find("index>size"), std::string::npos);
    TableCost::FreeLevelTables();
}

// Every goods id as the player meets its prices: a unit moved to the shop in the storehouse window adds
// its sale price to the page's total, a unit bought there is charged its storehouse price, and an order
// of it in a garden or building is charged its cost.
TEST(TableCost, EveryGoodsIdIsPricedAsTheStorehouseWindowAndTheOrdersCharge)
{
    // The purchase is charged to this task's money, which the test resets and reads back for each
    // id.
    TableCost table;
    LevelTaskInfo task;
    struct Price
    {
        std::uint8_t goods;
        std::uint16_t sale;
        std::uint16_t storeHouse;
    };
    // Goods ids missing from this list expect a sale price and storehouse price of 0. For example,
    // id 84 adds 60 to the sale total and costs 90 to buy back.
    const Price prices[] = {{84, 60, 90},      {85, 75, 110},       {86, 100, 150},    {87, 165, 240},
                            {88, 280, 420},    {89, 210, 310},      {92, 270, 400},    {95, 590, 880},
                            {98, 1020, 1500},  {101, 370, 550},     {104, 5500, 8200}, {107, 1700, 2500},
                            {110, 3100, 4600}, {113, 355, 710},     {114, 1000, 2000}, {115, 4600, 6900},
                            {118, 500, 1000},  {119, 12000, 18000}, {122, 7300, 11000}};
    constexpr std::int32_t kMoney = 100000;
    for (int goods = 1; goods < 256; ++goods)
    {
        const auto id = static_cast<std::uint8_t>(goods);
        const auto listed = std::find_if(std::begin(prices), std::end(prices),
                                         [id](const Price& price) { return price.goods == id; });
        const Price expected = listed != std::end(prices) ? *listed : Price{id, 0, 0};
        // A new 2-by-1 shop and storehouse for each id keeps one id's goods and totals from
        // reaching the next.
        StoreCellManager shop(2, 1);
        StoreCellManager storehouse(2, 1);
        ASSERT_TRUE(storehouse.PutGoodsInstant(id)) << goods;
        StoreTrade trade;
        // The buy list must name the id, or BuyOne(0) has nothing to buy.
        trade.GetBuyList() = {{id, 1}};
        trade.Open(&shop, &storehouse);
        // Moving the storehouse's only unit to the shop adds exactly one sale price to the page's
        // total.
        ASSERT_TRUE(trade.MoveOne(0)) << goods;
        EXPECT_EQ(trade.GetSaleTotal(), expected.sale) << goods;
        task.money = kMoney;
        ASSERT_TRUE(trade.BuyOne(0)) << goods;
        EXPECT_EQ(trade.GetBuyTotal(), expected.storeHouse) << goods;
        EXPECT_TRUE(trade.CommitPurchase()) << goods;
        EXPECT_EQ(kMoney - task.money, expected.storeHouse) << goods;
    }
    // Order costs are indexed from TableCost::kFirstGoodsId, and the size check pins the list at
    // 45 entries.
    const std::uint16_t orderCosts[] = {5,    10,   20,   40,   80,   70,  110, 150,  90,   140,  180,  190,
                                        310,  410,  340,  540,  1020, 120, 200, 260,  1800, 2900, 3900, 570,
                                        920,  1200, 1100, 1600, 2100, 0,   0,   1500, 2400, 3200, 0,    4000,
                                        6000, 8000, 2400, 3900, 5100, 0,   15,  26,   36};
    ASSERT_EQ(std::size(orderCosts), 45u);
    EntityGarden orders;
    for (int goods = 0; goods < 256; ++goods)
    {
        // For goods below kFirstGoodsId the negative difference wraps to a huge size_t, so these
        // goods, like those past the 45th entry, expect a cost of 0.
        const auto index = static_cast<std::size_t>(goods - TableCost::kFirstGoodsId);
        const std::int32_t expected = index < std::size(orderCosts) ? orderCosts[index] : 0;
        task.money = kMoney;
        // AddTask must accept every id, including those whose order costs nothing. RemoveTask
        // empties the garden's list again so that the next id's order goes into slot 0.
        ASSERT_TRUE(orders.AddTask(static_cast<std::uint8_t>(goods))) << goods;
        EXPECT_EQ(kMoney - task.money, expected) << "an order of goods " << goods;
        ASSERT_TRUE(orders.RemoveTask(0, false)) << goods;
    }
}

TEST(GameLookups, GoodsIndexHelperKindAndBuildingProduct)
{
    struct Goods
    {
        std::uint8_t id;
        std::int32_t index;
    };
    // Indexes follow no id order: 125 maps to 27 while 126 maps to 19. Gaps such as 90 and 129
    // give -1, and no index reaches kGoodsIndexCount.
    for (const Goods& g :
         {Goods{83, -1}, Goods{84, 0}, Goods{89, 5}, Goods{90, -1}, Goods{92, 6}, Goods{122, 18},
          Goods{125, 27}, Goods{126, 19}, Goods{128, 21}, Goods{129, -1}, Goods{0, -1}, Goods{255, -1}})
    {
        EXPECT_EQ(GetGoodsIndex(g.id), g.index) << int(g.id);
        EXPECT_LT(GetGoodsIndex(g.id), kGoodsIndexCount);
    }

    struct Kind
    {
        std::uint8_t type;
        std::uint8_t kind;
    };
    // Listed types map to kinds 0 to 3, and any other type, including 0 and 255, maps to kind 4.
    for (const Kind& k : {Kind{5, 0}, Kind{26, 1}, Kind{62, 1}, Kind{38, 2}, Kind{66, 2}, Kind{136, 3},
                          Kind{17, 4}, Kind{0, 4}, Kind{255, 4}})
    {
        EXPECT_EQ(GetHelperKind(k.type), k.kind) << int(k.type);
    }

    struct Product
    {
        std::uint8_t building;
        std::uint8_t goods;
    };
    // Buildings 5 and 27 produce nothing and give goods 0.
    for (const Product& p : {Product{26, 98}, Product{30, 89}, Product{54, 119}, Product{66, 107},
                             Product{5, 0}, Product{27, 0}})
    {
        EXPECT_EQ(GetBuildingProduct(p.building), p.goods) << int(p.building);
    }
    // Every building's product has a dense index.
    for (const std::uint8_t building : {26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66})
    {
        EXPECT_GE(GetGoodsIndex(GetBuildingProduct(building)), 0) << int(building);
    }
}

TEST(GameTables, ArraysHaveTheirLengthsAndDescribeEachOther)
{
    // Build must run before Frames or LastIndexes is read.
    GameTables::Build();
    const std::uint32_t frameLengths[] = {13, 12, 9,  9,  64, 71, 75, 10, 4,  72, 64, 63, 11,
                                          56, 56, 47, 53, 6,  4,  68, 71, 53, 15, 9,  9};
    // Arrays 0 to 24 have the listed lengths, arrays 33 to 38 hold 18 frames each, and array 40
    // holds 13.
    for (std::uint32_t array = 0; array < 25; ++array)
    {
        EXPECT_EQ(GameTables::Frames(array).Size(), frameLengths[array]) << array;
    }
    for (std::uint32_t array = 33; array <= 38; ++array)
    {
        EXPECT_EQ(GameTables::Frames(array).Size(), 18u) << array;
    }
    EXPECT_EQ(GameTables::Frames(40).Size(), 13u);
    // The sunflower heads' offsets are tested where the heads are drawn on the stalk, with the pictures
    // (GardenSampleDataTest).

    // Each count is the last index of the sequence it describes.
    EXPECT_EQ(GameTables::LastIndexes(25)[1], 8.0f);
    EXPECT_EQ(GameTables::LastIndexes(26)[2], 74.0f);
    EXPECT_EQ(GameTables::LastIndexes(28)[4], 5.0f);
    EXPECT_EQ(GameTables::LastIndexes(29).Size(), 6u);
    // The six entries of 17 match the six 18-frame arrays 33 to 38, whose last index is 17.
    for (std::uint32_t index = 0; index < 6; ++index)
    {
        EXPECT_EQ(GameTables::LastIndexes(39)[index], 17.0f);
    }

    EXPECT_EQ(GameTables::Frames(8)[0], 49);
    EXPECT_EQ(GameTables::Frames(12)[10], 11);
    // Neighbouring entries 37 and 38 of array 15 hold 0 and 1.
    EXPECT_EQ(GameTables::Frames(15)[37], 0);
    EXPECT_EQ(GameTables::Frames(15)[38], 1);
    EXPECT_EQ(GameTables::Frames(24)[0], 27);

    GameTables::Free();
    // After Free, an array that held 64 frames reports size 0.
    EXPECT_EQ(GameTables::Frames(4).Size(), 0u);
}
