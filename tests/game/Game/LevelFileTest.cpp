/*
 * Tests that LevelFile::Parse reads each field of level bytes built by LevelFileBuilder, and that
 * Write gives those bytes back. They also check that parsing drops thieves off the 16 by 26 field,
 * buyers of unknown kind, nameless scenery records and records past a bound of 1024, and that a
 * file too short for its grids is refused. Each test parses under a file name that its log lines
 * cite, then checks the fields read and the text the fixture captured.
 */
#include "game/Game/LevelFile.h"

#include "tests/engine/LogCapture.h"
#include "tests/game/LevelFileBuilder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using TestSupport::LevelFileBuilder;

namespace
{

// Captures the log for the whole test, so tests can search the lines Parse writes.
class LevelFileTest : public testing::Test
{
protected:
    TestSupport::LogCapture mLog;
};

// Offsets of the fixed head, as every level file has them.
constexpr std::size_t kMoneyOffset = 5;
// The money's low byte lies at kMoneyOffset (1234 & 0xFF is checked there), so it is stored least
// significant byte first.
constexpr std::size_t kGoalsOffset = 9;
constexpr std::size_t kThiefCountOffset = 39;
// One grid: 16 columns by 26 rows of two-byte cells, 832 bytes.
constexpr std::size_t kGridBytes = 16 * 26 * 2;

} // namespace

