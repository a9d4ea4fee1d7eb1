/*
 * Tests loading correction entries from a named Lua table. Each entry pairs an animation name with
 * a data list of elements keyed by a goods frame id, and Find looks an element up by name and id.
 * The fixture writes the text to list.lua in a temporary folder and loads it. The tests check
 * which elements are kept, how ids are converted and clamped, and what is logged.
 */
#include "game/Entity/CorrectionTable.h"

#include "engine/File/FileSysManager.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>

namespace
{

class CorrectionTableTest : public testing::Test
{
protected:
    // Each call overwrites list.lua and loads into the same member, so a test calls it once.
    CorrectionTable& Load(const std::string& text)
    {
        mFolder.Write("list.lua", text);
        mTable.Load("list.lua", "ObjList");
        return mTable;
    }

    TestSupport::LogCapture mLog;
    TestSupport::TempFolder mFolder{"corrections"};
    // Built from mFolder's path, which works only because mFolder is declared, and so built,
    // before it.
    Korrin::FileSysManager mFiles{mFolder.Path()};
    CorrectionTable mTable;
};

} // namespace

TEST_F(CorrectionTableTest, EntriesAreFoundByAnimationNameAndGoodsFrame)
{
    const CorrectionTable& table = Load(R"(ObjList = {
        { name = "run1", data = { { id = 3.7, angle = 0.5, sX = 2, sY = "3", pX = -4, pY = 5 },
                                  { id = 3, sX = 9 },
                                  { id = 5, sY = 1 },
                                  { angle = 1 },
                                  "not a table" } },
        { name = "run1", data = { { id = 8, sX = 1, sY = 1 } } },
        { name = "stand1" },
        { name = 12, data = { { id = 1, sX = 1 } } },
        { data = { { id = 1, sX = 1 } } },
    })");
    // Only the first "run1" entry counts, and within it only the first element for id 3, which 3.7
    // becomes. The later id 3 with sX 9, the element without an id and the string element are all
    // dropped.
    const Correction* c = table.Find("run1", 3);
    ASSERT_NE(c, nullptr) << "id 3.7 is stored under 3";
    EXPECT_FLOAT_EQ(c->angle, 0.5f);
    EXPECT_FLOAT_EQ(c->sX, 2.0f) << "the first element of an id stays";
    EXPECT_FLOAT_EQ(c->sY, 3.0f) << "a string that reads as a number counts";
    EXPECT_FLOAT_EQ(c->pX, -4.0f);
    EXPECT_FLOAT_EQ(c->pY, 5.0f);
    ASSERT_NE(table.Find("run1", 5), nullptr);
    EXPECT_EQ(table.Find("run1", 5)->sX, 0.0f)
        << "a missing sX makes the goods vanish: the data must give it";
    EXPECT_EQ(table.Find("run1", 8), nullptr) << "a second entry of a name is ignored";
    EXPECT_EQ(table.Find("run1", 4), nullptr);
    EXPECT_EQ(table.Find("stand1", 1), nullptr) << "a name without data has no corrections";
    EXPECT_EQ(table.Find("Run1", 3), nullptr) << "names are case-sensitive";
    EXPECT_EQ(table.Find("12", 1), nullptr) << "a name must be a string";
}

TEST_F(CorrectionTableTest, IdsOutsideTheFrameNumbersAreClampedAndAMissingOneIsLogged)
{
    const CorrectionTable& table = Load(R"(ObjList = {
        { name = "run1", data = { { id = -1000000, sX = 2 }, { id = 2147483648, sX = 3 }, { sX = 4 },
                                  { id = 65535, sX = 5 } } },
    })");
    // −1000000 clamps to 0 and 2147483648 to 65535, each with a log line. The fourth element's id
    // 65535 then repeats the clamped one and is dropped without a message.
    ASSERT_NE(table.Find("run1", 0), nullptr);
    EXPECT_FLOAT_EQ(table.Find("run1", 0)->sX, 2.0f);
    ASSERT_NE(table.Find("run1", 65535), nullptr);
    EXPECT_FLOAT_EQ(table.Find("run1", 65535)->sX, 3.0f) << "the clamped id came first";
    EXPECT_EQ(table.Find("run1", 2147483648u), nullptr);
    const std::string log = mLog.Text();
    EXPECT_NE(
        log.find("list.lua: ObjList[1].data[1].id is the number -1000000, out of range 0 to 65535: 0 used"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("ObjList[1].data[2].id is the number 2147483648, out of range 0 to 65535: 65535 used"),
              std::string::npos);
    EXPECT_NE(log.find("list.lua: ObjList[1].data[3] has no \"id\" and is left out"), std::string::npos);
    EXPECT_EQ(log.find("data[4]"), std::string::npos);
}

TEST_F(CorrectionTableTest, WhatIsNotATableLoadsNothing)
{
    struct Case
    {
        const char* text;
    } cases[] = {{"ObjList = 5"}, {"Other = {}"}, {"ObjList = { 'a', 7 }"}};
    // Each case uses a fresh table: a non-table value, a missing global and a list of non-tables
    // all leave it empty.
    for (const Case& c : cases)
    {
        CorrectionTable table;
        mFolder.Write("list.lua", c.text);
        table.Load("list.lua", "ObjList");
        EXPECT_TRUE(table.IsEmpty()) << c.text;
    }
    CorrectionTable unnamed;
    // An empty file name logs a load error and loads nothing.
    unnamed.Load("", "ObjList");
    EXPECT_TRUE(unnamed.IsEmpty());
    EXPECT_NE(mLog.Text().find("Error loading file! file - "), std::string::npos);
}
