/*
 * Drives a hired gardener through a small test level frame by frame and checks each of his jobs:
 * sowing seed orders on free beds, fetching prepaid pails from the well, watering, harvesting,
 * storing crops, idling with a thought bubble, upgrades, dismissal and the save record. The
 * fixture's Build sets up the level, and RunUntil steps it until a predicate holds or a time limit
 * passes. Most tests chain RunUntil calls whose predicates mark each stage of a job. Record and
 * Reads round-trip the gardener through a binary writer and reader, and the hostile cases patch
 * single fields counted back from the record's end.
 */
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Render/Animation.h"
#include "tests/game/Pers/GardenerLevelFixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{

using TestSupport::GardenerLevelFixture;

// Adds save helpers and a timed walk to the level fixture; every test calls Build before it
// touches the gardener.
class PersRunGardenerTest : public GardenerLevelFixture
{
protected:
    // Serializes the gardener's current state into a fresh byte vector through Save.
    std::vector<std::uint8_t> Record()
    {
        Korrin::BinaryWriter out;
        Gardener().Save(out);
        return out.Bytes();
    }
    // A read counts as good only if the reader reports no error and has consumed every byte, so
    // both a short record and an overlong one fail.
    bool Reads(const std::vector<std::uint8_t>& bytes)
    {
        Korrin::BinaryReader in(bytes);
        Gardener().Load(in);
        return in.Ok() && in.AtEnd();
    }
    // The gardener is walking exactly while his path still holds cells.
    bool Walking() { return !Gardener().GetPath().empty(); }
    // The seconds the gardener takes from the field's left end to the storehouse, measured frame by frame.
    float WalkToStorehouse()
    {
        // Starting at column 1 of the fixture's row, the walk to column 12 has the same length on
        // every call, so two calls can be compared.
        Gardener().SetIJ(1, kRow);
        EXPECT_TRUE(Gardener().GoTo({12, kRow, &Storehouse()}, 0));
        Gardener().SetBusy(true);
        EXPECT_TRUE(Walking());
        float seconds = 0.0f;
        // Each pass steps one frame and adds kFrame, so the result is a frame count times kFrame
        // and is exact to one frame; the 60 s cap ends a walk that never arrives.
        for (; Walking() && seconds < 60.0f; seconds += kFrame)
        {
            Step();
        }
        EXPECT_FALSE(Walking()) << "he never reached the storehouse";
        return seconds;
    }
};

// The whole road of a seed order through the garden's own decisions: sown on the first bed, watered
// from the well's prepaid pail, harvested when ripe and stored in a storehouse box.
TEST_F(PersRunGardenerTest, ACarrotOrderIsSownWateredHarvestedAndStored)
{
    Build();
    ASSERT_TRUE(Garden().AddTask(Plant::kCarrot));
    std::set<std::string> played;
    // Records the animation playing at each predicate check; the comma operator lets every
    // predicate below note the animation and still return its own condition.
    const auto note = [&] { played.insert(Gardener().GetAnimationName()); };
    const Plant& bed = Garden().GetBed(0);

    // Sowing takes the order off the garden's task list, and the bed gets its crop but no fruit
    // until it is watered.
    ASSERT_TRUE(RunUntil([&] { return note(), bed.GetSownMark() == Plant::kCarrot; }, 20.0f));
    EXPECT_EQ(bed.GetCrop(), Plant::kCarrot);
    EXPECT_EQ(Garden().GetTaskCount(), 0u);
    EXPECT_EQ(bed.GetFruitCount(), 0) << "not watered yet";

    // A carried value of 126 is a pail, the one-fruit pail of the table in
    // EachPailGivesItsFruitsAndEmptiesThroughItsCarryFrames.
    ASSERT_TRUE(RunUntil([&] { return note(), Gardener().GetCarriedGoods() == 126; }, 20.0f));
    EXPECT_EQ(Well().GetTaskCount(), 2u) << "one of the three prepaid pails";
    EXPECT_FALSE(Well().IsBusy()) << "the pail is lifted, the winch goes down for the next";
    EXPECT_EQ(Well().GetWinding(), 0.0f);

    // Watering turns the pail into fruit; the pail then empties in hand, and the pouring ends at
    // kFullPour.
    ASSERT_TRUE(RunUntil([&] { return note(), bed.GetFruitCount() == 1; }, 20.0f));
    ASSERT_TRUE(RunUntil([&] { return note(), Gardener().GetCarriedGoods() == 0; }, 10.0f));
    EXPECT_EQ(Gardener().GetPouring(), PersRunGardener::kFullPour);

    // Once ripe, the single fruit is harvested into his hand as the carrot goods value and then
    // carried to the storehouse.
    ASSERT_TRUE(RunUntil([&] { return note(), Gardener().GetCarriedGoods() == Plant::kCarrot; }, 30.0f));
    ASSERT_TRUE(RunUntil([&] { return note(), Storehouse().GetCells().HasGoods(Plant::kCarrot); }, 20.0f));
    EXPECT_EQ(Gardener().GetCarriedGoods(), 0);
    EXPECT_FALSE(bed.HasCrop()) << "a carrot of one fruit is gone once picked";

    // Each named animation must have played at some point; the set counts a name once however
    // often it repeats.
    for (const char* name : {"drip", "getwater", "run1", "setwater1", "carrot01"})
    {
        EXPECT_EQ(played.count(name), 1u) << name;
    }
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
}