TEST_F(LevelFileTest, ReadsEveryFieldInItsPlace)
{
    LevelFileBuilder level;
    level.background = 2;
    level.gold[0] = 4;
    level.gold[1] = 30;
    level.silver[0] = 7;
    level.silver[1] = 5;
    level.money = 1234;
    level.goals = {{1, 10}, {0, 99}, {20, 500}};
    level.thieves = {{1, 30, 3, 14}};
    level.goods = {1, 0, 5};
    level.buyers = {1, 0, 14, 2, 2, 2, 2, 2, 2, 2};
    level.decorations[1][LevelFileBuilder::Index(4, 25)] = 17;
    level.Tile(15, 25, 66);
    // Every ignored cell is all ones, and the fields read after it must still come out as written.
    level.ignored.fill(0xFFFF);
    level.Object(0, 0, 10);
    level.scenery = {{"Flag", 100.0f, 228.0f, 1, -2}};
    const std::vector<std::uint8_t> bytes = level.Bytes();
    ASSERT_EQ(bytes[kMoneyOffset], 1234 & 0xFF);
    ASSERT_EQ(bytes[kGoalsOffset], 1);
    ASSERT_EQ(bytes[kThiefCountOffset], 1);

    LevelFile file;
    ASSERT_TRUE(file.Parse(bytes, "lev01.lev"));
    EXPECT_EQ(file.backgroundType, 2);
    EXPECT_EQ(file.goldMinutes, 4);
    EXPECT_EQ(file.goldSeconds, 30);
    EXPECT_EQ(file.silverMinutes, 7);
    EXPECT_EQ(file.silverSeconds, 5);
    EXPECT_EQ(file.money, 1234);
    EXPECT_EQ(file.goals[0].code, 1);
    EXPECT_EQ(file.goals[0].target, 10u);
    EXPECT_EQ(file.goals[1].code, 0);
    EXPECT_EQ(file.goals[2].target, 500u);
    ASSERT_EQ(file.thieves.size(), 1u);
    EXPECT_EQ(file.thieves[0].minutes, 1);
    EXPECT_EQ(file.thieves[0].J, 14);
    // Goods of code 0 are left out of the list: {1, 0, 5} reads as {1, 5}.
    EXPECT_EQ(file.storeGoods, (std::vector<std::uint8_t>{1, 5}));
    // The count keeps the 10 as written, while the list below holds 9 buyers once the code 0 is
    // dropped.
    EXPECT_EQ(file.buyerCount, 10);
    EXPECT_EQ(file.buyers, (std::vector<std::uint8_t>{1, 14, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(file.decorations[1][LevelFileBuilder::Index(4, 25)], 17);
    EXPECT_EQ(file.tiles[LevelFileBuilder::Index(15, 25)], 66);
    EXPECT_EQ(file.objects[0], 10);
    ASSERT_EQ(file.scenery.size(), 1u);
    EXPECT_EQ(file.scenery[0].table, "Flag");
    EXPECT_EQ(file.scenery[0].y, 228.0f);
    EXPECT_EQ(file.scenery[0].kind, 1);
    EXPECT_EQ(file.scenery[0].drawOrder, -2);
}

TEST_F(LevelFileTest, WritesASampleLevelByteForByte)
{
    std::ifstream in(std::filesystem::path(WF_FIXTURES_DIR) / "level" / "lev01.lev", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // More than six grids, so the sample holds its grids and scenery past them.
    ASSERT_GT(bytes.size(), 6 * kGridBytes);

    LevelFile file;
    ASSERT_TRUE(file.Parse(bytes, "lev01.lev"));
    ASSERT_FALSE(file.scenery.empty());
    // Writing the parsed file gives back every byte of the sample, so no field is lost between
    // Parse and Write.
    EXPECT_EQ(file.Write(), bytes);
}

TEST_F(LevelFileTest, WritingCutsATableNameToItsFieldWithItsEnd)
{
    LevelFile file;
    // A 70-character name is longer than the 60-byte name field.
    file.scenery = {{std::string(70, 'x'), 1.0f, 2.0f, 3, 4}};
    const std::vector<std::uint8_t> bytes = file.Write();

    LevelFile read;
    ASSERT_TRUE(read.Parse(bytes, "lev01.lev"));
    ASSERT_EQ(read.scenery.size(), 1u);
    // Writing keeps one byte of the field for the name's end, so 59 of the 70 characters come
    // back, and the read finds that end (no "without its end" line).
    EXPECT_EQ(read.scenery[0].table, std::string(59, 'x'));
    EXPECT_EQ(read.scenery[0].drawOrder, 4);
    EXPECT_EQ(mLog.Text().find("without its end"), std::string::npos) << mLog.Text();
}

TEST_F(LevelFileTest, ThievesOffTheFieldAndBuyersOfNoKindAreLeftOut)
{
    LevelFileBuilder level;
    // Only (15, 25) lies inside 16 columns by 26 rows: column 16, row 26 and 255 are all past the
    // field.
    level.thieves = {{0, 10, 16, 3}, {0, 20, 15, 25}, {0, 30, 2, 26}, {0, 40, 255, 255}};
    level.buyers = {0, 15, 138, 255, 1, 14, 3, 3, 3};
    LevelFile file;
    ASSERT_TRUE(file.Parse(level.Bytes(), "lev05.lev"));
    ASSERT_EQ(file.thieves.size(), 1u);
    EXPECT_EQ(file.thieves[0].I, 15);
    EXPECT_EQ(file.thieves[0].J, 25);
    // A code above 14 would make a gardener, a worker or a thief of a buyer.
    EXPECT_EQ(file.buyers, (std::vector<std::uint8_t>{1, 14, 3, 3, 3}));
    // The count stays at the 9 written while the list keeps only codes 1 to 14, dropping 0, 15,
    // 138 and 255.
    EXPECT_EQ(file.buyerCount, 9);
    EXPECT_NE(mLog.Text().find("lev05.lev: thief 0 stands on (16, 3) outside the field"), std::string::npos);
    // Buyers are numbered from 0, so buyer 1 is the one coded 15.
    EXPECT_NE(mLog.Text().find("lev05.lev: buyer 1 has the unknown kind 15"), std::string::npos);
}

TEST_F(LevelFileTest, SceneryIsReadOnlyAsFarAsTheFileHoldsIt)
{
    struct Case
    {
        const char* what;
        std::int32_t count;
        std::size_t written;
        std::size_t expected;
    };
    // A negative count reads nothing, and a count beyond the records written reads only as many as
    // the file holds.
    const Case cases[] = {
        {"count of none", 0, 0, 0},
        {"negative count", -5, 1, 0},
        {"count as written", 2, 2, 2},
        {"count beyond the file", 2000000000, 2, 2},
        {"count of one with more written", 1, 3, 1},
        // Each record is drawn at every frame: past the bound the first are kept.
        {"the most records", 1024, 1024, 1024},
        {"more records than the bound", 50000, 50000, 1024},
    };
    for (const Case& c : cases)
    {
        LevelFileBuilder level;
        level.sceneryCount = c.count;
        for (std::size_t s = 0; s < c.written; ++s)
        {
            level.scenery.push_back({"Flag" + std::to_string(s), 1.0f, 2.0f, 0, 0});
        }
        LevelFile file;
        ASSERT_TRUE(file.Parse(level.Bytes(), "lev.lev")) << c.what;
        EXPECT_EQ(file.scenery.size(), c.expected) << c.what;
    }
    // Only a count above the bound is logged; exactly 1024 writes no line.
    const std::string line = "lev.lev: 50000 scenery records, more than 1024: the rest are left out";
    EXPECT_NE(mLog.Text().find(line), std::string::npos) << mLog.Text();
    EXPECT_EQ(mLog.Text().find("1024 scenery records, more than"), std::string::npos) << mLog.Text();
}

TEST_F(LevelFileTest, ATableNameWithoutItsEndIsCutAtItsField)
{
    LevelFileBuilder level;
    // The first name fills all 60 bytes of its field with no end, yet the next record must still
    // be read at its own place.
    level.scenery = {{std::string(60, 'x'), 5.0f, 6.0f, 0, 3}, {"Next", 7.0f, 8.0f, 1, 4}};
    LevelFile file;
    ASSERT_TRUE(file.Parse(level.Bytes(), "lev.lev"));
    ASSERT_EQ(file.scenery.size(), 2u);
    EXPECT_EQ(file.scenery[0].table, std::string(60, 'x'));
    EXPECT_EQ(file.scenery[0].x, 5.0f);
    EXPECT_EQ(file.scenery[0].drawOrder, 3);
    EXPECT_EQ(file.scenery[1].table, "Next");
    EXPECT_EQ(file.scenery[1].kind, 1);
}

// No scenery script holds a table without a name: such a record is the level's own fault, left out with
// a log line rather than blamed on the scenery script.
TEST_F(LevelFileTest, ASceneryRecordWithoutATableNameIsLeftOut)
{
    LevelFileBuilder level;
    level.scenery = {{"Flag", 1.0f, 2.0f, 0, 0}, {"", 3.0f, 4.0f, 1, 1}, {"Mill", 5.0f, 6.0f, 0, 2}};
    LevelFile file;
    ASSERT_TRUE(file.Parse(level.Bytes(), "lev09.lev"));
    ASSERT_EQ(file.scenery.size(), 2u);
    EXPECT_EQ(file.scenery[0].table, "Flag");
    EXPECT_EQ(file.scenery[1].table, "Mill");
    EXPECT_NE(mLog.Text().find("lev09.lev: scenery record 1 names no table and is left out"),
              std::string::npos)
        << mLog.Text();
}

TEST_F(LevelFileTest, AFileTooShortForItsGridsIsRefusedAtEveryLength)
{
    LevelFileBuilder level;
    level.thieves = {{1, 2, 3, 4}};
    level.goods = {1, 2};
    level.scenery = {{"Flag", 1.0f, 2.0f, 0, 0}};
    const std::vector<std::uint8_t> bytes = level.Bytes();
    // One scenery record: a 60-byte name, two 4-byte coordinates, a 1-byte kind and a 4-byte draw
    // order, 73 bytes.
    const std::size_t scenery = 60 + 4 + 4 + 1 + 4;
    // The 4 bytes before the single record hold the scenery count.
    const std::size_t gridsEnd = bytes.size() - scenery - 4;
    for (std::size_t length = 0; length <= bytes.size(); ++length)
    {
        LevelFile file;
        // Every length from empty to whole is tried: Parse succeeds only once the grids are
        // complete, and finds the scenery only in the whole file.
        const bool read = file.Parse(std::span(bytes.data(), length), "cut.lev");
        EXPECT_EQ(read, length >= gridsEnd) << "length " << length;
        if (read)
        {
            EXPECT_EQ(file.scenery.size(), length == bytes.size() ? 1u : 0u) << "length " << length;
        }
    }
    // 40 + 4 + 1 + 2 + 1 + 9 + 6 × 832 = 5049 bytes up to the end of the grids.
    EXPECT_EQ(gridsEnd, 40u + 4u + 1u + 2u + 1u + 9u + 6u * kGridBytes);
}
