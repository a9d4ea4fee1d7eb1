/*
 * Tests StoreCellManager on its own, as a 3-by-4 grid of twelve cells. It checks goods arriving
 * and leaving through an animation value that Update moves at a signed fadeRate, and how locked
 * cells count. It also covers random theft, instant removal with index checks, and the save
 * block's size, round trip and refusal of bad data. Tests set goods, flags and positions directly
 * through GetCells, and LogCapture collects log text so the out-of-range message can be checked.
 */
#include "game/Entity/Storehouse/StoreCellManager.h"

#include "engine/File/BinaryReader.h"
#include "engine/Util/Random.h"
#include "tests/engine/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

class StoreCellManagerTest : public testing::Test
{
protected:
    // at() makes a wrong index in a test throw instead of reading past the vector.
    StoreCell& Cell(std::size_t n) { return mGrid.GetCells().at(n); }
    // Every cell locked but the first `open`.
    void OpenOnly(std::size_t open)
    {
        for (std::size_t n = 0; n < mGrid.GetCells().size(); ++n)
        {
            Cell(n).unlocked = n < open ? 1 : 0;
        }
    }

    TestSupport::LogCapture mLog;
    StoreCellManager mGrid{3, 4};
};

} // namespace

TEST_F(StoreCellManagerTest, GoodsGoInAndOutWithTheirAnimation)
{
    // Goods id 0 is refused; the other tests treat goods 0 as an empty cell.
    EXPECT_FALSE(mGrid.PutGoods(0));
    ASSERT_TRUE(mGrid.PutGoods(84));
    EXPECT_EQ(Cell(0).fadeRate, 1.0f);
    EXPECT_TRUE(mGrid.HasGoods(84)) << "an arriving cell counts";
    // Arrival starts at 0 and rises at fadeRate 1 per second: 0.3 after one 0.3 s step, then
    // capped at kFullValue by the second.
    mGrid.Update(0.3f);
    EXPECT_FLOAT_EQ(Cell(0).animation, 0.3f);
    mGrid.Update(0.3f);
    EXPECT_EQ(Cell(0).animation, StoreCellManager::kFullValue);
    EXPECT_TRUE(Cell(0).IsSettled());
    // Picking starts the leaving animation: HasGoods stops seeing the cell at once, but its goods
    // are cleared only after the 0.6 s update.
    ASSERT_TRUE(mGrid.PickItemAnimatedById(84));
    EXPECT_EQ(Cell(0).goods, 84) << "the goods stay until the animation ends";
    EXPECT_FALSE(mGrid.HasGoods(84));
    EXPECT_FALSE(mGrid.PickItemAnimatedById(84)) << "a leaving cell is not taken twice";
    mGrid.Update(0.6f);
    EXPECT_EQ(Cell(0).goods, 0);
    EXPECT_TRUE(Cell(0).IsSettled());
}

TEST_F(StoreCellManagerTest, AnArrivingCellTakenTurnsRoundFromWhereItIs)
{
    mGrid.PutGoods(85);
    mGrid.Update(0.2f);
    // A cell taken while arriving keeps its animation of 0.2 and flips fadeRate to -1, so it
    // leaves from there instead of from full.
    ASSERT_TRUE(mGrid.PickItemAnimatedByNum(0));
    EXPECT_FLOAT_EQ(Cell(0).animation, 0.2f);
    EXPECT_EQ(Cell(0).fadeRate, -1.0f);
    mGrid.PutGoodsInstant(86);
    ASSERT_TRUE(mGrid.PickItemAnimatedByNum(1));
    EXPECT_EQ(Cell(1).animation, StoreCellManager::kFullValue) << "a settled cell starts from full";
}

TEST_F(StoreCellManagerTest, ALeavingCellIsNotFreeUntilItEmpties)
{
    // With only cell 0 open, a leaving cell still counts as taken until an update empties it.
    OpenOnly(1);
    mGrid.PutGoodsInstant(84);
    EXPECT_TRUE(mGrid.IsFull());
    mGrid.PickItemAnimatedById(84);
    EXPECT_FALSE(mGrid.PutGoods(85)) << "the only empty-to-be cell is still leaving";
    EXPECT_TRUE(mGrid.IsFull());
    mGrid.Update(1.0f);
    EXPECT_TRUE(mGrid.PutGoods(85));
}

TEST_F(StoreCellManagerTest, LockedCellsCountForGoodsButNotForRoomOrEmptiness)
{
    OpenOnly(2);
    // Goods in locked cell 5 show in HasGoods and GetGoodsCounts, but IsEmpty stays true and
    // StealItem refuses.
    Cell(5).goods = 87; // a locked cell with goods, as a downgraded owner leaves it
    EXPECT_TRUE(mGrid.IsEmpty());
    EXPECT_TRUE(mGrid.HasGoods(87));
    EXPECT_EQ(mGrid.GetGoodsCounts(), (std::map<std::uint8_t, std::uint32_t>{{87, 1}}));
    Korrin::Vector2 at;
    EXPECT_FALSE(mGrid.StealItem(at)) << "nothing to steal while only locked cells hold goods";
    mGrid.PutGoodsInstant(84);
    // The two goods fill open cells 0 and 1, so the grid becomes full.
    mGrid.PutGoods(84);
    EXPECT_TRUE(mGrid.IsFull());
    EXPECT_FALSE(mGrid.IsEmpty());
    EXPECT_EQ(mGrid.GetGoodsCounts(), (std::map<std::uint8_t, std::uint32_t>{{84, 2}, {87, 1}}));
}