TEST_F(PersRunGardenerTest, HisFirstArrivalPlaysTheMagicWithItsSparkleOnce)
{
    Build();
    // Just hired, he walks from the well to his idle place and changes there.
    Gardener().SetFirstVisitPending(true);
    // He is placed one column from the well, so the walk to his idle place is short.
    Gardener().SetIJ(kWellColumn + 1, kRow);
    ASSERT_TRUE(Garden().AddTask(Plant::kCarrot));
    EXPECT_FALSE(Gardener().GetMagic().IsRunning());
    // The arrival plays an animation named "magic" while the magic effect runs, and the effect
    // ends before any work starts.
    ASSERT_TRUE(RunUntil([&] { return Gardener().GetAnimationName() == "magic"; }, 20.0f));
    EXPECT_TRUE(Gardener().GetMagic().IsRunning());
    ASSERT_TRUE(RunUntil([&] { return !Gardener().GetMagic().IsRunning(); }, 20.0f));
    ASSERT_TRUE(RunUntil([&] { return Garden().GetBed(0).GetSownMark() == Plant::kCarrot; }, 20.0f));
    ASSERT_TRUE(RunUntil([&] { return Gardener().GetCarriedGoods() == 126; }, 20.0f));
    EXPECT_FALSE(Gardener().GetMagic().IsRunning()) << "later arrivals change nothing";
}

TEST_F(PersRunGardenerTest, EachPailGivesItsFruitsAndEmptiesThroughItsCarryFrames)
{
    Build();
    // Each case pairs a carried pail value with the fruits it must give and the first carry frame
    // seen while it empties; for example, 127 gives 2 fruits and shows frames 30 to 37.
    const struct
    {
        std::uint8_t water;
        std::uint8_t fruits;
        std::int32_t firstFrame;
    } cases[] = {{126, 1, 21}, {127, 2, 30}, {128, 3, 39}};
    Plant& bed = Garden().GetBed(0);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(static_cast<int>(test.water));
        // Each pass resets the gardener and re-sows bed 0 as carrot, so no case depends on the one
        // before it.
        Gardener().SetActive(true);
        Gardener().SetFirstVisitPending(false);
        bed.SetType(Plant::kCarrot);
        bed.SetSownMark(Plant::kCarrot);
        Gardener().SetCarriedGoods(test.water);
        SendToBed(kLeftBed, 0);
        std::set<std::int32_t> frames;
        ASSERT_TRUE(RunUntil(
            [&]
            {
                // Frames are sampled only while something is carried, so the frame after the pail
                // empties is never counted.
                if (Gardener().GetCarriedGoods() != 0)
                {
                    frames.insert(Gardener().CarryFrame());
                }
                return Gardener().GetCarriedGoods() == 0;
            },
            10.0f));
        EXPECT_EQ(bed.GetFruitCount(), test.fruits);
        std::set<std::int32_t> expected;
        // Every pail shows eight consecutive carry frames from its first, and the first frames 21,
        // 30 and 39 sit nine apart.
        for (std::int32_t frame = test.firstFrame; frame <= test.firstFrame + 7; ++frame)
        {
            expected.insert(frame);
        }
        EXPECT_EQ(frames, expected) << "full to empty";
        // Emptying the bed and moving him back to the idle column gives the next case the same
        // start.
        bed.SetType(Plant::kEmpty);
        Gardener().SetIJ(kIdleColumn, kRow);
    }
}

