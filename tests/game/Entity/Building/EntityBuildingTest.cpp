/*
 * Tests a building entity read from a kind description written into a temporary folder: its
 * description values, where Reset puts its click rectangle and bar, its order queue, timed runs,
 * door and worker timers, its working animation frame and its saved record. The fixture writes the
 * description files before each test. Juicer loads, places, sides and resets a building in that
 * order, so the rectangle tests see both placement and side. SecondsUntil drives Update in fixed
 * 1/60 s frames so timings repeat exactly, and Record saves a building to bytes for the round-trip
 * and refusal tests.
 */
#include "game/Entity/Building/EntityBuilding.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/FileSysManager.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/TempFolder.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// A kind's description files without pictures: empty meshes and the ".lua" that a test writes.
class EntityBuildingTest : public testing::Test
{
protected:
    // Writes an empty mesh description for the "_up" name and for levels 1 to 3, plus the kind's
    // Lua file with click offsets, back counts for levels 2 and 3 and door offsets for levels 1
    // and 2; level 1's back count and level 3's door table are absent, so the first test sees what
    // a missing key gives.
    EntityBuildingTest()
    {
        for (const char* mesh : {"Kind_up", "Kind1", "Kind2", "Kind3"})
        {
            mFolder.Write(std::string(mesh) + ".building", "MeshList = {}\nImageList = {}\n");
        }
        mFolder.Write("Kind.lua", "OffHRect = { 10, 20, 30, 40 }\nBackIndex2 = 3.9\nBackIndex3 = -7\n"
                                  "DoorOff1 = { 1, 2, 3, 4, 5 }\nDoorOff2 = { 1, 2 }\n");
        // A starting balance for tests that charge orders; the order test raises it further.
        mTask.money = 1000;
    }

    // A juicer read from the test's description and placed on cell (i, j) with the side given.
    std::unique_ptr<EntityBuilding> Juicer(std::int32_t i, std::int32_t j, std::uint8_t side)
    {
        auto building = std::make_unique<EntityBuilding>(30);
        building->Load("Kind");
        building->Place(i, j);
        building->SetSide(side);
        // Reset comes last because it derives the click rectangle and the bar from the loaded
        // offsets, the cell and the side, as the rectangle test checks.
        building->Reset();
        return building;
    }

    // Runs the building's updates in frames of 1/60 s until the condition holds; the seconds it took.
    template <typename Condition>
    static float SecondsUntil(EntityBuilding& building, Condition done, float limit = 60.0f)
    {
        constexpr float dt = 1.0f / 60.0f;
        float seconds = 0.0f;
        // Stops at the limit even if the condition never holds, so a run that never ends fails on
        // its seconds instead of hanging the test.
        while (!done() && seconds < limit)
        {
            building.Update(dt);
            seconds += dt;
        }
        return seconds;
    }

    // Saves into a fresh writer and returns its bytes, used both for the record under test and for
    // the comparison after reading it back.
    static std::vector<std::uint8_t> Record(EntityBuilding& building)
    {
        Korrin::BinaryWriter out;
        building.Save(out);
        return out.Bytes();
    }

    TestSupport::LogCapture mLog;
    TestSupport::TempFolder mFolder{"building-kind"};
    // Built from mFolder.Path(), which works because members are built in declaration order and
    // mFolder comes first; mLog comes before both, so it is already capturing when they are built.
    Korrin::FileSysManager mFiles{mFolder.Path()};
    TableCost mTable;
    LevelTaskInfo mTask;
};

} // namespace

