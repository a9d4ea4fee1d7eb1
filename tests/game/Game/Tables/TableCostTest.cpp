#include "game/Game/Tables/TableCost.h"

#include "engine/Util/Array.h"
#include "engine/Util/Vector2.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Util/Levels.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>
#include <vector>

TEST(TableCost, RecordsHoldTheirRowsUnlockLevelsAndOwnedFlags)
{
    TableCost table;
    EXPECT_EQ(table.Records().size(), 22u);

    CostRecord rope;
    ASSERT_TRUE(table.GetCost(1, rope));
    EXPECT_EQ(rope.maxLevel, 3);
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
    EXPECT_FALSE(table.GetCost(2, none));
    EXPECT_EQ(table.GetCostPtr(139), nullptr);

    // Ascending ids: the order of the player's upgrade file.
    EXPECT_EQ(table.Records().begin()->first, 1);
    EXPECT_EQ(table.Records().rbegin()->first, 138);
}

TEST(TableCost, LevelValueTakesTheLastRowPastTheEnd)
{
    TableCost table;
    const CostRecord* gardener = table.GetCostPtr(132);
    ASSERT_NE(gardener, nullptr);
    EXPECT_EQ(CostRecord::GetLevelValue(0, *gardener), 70);
    EXPECT_EQ(CostRecord::GetLevelValue(2, *gardener), 250);
    EXPECT_EQ(CostRecord::GetLevelValue(9, *gardener), 250);
    EXPECT_EQ(CostRecord::GetLevelValue(3, CostRecord{}), 0);
}

TEST(TableCost, FillPutsEveryUpgradeLevelBackToZero)
{
    TableCost table;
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
        EXPECT_EQ(TableCost::GetGoodsCost(c.goods - TableCost::kFirstGoodsId), c.order) << int(c.goods);
    }
    EXPECT_EQ(TableCost::GetGoodsCost(-1), 0);
    EXPECT_EQ(TableCost::GetGoodsCost(45), 0);
}

TEST(TableCost, LevelStarsAndDefaultBestTimes)
{
    TableCost::BuildLevelTables();
    ASSERT_EQ(gLevelStars.size(), Levels::kCount);
    ASSERT_EQ(gBestTimes.size(), Levels::kCount);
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
        EXPECT_TRUE(gBestTimes[t.level].name.empty());
    }

    TestSupport::ReportRecorder::Clear();
    EXPECT_EQ(gLevelStars[67].complete, 0);
    EXPECT_NE(TestSupport::ReportRecorder::LastDescription().find("index>size"), std::string::npos);
    TableCost::FreeLevelTables();
}