TEST_F(PersRunGardenerTest, EachHarvestTakesTheFruitRightAfterItsFrame)
{
    Build();
    // Each case names the crop and its fruits, the harvest animation that pair selects, the carry
    // correction it sets and the key frame after which the fruit reaches his hand; for example, a
    // carrot of three fruits plays "carrot03", sets correction 8 and hands the fruit over at key
    // frame 3.
    const struct
    {
        std::uint8_t crop;
        std::uint8_t fruits;
        const char* animation;
        std::uint16_t carryFrame;
        std::uint32_t takenAfter;
    } cases[] = {
        {Plant::kCarrot, 3, "carrot03", 8, 2},        {Plant::kCarrot, 1, "carrot01", 6, 2},
        {Plant::kTomato, 2, "tomato02", 10, 3},       {Plant::kSunflower, 3, "sunflower03", 14, 1},
        {Plant::kSunflower, 2, "sunflower02", 13, 3}, {Plant::kPotatoes, 1, "potatoes01", 15, 3},
        {Plant::kWheat, 3, "wheat03", 20, 3},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.animation);
        GrowRipe(0, test.crop, test.fruits);
        WalkTarget target;
        // The garden must offer a harvest target before he is sent, so a failure here points at
        // GrowRipe rather than at the gardener.
        ASSERT_TRUE(Garden().GetWalkTarget(&target, EntityGarden::kHarvestTarget));
        SendToBed(kLeftBed, 0);
        ASSERT_TRUE(
            RunUntil([&] { return Gardener().GetWorkPhase() == PersRunGardener::kHarvesting; }, 10.0f));
        EXPECT_EQ(Gardener().GetAnimationName(), test.animation);
        EXPECT_EQ(Gardener().GetCarryCorrectionId(), test.carryFrame);
        ASSERT_TRUE(RunUntil([&] { return Gardener().GetCarriedGoods() != 0; }, 10.0f));
        // Goods appear in hand on the key frame right after the listed one, never on it.
        EXPECT_EQ(KeyFrame(), test.takenAfter + 1);
        EXPECT_EQ(Gardener().GetCarriedGoods(), test.crop);
        // One harvest takes exactly one fruit off the bed.
        EXPECT_EQ(Garden().GetBed(0).GetFruitCount(), test.fruits - 1);
        ASSERT_TRUE(RunUntil([&] { return Gardener().GetWorkPhase() == PersRunGardener::kNoWork; }, 10.0f));
        EXPECT_FALSE(Gardener().IsSplitDraw()) << "the crop is out of the ground";

        Gardener().SetActive(true);
        Gardener().SetFirstVisitPending(false);
        Gardener().SetIJ(kIdleColumn, kRow);
        Garden().GetBed(0).SetType(Plant::kEmpty);
    }
}

TEST_F(PersRunGardenerTest, SentToSowItSowsBesideARipeBedAndWithACropInHandItOnlyStands)
{
    Build();
    // Bed 0 holds a ripe carrot while a tomato order waits, so both a harvest and a sowing are on
    // offer.
    GrowRipe(0, Plant::kCarrot, 1);
    ASSERT_TRUE(Garden().AddTask(Plant::kTomato));
    WalkTarget target;
    ASSERT_TRUE(Garden().GetWalkTarget(&target, EntityGarden::kHarvestTarget));
    // Sent to the right bed, he sows: the order goes to bed 1 and leaves the task list at once.
    SendToBed(kRightBed, 1);
    ASSERT_TRUE(RunUntil([&] { return Gardener().GetWorkPhase() != PersRunGardener::kNoWork; }, 10.0f));
    EXPECT_EQ(Gardener().GetWorkPhase(), PersRunGardener::kSowing);
    EXPECT_EQ(Gardener().GetAnimationName(), "drip");
    EXPECT_FALSE(Gardener().GetSowingFlag());
    EXPECT_EQ(Garden().GetBed(1).GetCrop(), Plant::kTomato);
    EXPECT_EQ(Garden().GetTaskCount(), 0u);
    ASSERT_TRUE(RunUntil([&] { return Garden().GetBed(1).GetSownMark() == Plant::kTomato; }, 10.0f));

    ASSERT_TRUE(RunUntil([&] { return !Gardener().IsBusy(); }, 10.0f));
    // With goods already in hand, a send to the ripe bed ends in a plain stand with no harvest.
    Gardener().SetCarriedGoods(Plant::kPotatoes);
    SendToBed(kLeftBed, 0);
    ASSERT_TRUE(RunUntil([&] { return !Walking(); }, 10.0f));
    EXPECT_EQ(Gardener().GetAnimationName(), "stand1");
    EXPECT_TRUE(Gardener().GetBusyFlag()) << "busy stays as it was";
    EXPECT_EQ(Garden().GetBed(0).GetFruitCount(), 1) << "nothing harvested";
}