TEST_F(EntityBuildingTest, TheDescriptionGivesTheClickOffsetsBackCountsAndDoorOffsets)
{
    auto juicer = Juicer(5, 10, 0);
    EXPECT_EQ(juicer->GetHitOffsets(), (std::array<float, 4>{10.0f, 20.0f, 30.0f, 40.0f}));
    const auto& levels = juicer->GetLevelRecords();
    ASSERT_EQ(levels.size(), 3u);
    // BackIndex1 is absent, so level 1 gets 0; level 2's 3.9 is truncated and level 3's -7 is
    // clamped into 0 to 255 with a log line.
    EXPECT_EQ(levels[0].backCount, 0);
    EXPECT_EQ(levels[1].backCount, 3) << "3.9 is cut to 3";
    EXPECT_EQ(levels[2].backCount, 0) << "a count below 0 takes 0";
    EXPECT_NE(mLog.Text().find("kind.lua: BackIndex3 is the number -7, out of range 0 to 255: 0 used"),
              std::string::npos)
        << mLog.Text();
    EXPECT_EQ(levels[0].doorOffsets, (std::vector<float>{1, 2, 3, 4, 5}));
    // DoorOff2 gives two values where five are read: the whole table becomes zeros and an error
    // names the key, instead of the first two values being kept.
    EXPECT_EQ(levels[1].doorOffsets, (std::vector<float>(5, 0.0f))) << "a short table leaves zeros";
    EXPECT_NE(mLog.Text().find("Error KindDoorOff2"), std::string::npos);
    EXPECT_TRUE(levels[2].doorOffsets.empty()) << "no table, no offsets";
    // The third level's mesh description lists no parts, so its door part is 0.
    EXPECT_EQ(levels[2].doorPart, 0) << "past the end of a mesh without parts";
}

TEST_F(EntityBuildingTest, ResetPlacesTheClickRectangleAndTheBarOnEitherSide)
{
    struct Case
    {
        std::int32_t i;
        std::uint8_t side;
        std::uint8_t placedSide;
        Korrin::Rect click;
        float barX;
    };
    // Cell (8, 11) has its corner at (512, 304); (9, 11) at (576, 304); (0, 11) at (0, 304).
    const Case cases[] = {
        {8, 0, 0, {502.0f, 284.0f, 542.0f, 344.0f}, 502.0f},
        {8, 1, 1, {354.0f, 284.0f, 394.0f, 344.0f}, 354.0f},
        {8, Entity::kNoSide, 0, {502.0f, 284.0f, 542.0f, 344.0f}, 502.0f},
        {9, Entity::kNoSide, 1, {418.0f, 284.0f, 458.0f, 344.0f}, 418.0f},
        {0, 0, 0, {-10.0f, 284.0f, 30.0f, 344.0f}, 10.0f}, // a bar left of the screen starts at 10
    };
    // Worked case for side 0 on column 8: left 512 − 10 = 502, top 304 − 20 = 284, right 512 + 30
    // = 542, bottom 304 + 40 = 344; kNoSide takes side 0 on column 8 and side 1 on column 9, on
    // either side of x 512.
    for (const Case& test : cases)
    {
        auto juicer = Juicer(test.i, 11, test.side);
        EXPECT_EQ(juicer->GetSide(), test.placedSide) << test.i;
        EXPECT_EQ(juicer->GetRect(), test.click) << test.i << " side " << int(test.side);
        // The bar starts at the rectangle's left edge unless that edge is off screen: column 0
        // gives left −10 but bar 10.
        EXPECT_FLOAT_EQ(juicer->GetBarX(), test.barX) << test.i;
        // The bar's height is the same 204 for every column and side tested.
        EXPECT_FLOAT_EQ(juicer->GetBarY(), 304.0f - 10.0f - 90.0f) << "half the height and 90 above";
    }
}

TEST_F(EntityBuildingTest, TheTaskLimitFollowsTheLevel)
{
    // The three cases fit a limit of 1 + 2 × level.
    const std::pair<std::uint16_t, std::uint8_t> cases[] = {{0, 1}, {1, 3}, {2, 5}};
    for (const auto& [level, limit] : cases)
    {
        EntityBuilding juicer(30);
        juicer.SetUpgradeLevel(level);
        juicer.Reset();
        EXPECT_EQ(juicer.GetTaskLimit(), limit) << level;
    }
}