// Every row of the economy's tables, as the game is balanced: the records with their rows, the two price
// columns, the order costs, the level bonuses and the default best times.
namespace
{

struct RecordRow
{
    std::uint8_t id;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rows; // price, value
    std::uint16_t unlock;
    std::uint8_t owned;
};

const std::vector<RecordRow>& EveryRecord()
{
    static const std::vector<RecordRow> records = {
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
    return records;
}

} // namespace

TEST(TableCost, EveryRecordHoldsItsRowsUnlockLevelAndOwnedFlag)
{
    TableCost table;
    ASSERT_EQ(table.Records().size(), EveryRecord().size());
    for (const RecordRow& expected : EveryRecord())
    {
        const CostRecord* record = table.GetCostPtr(expected.id);
        ASSERT_NE(record, nullptr) << int(expected.id);
        ASSERT_EQ(record->rows.size(), expected.rows.size()) << int(expected.id);
        EXPECT_EQ(record->maxLevel, expected.rows.size() - 1) << int(expected.id);
        for (std::size_t level = 0; level < expected.rows.size(); ++level)
        {
            EXPECT_EQ(record->rows[level].price, expected.rows[level].first)
                << int(expected.id) << " " << level;
            EXPECT_EQ(record->rows[level].value, expected.rows[level].second)
                << int(expected.id) << " " << level;
        }
        EXPECT_EQ(record->unlockLevel, expected.unlock) << int(expected.id);
        EXPECT_EQ(record->owned, expected.owned) << int(expected.id);
        EXPECT_EQ(record->upgradeLevel, 0) << int(expected.id);
    }
}

TEST(TableCost, EveryPriceAndOrderCostOfEveryGoodsId)
{
    struct Price
    {
        std::uint8_t goods;
        std::uint16_t sale;
        std::uint16_t storeHouse;
    };
    const Price prices[] = {{84, 60, 90},      {85, 75, 110},       {86, 100, 150},    {87, 165, 240},
                            {88, 280, 420},    {89, 210, 310},      {92, 270, 400},    {95, 590, 880},
                            {98, 1020, 1500},  {101, 370, 550},     {104, 5500, 8200}, {107, 1700, 2500},
                            {110, 3100, 4600}, {113, 355, 710},     {114, 1000, 2000}, {115, 4600, 6900},
                            {118, 500, 1000},  {119, 12000, 18000}, {122, 7300, 11000}};
    for (int goods = 0; goods < 256; ++goods)
    {
        const auto id = static_cast<std::uint8_t>(goods);
        const auto listed = std::find_if(std::begin(prices), std::end(prices),
                                         [id](const Price& price) { return price.goods == id; });
        const Price expected = listed != std::end(prices) ? *listed : Price{id, 0, 0};
        EXPECT_EQ(TableCost::GetSalePrice(id), expected.sale) << goods;
        EXPECT_EQ(TableCost::GetStoreHousePrice(id), expected.storeHouse) << goods;
    }
    const std::uint16_t orderCosts[] = {5,    10,   20,   40,   80,   70,  110, 150,  90,   140,  180,  190,
                                        310,  410,  340,  540,  1020, 120, 200, 260,  1800, 2900, 3900, 570,
                                        920,  1200, 1100, 1600, 2100, 0,   0,   1500, 2400, 3200, 0,    4000,
                                        6000, 8000, 2400, 3900, 5100, 0,   15,  26,   36};
    ASSERT_EQ(std::size(orderCosts), 45u);
    for (std::int32_t index = 0; index < 45; ++index)
    {
        EXPECT_EQ(TableCost::GetGoodsCost(index), orderCosts[index]) << "goods " << index + 84;
    }
}

TEST(TableCost, EveryLevelsBonusesAndDefaultBestTime)
{
    struct Stars
    {
        std::int32_t complete;
        std::int32_t silver;
        std::int32_t gold;
    };
    const Stars stars[] = {
        {15, 25, 55},          {15, 25, 55},          {35, 65, 95},          {45, 80, 110},
        {65, 85, 145},         {70, 110, 140},        {75, 140, 180},        {80, 180, 240},
        {95, 220, 380},        {110, 260, 440},       {150, 300, 400},       {165, 380, 550},
        {215, 440, 630},       {270, 520, 720},       {310, 640, 840},       {450, 700, 1070},
        {570, 810, 1010},      {720, 940, 1240},      {800, 1200, 1700},     {700, 1700, 2300},
        {900, 2000, 2800},     {1100, 2400, 3300},    {1200, 3000, 4200},    {640, 1400, 3100},
        {960, 2100, 2550},     {850, 1700, 2220},     {1100, 2500, 3070},    {2200, 5200, 5850},
        {1000, 2500, 3210},    {1600, 3800, 4570},    {1300, 3000, 3830},    {1900, 4500, 5200},
        {1600, 3600, 4800},    {2300, 5400, 7300},    {1900, 4400, 6900},    {2800, 6500, 9700},
        {1200, 2600, 7200},    {1900, 4400, 5600},    {2600, 6100, 8300},    {7600, 15000, 18400},
        {3300, 8000, 12500},   {5000, 11000, 12200},  {1900, 4500, 8500},    {2300, 5200, 12000},
        {2500, 6000, 20600},   {2900, 6700, 14200},   {3500, 8300, 16800},   {4000, 9400, 11700},
        {4400, 10000, 16500},  {7000, 12000, 23000},  {8800, 20000, 28900},  {11000, 26000, 41000},
        {12000, 30000, 35000}, {15000, 33000, 41500}, {25000, 58000, 70000}, {12000, 28000, 44000},
        {18000, 42000, 52000}, {15000, 34000, 45000}, {21000, 51000, 66000}, {18000, 40000, 52000},
        {26000, 62000, 80000}, {9000, 21000, 27000},  {14000, 31000, 40000}, {18000, 42000, 54000},
        {23000, 52000, 67000}, {27000, 63000, 81000}, {30000, 71000, 92000}};
    struct Time
    {
        std::uint32_t minutes;
        std::uint32_t seconds;
    };
    const Time times[] = {{0, 49}, {1, 50}, {2, 0},  {2, 40}, {3, 3},  {3, 20}, {3, 55}, {5, 0},  {4, 50},
                          {4, 50}, {5, 5},  {5, 2},  {6, 32}, {5, 1},  {5, 46}, {4, 47}, {5, 19}, {4, 25},
                          {4, 34}, {5, 32}, {5, 10}, {5, 17}, {5, 41}, {4, 43}, {5, 12}, {4, 47}, {5, 33},
                          {5, 28}, {5, 45}, {4, 50}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30},
                          {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30},
                          {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30},
                          {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30},
                          {5, 30}, {5, 30}, {5, 30}, {5, 30}};
    TableCost::BuildLevelTables();
    ASSERT_EQ(gLevelStars.size(), std::size(stars));
    ASSERT_EQ(gBestTimes.size(), std::size(times));
    for (std::size_t level = 0; level < std::size(stars); ++level)
    {
        EXPECT_EQ(gLevelStars[level].complete, stars[level].complete) << level + 1;
        EXPECT_EQ(gLevelStars[level].silver, stars[level].silver) << level + 1;
        EXPECT_EQ(gLevelStars[level].gold, stars[level].gold) << level + 1;
        EXPECT_EQ(gBestTimes[level].minutes, times[level].minutes) << level + 1;
        EXPECT_EQ(gBestTimes[level].seconds, times[level].seconds) << level + 1;
    }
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
    GameTables::Build();
    const std::uint32_t frameLengths[] = {13, 12, 9,  9,  64, 71, 75, 10, 4,  72, 64, 63, 11,
                                          56, 56, 47, 53, 6,  4,  68, 71, 53, 15, 9,  9};
    for (std::uint32_t array = 0; array < 25; ++array)
    {
        EXPECT_EQ(GameTables::Frames(array).Size(), frameLengths[array]) << array;
    }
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
    // Where the heads sit on the stalk is tested where they are drawn, with the pictures
    // (GardenSampleDataTest).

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
    EXPECT_EQ(GameTables::Frames(4).Size(), 0u);
}