TEST_F(PersRunGardenerTest, IdleAnimationsFollowTheBubbleAndStartAtMostEveryFortiethOfASecond)
{
    Build();
    // Each case sets a bubble and goods in hand, then lists the idle animations that may follow,
    // the idle flag expected afterwards and the work phase left.
    const struct
    {
        std::int32_t dream;
        std::uint8_t carried;
        std::set<std::string> names;
        bool idleFlag;
        std::uint8_t phase;
    } cases[] = {
        // The idle flag is only ever set here (an animation's end clears it): the cases that leave it
        // alone come first.
        {PersRunGardener::kDreamNoWay, Plant::kTomato, {"idle_tomato011", "idle_tomato021"}, false, 122},
        {PersRunGardener::kDreamNoWay, 0, {"idle_wat"}, false, 122},
        {Pers::kNoDream, 0, {"idle_st01", "idle_st02", "idle_st03", "idle_st04"}, true, 0},
        {PersRunGardener::kDreamNoWater, 0, {"idle_wat"}, true, 0},
        {PersRunGardener::kDreamStorehouseFull,
         Plant::kCarrot,
         {"idle_carrot011", "idle_carrot021"},
         true,
         122},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.dream);
        Gardener().SetActive(true);
        Gardener().SetFirstVisitPending(false);
        Gardener().SetCarriedGoods(test.carried);
        Gardener().SetDream(test.dream);
        const std::string before = Gardener().GetAnimationName();
        // PlayIdle adds its time to the animation timer and starts an idle only once the total
        // passes 0.025 s: 0.02 s leaves the animation alone, and the next 0.01 s brings the total
        // to 0.03 s and starts one.
        Gardener().PlayIdle(0.02f);
        EXPECT_EQ(Gardener().GetAnimationName(), before) << "closer than 0.025 s";
        EXPECT_FLOAT_EQ(Gardener().GetAnimationTimer(), 0.02f);
        Gardener().PlayIdle(0.01f);
        // The choice among the listed names is not fixed, so any of them is accepted.
        EXPECT_EQ(test.names.count(Gardener().GetAnimationName()), 1u) << Gardener().GetAnimationName();
        EXPECT_EQ(Gardener().GetIdleFlag(), test.idleFlag);
        EXPECT_EQ(Gardener().GetWorkPhase(), test.phase);
        EXPECT_TRUE(Gardener().GetBusyFlag());
    }
}

TEST_F(PersRunGardenerTest, ALockedUpgradeIsNeitherPaidNorTaken)
{
    Build();
    // Measures the hired walk first, so the walk after the click can be compared with it.
    const float walk = WalkToStorehouse();
    Garden().SetPanelMode(EntityGarden::kGardenerPage);
    Click("CHAR_UPGRADE");
    // The click finds the upgrade locked, so the level money stays at 1000 and the upgrade level
    // stays at 0.
    EXPECT_EQ(LevelTaskInfo::Peek()->money, 1000) << "locked until the map shop sells it";
    EXPECT_EQ(Gardener().GetUpgradeLevel(), 0);
    EXPECT_FALSE(Gardener().Upgrade());
    EXPECT_NEAR(WalkToStorehouse(), walk, kFrame) << "he walks no quicker";
}