TEST_F(EntityBuildingTest, TheKindTablesAnswerForEveryCode)
{
    EXPECT_EQ(EntityBuilding::GetBuildingName(66), "FriedPotatoes");
    EXPECT_STREQ(BuildingKind::Find(66)->stem, "FriedPotatoesB") << "its files have their own stem";
    EXPECT_EQ(EntityBuilding::GetBuildingName(1), "Rope");
    // An unknown code returns a fixed message string and logs it, instead of failing.
    EXPECT_EQ(EntityBuilding::GetBuildingName(27), "Name not found ! (EntitiBuilding)");
    EXPECT_NE(mLog.Text().find("Name not found ! (EntitiBuilding)"), std::string::npos);
    EntityBuilding mill(26);
    EXPECT_EQ(mill.GetProductGoods(2), 100);
    EXPECT_EQ(mill.GetDescriptionNumber(1), 17);
    struct Offset
    {
        std::uint16_t level;
        std::uint8_t side;
        float x;
    };
    EntityBuilding oil(50);
    for (const Offset& test : {Offset{1, 0, -154.0f}, {2, 0, -164.0f}, {1, 1, -134.0f}, {2, 1, -129.0f}})
    {
        oil.SetUpgradeLevel(test.level);
        oil.SetSide(test.side);
        EXPECT_FLOAT_EQ(oil.GetOffseForUpgradePS().x, test.x) << test.level << " " << int(test.side);
    }
    // Level 0 has no upgrade-effect offset: the result is 0 and an error is logged. At levels 1
    // and 2 the offset depends on both the level and the side.
    oil.SetUpgradeLevel(0);
    EXPECT_FLOAT_EQ(oil.GetOffseForUpgradePS().x, 0.0f);
    EXPECT_NE(mLog.Text().find("! Error in EntityBuilding::GetOffseForUpgradePS()"), std::string::npos);
}

TEST_F(EntityBuildingTest, TakingAnOrdersInputsStartsItsRunAndACancelStartsNone)
{
    struct Case
    {
        std::uint8_t goods;
        std::int32_t runs;
    };
    // Orders of the second and third button of a block give one and two more units; 113, 114 and 118
    // lie in no block.
    const Case cases[] = {{89, 0}, {90, 1}, {91, 2}, {115, 0}, {124, 2}, {113, -1}, {114, -1}, {118, -1}};
    // Each order is taken and at once fetched with RemoveTask(0, false). The runs left afterwards
    // are the order's extra units: 89 gives none, 90 one and 91 two, while goods outside any block
    // start no run.
    for (const Case& test : cases)
    {
        EntityBuilding juicer(30);
        juicer.SetUpgradeLevel(2);
        // Raised in every case so no order is refused for money; each case builds a fresh
        // building.
        mTask.money = 100000;
        ASSERT_TRUE(juicer.AddTask(test.goods)) << int(test.goods);
        EXPECT_TRUE(juicer.RemoveTask(0, false));
        EXPECT_EQ(juicer.GetRunsLeft(), test.runs) << int(test.goods);
    }
    EntityBuilding juicer(30);
    const std::int32_t before = mTask.money;
    ASSERT_TRUE(juicer.AddTask(91));
    // Cancelling drops the order without starting a run and refunds its price, so money ends where
    // it began.
    EXPECT_TRUE(juicer.RemoveTask(0, true));
    EXPECT_EQ(juicer.GetRunsLeft(), EntityBuilding::kNoRun);
    EXPECT_EQ(mTask.money, before) << "the cancelled order is refunded";
}