TEST_F(StoreCellManagerTest, TheThiefStealsARandomKeptCellLockedOnesIncluded)
{
    OpenOnly(1);
    Cell(0).goods = 84;
    Cell(0).x = 10.0f;
    Cell(0).y = 20.0f;
    Cell(7).goods = 88;
    Cell(7).x = 70.0f;
    // The candidates are cells 0 and 7; the seeded generator picks by its next number modulo 2.
    Korrin::SeedRand(1);
    const int next = Korrin::Rand();
    Korrin::SeedRand(1);
    Korrin::Vector2 at;
    ASSERT_TRUE(mGrid.StealItem(at));
    // The candidates are taken in cell order, so an even number picks cell 0 and an odd one picks
    // cell 7; `at` receives the stolen cell's x of 10 or 70.
    const std::size_t stolen = next % 2 == 0 ? 0 : 7;
    EXPECT_EQ(Cell(stolen).goods, 0);
    EXPECT_EQ(at.x, stolen == 0 ? 10.0f : 70.0f);
    EXPECT_NE(Cell(7 - stolen).goods, 0);
}

TEST_F(StoreCellManagerTest, TakingAtOnceAndOutOfRangeNumbers)
{
    mGrid.PutGoods(84);
    Cell(0).buyer = 3;
    // Id 0 and an id that no cell holds both fail; 84 is taken even while still arriving, and its
    // buyer is cleared with it.
    EXPECT_FALSE(mGrid.TakeGoodsInstant(0));
    EXPECT_FALSE(mGrid.TakeGoodsInstant(85));
    ASSERT_TRUE(mGrid.TakeGoodsInstant(84)) << "an arriving cell is taken at once";
    EXPECT_EQ(Cell(0).goods, 0);
    EXPECT_EQ(Cell(0).buyer, 0);
    // Index 12 equals the cell count, so it is out of range and is logged instead of read.
    EXPECT_FALSE(mGrid.PickItemAnimatedByNum(12));
    // The check matches the exact logged text.
    EXPECT_NE(mLog.Text().find("Выход за предела массива 12>=12"), std::string::npos);
    EXPECT_FALSE(mGrid.PickItemAnimatedByNum(0)) << "an empty cell";
    EXPECT_FALSE(mGrid.PickItemAnimatedById(0));
}

// 252 bytes are a 12-byte header (width, height, count) plus twelve cells of 20 bytes each. The
// header and cell layout match the offsets patched in the next test.
TEST_F(StoreCellManagerTest, TheSaveBlockRoundTripsAndIs252BytesForTwelveCells)
{
    // A half-done arrival, a locked flag, a buyer and a fractional x make the round trip carry
    // values other than defaults.
    mGrid.PutGoods(84);
    mGrid.Update(0.25f);
    Cell(3).unlocked = 0;
    Cell(1).buyer = 140;
    Cell(2).x = 12.5f;
    Korrin::BinaryWriter out;
    mGrid.Save(out);
    ASSERT_EQ(out.Bytes().size(), 252u);

    StoreCellManager copy{3, 4};
    Korrin::BinaryReader in(out.Bytes());
    copy.Load(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    Korrin::BinaryWriter again;
    copy.Save(again);
    // Saving the loaded copy must reproduce the first save byte for byte.
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST_F(StoreCellManagerTest, HostileBlocksAreRefusedAndLeaveTheCells)
{
    mGrid.PutGoodsInstant(84);
    Korrin::BinaryWriter good;
    mGrid.Save(good);
    const std::vector<std::uint8_t> bytes = good.Bytes();
    struct Case
    {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> patch;
    };
    // Each case overwrites one field of a valid block: the header's width, height and count at 0,
    // 4 and 8, or fields of the first cell, which starts at 12.
    const Case cases[] = {
        {"width differs from the grid", 0, {4, 0, 0, 0}},
        {"height differs from the grid", 4, {5, 0, 0, 0}},
        {"count differs from width x height", 8, {11, 0, 0, 0}},
        {"huge count", 8, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"unlocked flag of 2", 12 + 7, {2}},
        {"animation value NaN", 12 + 3, {0x00, 0x00, 0xC0, 0x7F}},
        {"x infinite", 12 + 8, {0x00, 0x00, 0x80, 0x7F}},
    };
    for (const Case& test : cases)
    {
        std::vector<std::uint8_t> hostile = bytes;
        // The offset is cast to a signed type for the iterator arithmetic.
        std::copy(test.patch.begin(), test.patch.end(), hostile.begin() + static_cast<long>(test.offset));
        StoreCellManager grid{3, 4};
        // Goods 99 put in before Load show that a refused block leaves the existing cells
        // untouched.
        grid.PutGoodsInstant(99);
        Korrin::BinaryReader in(hostile);
        grid.Load(in);
        EXPECT_FALSE(in.Ok()) << test.name;
        EXPECT_EQ(grid.GetCells().size(), 12u) << test.name;
        EXPECT_EQ(grid.GetCells()[0].goods, 99) << test.name;
    }
    // A block one byte short must also fail the reader.
    std::vector<std::uint8_t> shortBlock(bytes.begin(), bytes.end() - 1);
    Korrin::BinaryReader in(shortBlock);
    StoreCellManager grid{3, 4};
    grid.Load(in);
    EXPECT_FALSE(in.Ok()) << "truncated";
}