TEST_F(PersRunGardenerTest, UnlockedUpgradesQuickenTheWalkUpToTheLastLevel)
{
    // Raising the cost table's upgrade level to 2 before Build unlocks two upgrades for this
    // level.
    mTable.GetCostPtr(Pers::kGardener)->upgradeLevel = 2;
    Build();
    // Hired, he walks at 2.0; each upgrade quickens him to 2.5, then 3.0: the walk takes the inverse of
    // his speed, to a frame.
    const float hired = WalkToStorehouse();
    Garden().SetPanelMode(EntityGarden::kGardenerPage);
    const struct
    {
        std::int32_t money;
        std::uint16_t level;
        float speed;
    } steps[] = {{1000 - 120, 1, 2.5f}, {1000 - 120 - 250, 2, 3.0f}, {1000 - 120 - 250, 2, 3.0f}};
    for (const auto& step : steps)
    {
        Click("CHAR_UPGRADE");
        EXPECT_EQ(LevelTaskInfo::Peek()->money, step.money);
        EXPECT_EQ(Gardener().GetUpgradeLevel(), step.level);
        const float walk = WalkToStorehouse();
        // Walk time scales with the inverse of speed: at 2.5 the walk takes 2.0 / 2.5 = 0.8 of the
        // hired walk, and at 3.0 about 0.667, within 0.005.
        EXPECT_NEAR(walk / hired, 2.0f / step.speed, 0.005f) << hired << " s hired, " << walk << " s now";
    }
}

// A dismissal ends whatever the gardener does: what it holds goes back, the well it draws from goes on.
TEST_F(PersRunGardenerTest, ADismissalStoresTheCropInHandAndLetsTheWellGo)
{
    Build();
    Garden().SetPanelMode(EntityGarden::kGardenerPage);
    // Sells the gardener through the panel and lets 3.5 s of level time pass, so the dismissal
    // completes before the checks run.
    const auto dismiss = [&]
    {
        Click("CHAR_SALE");
        Garden().Update(3.5f);
        ASSERT_FALSE(Garden().IsGardenerHired());
    };
    Gardener().SetCarriedGoods(Plant::kSunflower);
    Gardener().SetBusy(true);
    dismiss();
    EXPECT_TRUE(Storehouse().GetCells().HasGoods(Plant::kSunflower));
    EXPECT_EQ(Gardener().GetCarriedGoods(), 0);

    Click("CHAR_BUY");
    ASSERT_TRUE(Garden().IsGardenerHired());
    Gardener().SetFirstVisitPending(false);
    Gardener().SetIJ(kIdleColumn, kRow);
    // He is sent to the well and dismissed while drawing water, once the well is confirmed busy.
    ASSERT_TRUE(Gardener().GoTo({kWellColumn, kRow, &Well()}, 0));
    Gardener().SetBusy(true);
    ASSERT_TRUE(RunUntil([&] { return Gardener().GetWorkPhase() == PersRunGardener::kDrawingWater; }, 10.0f));
    ASSERT_TRUE(Well().IsBusy());
    dismiss();
    EXPECT_FALSE(Well().IsBusy()) << "the next order winds up";
    EXPECT_EQ(Well().GetWinding(), 0.0f);

    Click("CHAR_BUY");
    // Fills the storehouse with wheat until a put fails, so the tomato in the third case finds no
    // room.
    while (Storehouse().GetCells().PutGoodsInstant(Plant::kWheat))
    {
    }
    Gardener().SetCarriedGoods(Plant::kTomato);
    Gardener().SetBusy(true);
    dismiss();
    // A crop with no room is reported to the log, not in a report box.
    EXPECT_NE(LogText().find("no room in the storehouse for goods 85"), std::string::npos);
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
}

TEST_F(PersRunGardenerTest, ACropInHandGoesToTheStorehouseFirstAndWaitsWhileItIsFull)
{
    Build();
    GrowRipe(0, Plant::kCarrot, 1);
    ASSERT_TRUE(Garden().AddTask(Plant::kTomato));
    Gardener().SetCarriedGoods(Plant::kPotatoes);
    // With a crop in hand, his first walk within a second is to the storehouse, and the tomato
    // order stays on the list.
    ASSERT_TRUE(RunUntil([&] { return Gardener().GetWalkTarget() == &Storehouse(); }, 1.0f));
    EXPECT_EQ(Garden().GetTaskCount(), 1u);
    ASSERT_TRUE(RunUntil([&] { return Storehouse().GetCells().HasGoods(Plant::kPotatoes); }, 10.0f));

    while (Storehouse().GetCells().PutGoodsInstant(Plant::kWheat))
    {
    }
    Gardener().SetIJ(kIdleColumn, kRow);
    Gardener().SetCarriedGoods(Plant::kCarrot);
    // A carrot in hand with no room sets the storehouse-full bubble; he then idles with a carrot
    // idle animation.
    ASSERT_TRUE(RunUntil(
        [&] { return Gardener().GetFrameIndexDream() == PersRunGardener::kDreamStorehouseFull; }, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return Gardener().GetWorkPhase() == PersRunGardener::kIdling; }, 2.0f));
    // rfind with position 0 tests whether the animation name starts with the prefix.
    EXPECT_EQ(Gardener().GetAnimationName().rfind("idle_carrot0", 0), 0u) << Gardener().GetAnimationName();
    EXPECT_EQ(Garden().GetTaskCount(), 1u) << "no sowing while the crop waits";
    EXPECT_EQ(Garden().GetBed(0).GetFruitCount(), 1) << "no harvest either";

    // Taking out one wheat frees a cell, and the waiting carrot is stored within 15 s.
    ASSERT_TRUE(Storehouse().GetCells().TakeGoodsInstant(Plant::kWheat));
    ASSERT_TRUE(RunUntil([&] { return Storehouse().GetCells().HasGoods(Plant::kCarrot); }, 15.0f));
    EXPECT_EQ(Gardener().GetCarriedGoods(), 0);
}