TEST_F(EntityBuildingTest, OneOrderOfThreeUnitsRunsThreeTimesThenWindsDown)
{
    EntityBuilding juicer(30);
    juicer.SetUpgradeLevel(2);
    ASSERT_TRUE(juicer.AddTask(91));
    juicer.RemoveTask(0, false);
    EXPECT_EQ(juicer.GetTaskCount(), 0u) << "one fetch empties the queue";
    // FinishRun is called directly here instead of through Update, so the rate and progress are
    // set by hand first.
    juicer.SetWorkProgress(1.0f);
    juicer.SetWorkRate(1.0f);
    for (std::int32_t left : {1, 0})
    {
        // Each finish uses one of the order's two extra units; the third finds none, sets kNoRun
        // and turns the rate to −1.
        juicer.FinishRun();
        EXPECT_EQ(juicer.GetRunsLeft(), left);
        EXPECT_FLOAT_EQ(juicer.GetWorkRate(), 1.0f) << "the bar stays while units are left";
    }
    juicer.FinishRun();
    EXPECT_EQ(juicer.GetRunsLeft(), EntityBuilding::kNoRun);
    EXPECT_FLOAT_EQ(juicer.GetWorkRate(), -1.0f);
}

TEST_F(EntityBuildingTest, ARunTakesItsFadeAndTheWorkOfItsLevel)
{
    // Run length falls with the level: 26 s, 13.5 s and 7.25 s; two frames of slack allow for
    // SecondsUntil counting whole 1/60 s frames.
    const std::pair<std::uint16_t, float> cases[] = {{0, 26.0f}, {1, 13.5f}, {2, 7.25f}};
    for (const auto& [level, seconds] : cases)
    {
        EntityBuilding juicer(30);
        juicer.SetUpgradeLevel(level);
        juicer.SetRunsLeft(0);
        juicer.SetRemainingWork(EntityBuilding::kFullWork);
        juicer.SetWorkRate(1.0f);
        const float took = SecondsUntil(juicer, [&] { return juicer.GetRemainingWork() == 0.0f; });
        EXPECT_NEAR(took, seconds, 2.0f / 60.0f) << level;
        // When the remaining work reaches 0, the progress is exactly 1.
        EXPECT_FLOAT_EQ(juicer.GetWorkProgress(), 1.0f);
    }
}

TEST_F(EntityBuildingTest, TheDoorCountsAsOpenOnlyOnceFullyOpen)
{
    EntityBuilding juicer(30);
    juicer.SetDoorRate(EntityBuilding::kDoorRate);
    // At kDoorRate a quarter second reaches frame 2, and the next 0.2499 s leaves the frame just
    // under 4, so the door still counts as closed.
    juicer.Update(0.25f);
    EXPECT_FLOAT_EQ(juicer.GetDoorFrame(), 2.0f);
    EXPECT_FALSE(juicer.IsDoorOpen());
    juicer.Update(0.2499f);
    EXPECT_FALSE(juicer.IsDoorOpen()) << juicer.GetDoorFrame();
    // A further 0.1 s would pass 4, so the frame is clamped to exactly 4.0, which IsDoorOpen
    // requires.
    juicer.Update(0.1f);
    EXPECT_EQ(juicer.GetDoorFrame(), 4.0f) << "the clamp reaches 4 exactly";
    EXPECT_TRUE(juicer.IsDoorOpen());
}

TEST_F(EntityBuildingTest, APlanningStepRunsOnlyPastThreeTenthsOfASecond)
{
    EntityBuilding juicer(30);
    // The timer adds each step's time, and only once the sum passes 0.3 s does the planning step
    // run and reset it to 0: 0.15 + 0.15 is not enough, but 0.001 more is.
    juicer.WorkerStep(0.15f);
    juicer.WorkerStep(0.15f);
    EXPECT_FLOAT_EQ(juicer.GetWorkerStepTimer(), 0.3f) << "exactly 0.3 is not yet past it";
    juicer.WorkerStep(0.001f);
    EXPECT_FLOAT_EQ(juicer.GetWorkerStepTimer(), 0.0f);
}