TEST_F(PersRunGardenerTest, ASownBedWithoutWaterWaitsWithItsBubbleUntilAPailIsOrdered)
{
    Build();
    // Empties the well's orders, so no prepaid pail remains.
    while (Well().GetTaskCount() > 0)
    {
        Well().RemoveTask(0, false);
    }
    Plant& bed = Garden().GetBed(1);
    bed.SetType(Plant::kCarrot);
    bed.SetSownMark(Plant::kCarrot);
    // For three separate seconds he never heads for the well and shows the no-water bubble, so the
    // wait is checked to hold, not to pass once.
    for (int second = 0; second < 3; ++second)
    {
        ASSERT_FALSE(RunUntil([&] { return Gardener().GetWalkTarget() == &Well(); }, 1.0f));
        EXPECT_EQ(Gardener().GetFrameIndexDream(), PersRunGardener::kDreamNoWater);
    }
    // Ordering a pail of 128 ends the wait; that pail gives three fruits, as in the pail table.
    ASSERT_TRUE(Well().AddTask(128));
    ASSERT_TRUE(RunUntil([&] { return bed.GetFruitCount() == 3; }, 20.0f));
    EXPECT_EQ(Gardener().GetFrameIndexDream(), Pers::kNoDream);
}

TEST_F(PersRunGardenerTest, SeedOrdersWaitWhileBothBedsGrow)
{
    Build();
    // Both beds grow a tomato with one fruit, so neither bed is free for sowing.
    for (std::size_t b = 0; b < EntityGarden::kBeds; ++b)
    {
        Garden().GetBed(b).SetType(Plant::kTomato);
        Garden().GetBed(b).SetSownMark(Plant::kTomato);
        Garden().GetBed(b).SetFruitCount(1);
    }
    ASSERT_TRUE(Garden().AddTask(Plant::kCarrot));
    EXPECT_FALSE(RunUntil([&] { return Garden().GetTaskCount() == 0; }, 3.0f));
    EXPECT_EQ(Garden().GetBed(0).GetCrop(), Plant::kTomato);
    EXPECT_EQ(Garden().GetBed(1).GetCrop(), Plant::kTomato);
}

// The beds were taken while the gardener walked to sow: the paid order stays until a bed is free.
TEST_F(PersRunGardenerTest, ASeedOrderMetByNoFreeBedWaitsForOne)
{
    Build();
    ASSERT_TRUE(Garden().AddTask(Plant::kCarrot));
    // He is sent toward bed 1 first, and only then are both beds filled, so he arrives to find
    // none free.
    SendToBed(kRightBed, 1);
    for (std::size_t b = 0; b < EntityGarden::kBeds; ++b)
    {
        Garden().GetBed(b).SetType(Plant::kTomato);
        Garden().GetBed(b).SetSownMark(Plant::kTomato);
        Garden().GetBed(b).SetFruitCount(1);
    }
    ASSERT_TRUE(RunUntil([&] { return !Walking(); }, 10.0f));
    // The predicate never holds, so this call only runs one more second of level time.
    RunUntil([] { return false; }, 1.0f);
    EXPECT_EQ(Garden().GetTaskCount(), 1u) << "the order is kept";
    EXPECT_NE(Gardener().GetWorkPhase(), PersRunGardener::kSowing);

    // Freeing bed 0 lets the kept order be sown there, while bed 1 keeps its tomato.
    Garden().GetBed(0).SetType(Plant::kEmpty);
    ASSERT_TRUE(RunUntil([&] { return Garden().GetTaskCount() == 0; }, 20.0f));
    EXPECT_EQ(Garden().GetBed(0).GetCrop(), Plant::kCarrot);
    EXPECT_EQ(Garden().GetBed(1).GetCrop(), Plant::kTomato);
}

TEST_F(PersRunGardenerTest, ARecordReadsBackAndHostileOnesAreRefused)
{
    Build();
    // The first record is taken while he draws water at the well; the second is taken after a
    // fresh send toward the garden.
    ASSERT_TRUE(Gardener().GoTo({kWellColumn, kRow, &Well()}, 0));
    Gardener().SetBusy(true);
    ASSERT_TRUE(RunUntil([&] { return Gardener().GetWorkPhase() == PersRunGardener::kDrawingWater; }, 10.0f));
    const std::vector<std::uint8_t> atWell = Record();
    ASSERT_TRUE(Reads(atWell));
    // A record that is read back and saved again must give the same bytes.
    EXPECT_EQ(Record(), atWell);
    Gardener().SetActive(true);
    Gardener().SetFirstVisitPending(false);
    Gardener().SetIJ(kIdleColumn, kRow);
    ASSERT_TRUE(Gardener().GoTo({kLeftBed, kRow, &Garden()}, 1));
    const std::vector<std::uint8_t> toGarden = Record();
    ASSERT_TRUE(Reads(toGarden));

    // The gardener's own fields close the record: phase, harvest frame, correction, crop, pouring, four
    // flags, nag timer.
    const auto at = [](const std::vector<std::uint8_t>& record, std::size_t fromEnd)
    { return record.size() - fromEnd; };
    const auto put32 = [](std::vector<std::uint8_t>& bytes, std::size_t offset, auto value)
    { std::memcpy(bytes.data() + offset, &value, 4); };
    // Offsets count back from the record's end by field size: the phase is 1 byte at 20, the
    // harvest frame 4 bytes at 19, the correction 2 bytes at 15, the crop 1 byte at 13, the
    // pouring 4 bytes at 12, the four flags one byte each from 8, and the nag timer 4 bytes at 4.
    // The carried goods byte is patched at offset 15 from the start. put32 writes the raw four
    // bytes of either a float or a 32-bit integer.
    const struct
    {
        const char* what;
        bool toGarden;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"an unknown work phase", false, [&](auto& r) { r[at(r, 20)] = 5; }},
        {"drawing water at a garden", true, [&](auto& r) { r[at(r, 20)] = PersRunGardener::kDrawingWater; }},
        {"sowing at a well", false, [&](auto& r) { r[at(r, 20)] = PersRunGardener::kSowing; }},
        {"a harvest frame past the crops'", false, [&](auto& r) { put32(r, at(r, 19), std::uint32_t{4}); }},
        {"a correction that is no crop", false, [&](auto& r) { r[at(r, 15)] = 5; }},
        {"a crop that is no goods of the garden", false, [&](auto& r) { r[at(r, 13)] = 89; }},
        {"a pail past empty", false, [&](auto& r) { put32(r, at(r, 12), 7.5f); }},
        {"a pouring that is no number", false,
         [&](auto& r) { put32(r, at(r, 12), std::numeric_limits<float>::quiet_NaN()); }},
        {"a flag of 2", false, [&](auto& r) { r[at(r, 8)] = 2; }},
        {"an endless nag timer", false,
         [&](auto& r) { put32(r, at(r, 4), std::numeric_limits<float>::infinity()); }},
        {"carried goods of a building", false, [&](auto& r) { r[15] = 98; }},
        {"cut short", false, [&](auto& r) { r.pop_back(); }},
    };
    for (const auto& test : cases)
    {
        // toGarden picks the record whose walk target contradicts the patched phase: drawing water
        // needs the garden record, while sowing needs the well record.
        std::vector<std::uint8_t> record = test.toGarden ? toGarden : atWell;
        test.damage(record);
        // Each damaged record must fail Reads, either through a reader error or through bytes left
        // unread.
        EXPECT_FALSE(Reads(record)) << test.what;
    }
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty()) << "no report is reachable from a record";
}

} // namespace