TEST_F(EntityBuildingTest, TheWorkingLookShowsFrameZeroWhenItsSpriteHasNoWorkingFrames)
{
    struct Case
    {
        float time;
        std::size_t frames;
        std::uint16_t frame;
    };
    // With 0 or 1 working frames the result is frame 0, and even a huge or NaN time gives a frame
    // inside the sprite's range.
    const Case cases[] = {
        {5.0f, 0, 0},
        {5.0f, 1, 0}, // no division by zero, no wrap
        {0.0f, 2, 1},
        {9.0f, 2, 1},
        {0.0f, 4, 1},
        {1.5f, 4, 2},
        {3.0f, 4, 1},
        {1.0e9f, 4, 2},                                  // a long-running clock stays in range
        {std::numeric_limits<float>::quiet_NaN(), 4, 0}, // and a broken one shows the rest frame
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(EntityBuilding::WorkingFrame(test.time, test.frames), test.frame)
            << test.time << " " << test.frames;
    }
}

TEST_F(EntityBuildingTest, ARecordReadBackGivesTheSameBytesAndTheSameRun)
{
    auto juicer = Juicer(5, 10, 0);
    juicer->SetUpgradeLevel(1);
    juicer->SetRunsLeft(2);
    juicer->SetRemainingWork(EntityBuilding::kFullWork);
    juicer->SetWorkRate(1.0f);
    // Part of a level-1 run is played so the record is taken mid-run, with under 60 work left.
    SecondsUntil(*juicer, [&] { return juicer->GetRemainingWork() < 60.0f; });
    // A door frame between whole values checks that the float is stored as it is.
    juicer->SetDoorFrame(2.5f);
    const std::vector<std::uint8_t> saved = Record(*juicer);
    auto copy = Juicer(5, 10, 0);
    Korrin::BinaryReader in(saved);
    copy->Load(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    // Saving the loaded copy gives the same bytes, so Load reads every field that Save writes, in
    // the same order.
    EXPECT_EQ(Record(*copy), saved);
    EXPECT_EQ(copy->GetRunsLeft(), 2);
    EXPECT_EQ(copy->GetRemainingWork(), juicer->GetRemainingWork());
    EXPECT_EQ(copy->GetDoorFrame(), 2.5f);
    // Both finish the run in the same frame.
    const float left = SecondsUntil(*juicer, [&] { return juicer->GetRemainingWork() == 0.0f; });
    // Both loops add the same 1/60 steps from equal state, so the seconds can be compared exactly.
    EXPECT_EQ(SecondsUntil(*copy, [&] { return copy->GetRemainingWork() == 0.0f; }), left);
}

TEST_F(EntityBuildingTest, HostileRecordsAreRefused)
{
    auto juicer = Juicer(5, 10, 0);
    const std::vector<std::uint8_t> good = Record(*juicer);
    // The entity record takes 11 bytes; then the building's fields from offset 11.
    const std::size_t entityBytes = 11;
    auto withFloat = [&](std::size_t offset, float value)
    {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    auto withInt = [&](std::size_t offset, std::int32_t value)
    {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    std::vector<std::uint8_t> level = good;
    level[7] = 3; // the upgrade level indexes three level records
    std::vector<std::uint8_t> forSale = good;
    // Byte 12 of the building's fields is a flag, and 2 lies outside its values.
    forSale[entityBytes + 12] = 2;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Offsets past the 11 entity bytes: work progress at 0, the flag at 12, the door frame at 13,
    // the sale timer at 26, runs left at 34 and the mesh time at 42.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"level 3", level},
        {"for sale 2", forSale},
        {"work progress not finite", withFloat(entityBytes, nan)},
        {"door frame 4.5", withFloat(entityBytes + 13, 4.5f)},
        {"sale timer 1.5", withFloat(entityBytes + 26, 1.5f)},
        {"runs left 3", withInt(entityBytes + 34, 3)},
        {"runs left -2", withInt(entityBytes + 34, -2)},
        {"mesh time infinite", withFloat(entityBytes + 42, std::numeric_limits<float>::infinity())},
    };
    for (const auto& [name, bytes] : cases)
    {
        auto copy = Juicer(5, 10, 0);
        Korrin::BinaryReader in(bytes);
        copy->Load(in);
        // Each refusal is seen through the reader's failed state.
        EXPECT_FALSE(in.Ok()) << name;
    }
}
