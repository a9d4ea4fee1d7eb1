/*
 * Runs the roaster's fairy worker through whole orders and single flights on a level with a
 * storehouse. It checks what she carries, which animations she plays, what reaches the storehouse
 * and how many runs the building has left. Flights follow a four-point curve whose bend depends on
 * steepness, direction and mode, and BendOffset and Bezier are also checked directly. Further
 * tests sell the building at chosen moments to make sure no goods are lost, and feed damaged
 * records to Load. The helpers update or send the fairy alone, so single steps can be checked
 * without the building's planning.
 */
#include "game/Pers/PersFairy.h"

#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "tests/game/Pers/WorkerLevelFixture.h"
#include "tests/game/RestartedFigures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

namespace
{

// A quarter of a full 2π turn, π/2 ≈ 1.571. Used as seconds, plus one frame, it bounds how long an
// errand waits for the hover's phase to come round.
constexpr float kQuarterTurnOfTheHover = 2.0f * std::numbers::pi_v<float> / 4.0f;

class PersFairyTest : public TestSupport::WorkerLevelTest
{
protected:
    // A reference dynamic_cast throws std::bad_cast if mFairy is not a PersFairy, so the test
    // fails at once.
    PersFairy& Fairy() { return dynamic_cast<PersFairy&>(*mFairy); }

    WalkTarget Storehouse()
    {
        WalkTarget store;
        // Slot 0 of the storehouse, where the fairy fetches and stores goods in these tests.
        mStorehouse->GetWalkTarget(&store, 0);
        return store;
    }
    WalkTarget Door()
    {
        WalkTarget door;
        mRoaster->GetWalkTarget(&door, 0);
        return door;
    }
    // Updates the fairy alone (its building plans nothing meanwhile) until the condition holds.
    float FlyUntil(const std::function<bool()>& done, float limit)
    {
        // The condition is checked before each frame, so one that is already true returns 0.
        // Otherwise the result is the first multiple of kFrame at which it holds or that reaches
        // limit.
        float seconds = 0.0f;
        while (!done() && seconds < limit)
        {
            Fairy().Update(kFrame);
            seconds += kFrame;
        }
        return seconds;
    }
    // Sends the fairy on a flight it is busy with, as its building does.
    void Send(const WalkTarget& target, std::uint8_t mode)
    {
        // An ASSERT in a void helper returns from the helper only: a refused GoTo fails the test,
        // but the test body goes on.
        ASSERT_TRUE(Fairy().GoTo(target, mode));
        Fairy().SetBusy(true);
    }
};

} // namespace

TEST_F(PersFairyTest, TheRoastersFairyFetchesBothInputsAndFliesTheCoffeeToTheStorehouse)
{
    ASSERT_NE(mFairy, nullptr);
    WaitForTheChange(*mFairy);
    // One of each input; the order for 115 needs both of them.
    Stock({114, 95});
    ASSERT_TRUE(mRoaster->AddTask(115));

    // Once she holds 114, both inputs have left their boxes and the building shows 0 runs left.
    // Her run animation switches to the double-load variant.
    RunUntil([&] { return mFairy->GetCarriedGoods() == 114; }, 30.0f);
    EXPECT_TRUE(Fairy().HasDoubleLoad());
    EXPECT_EQ(Stored(114) + Stored(95), 0u) << "both inputs left their boxes";
    EXPECT_EQ(mRoaster->GetRunsLeft(), 0);
    EXPECT_EQ(mFairy->GetAnimationVariant("run"), "run2") << "a double load";

    // Going in at the door clears the double load. The building then works while she is
    // empty-handed, and she comes out carrying 115 on the single-load run.
    RunUntil([&] { return mFairy->GetAnimationName() == "in_fairy1"; }, 30.0f);
    EXPECT_FALSE(Fairy().HasDoubleLoad());
    RunUntil([&] { return mRoaster->GetRemainingWork() > 0.0f; }, 10.0f);
    EXPECT_EQ(mFairy->GetCarriedGoods(), 0);
    RunUntil([&] { return mFairy->GetCarriedGoods() == 115; }, 60.0f);
    EXPECT_EQ(mFairy->GetAnimationVariant("run"), "run1");
    RunUntil([&] { return Stored(115) == 1; }, 30.0f);
    EXPECT_EQ(Stored(115), 1u);
    EXPECT_EQ(mRoaster->GetRunsLeft(), EntityBuilding::kNoRun);
}

TEST_F(PersFairyTest, FlightsBendUpwardsBySteepnessAndDirection)
{
    // d = √0.5 ≈ 0.7071, so 250·d ≈ 176.78 and 150·d ≈ 106.07 form the 45-degree bends.
    const float d = std::sqrt(0.5f);
    const struct
    {
        Korrin::Vector2 end;
        std::uint8_t mode;
        Korrin::Vector2 bend;
        const char* logged;
    } cases[] = {
        {{100.0f, 0.0f}, 0, {0.0f, -150.0f}, "$s==0"},        // level, to the right
        {{-100.0f, 0.0f}, 0, {0.0f, -150.0f}, "$s==0"},       // level, to the left
        {{0.0f, 100.0f}, 0, {0.0f, 0.0f}, "$c==0"},           // straight down: a straight line
        {{100.0f, 100.0f}, 0, {250.0f * d, -250.0f * d}, ""}, // down at exactly 45 degrees
        {{-100.0f, 100.0f}, 2, {-250.0f * d, -250.0f * d}, ""},
        {{100.0f, -100.0f}, 0, {-150.0f * d, -150.0f * d}, ""}, // up
        {{100.0f, 100.0f}, 1, {150.0f * d, -150.0f * d}, ""},   // the fetch looks back along the flight
        {{0.0f, 0.0f}, 0, {0.0f, 0.0f}, "! Error vector c=0 && s=0"},
    };
    // The bend length is 150 for level flights, 250 for flights down at 45 degrees, and 150 upward
    // or in mode 1. It is 0 straight down or for no length. In every case y stays at or below 0,
    // which is up on screen, since positive y ends lie below.
    for (const auto& test : cases)
    {
        const Korrin::Vector2 bend = PersFairy::BendOffset({0.0f, 0.0f}, test.end, test.mode);
        EXPECT_NEAR(bend.x, test.bend.x, 1e-3f)
            << test.end.x << "," << test.end.y << " mode " << int(test.mode);
        EXPECT_NEAR(bend.y, test.bend.y, 1e-3f)
            << test.end.x << "," << test.end.y << " mode " << int(test.mode);
        EXPECT_LE(bend.y, 0.0f) << "the bend never goes down";
        // The level, vertical and zero-length cases must each leave their marker in the log.
        EXPECT_NE(LogText().find(test.logged), std::string::npos) << test.logged;
    }
    // The curve runs through its ends.
    const std::vector<Korrin::Vector2> points{
        {0.0f, 0.0f}, {0.0f, -150.0f}, {100.0f, -150.0f}, {100.0f, 0.0f}};
    EXPECT_EQ(PersFairy::Bezier(points, 0.0f), points[0]);
    EXPECT_EQ(PersFairy::Bezier(points, 1.0f), points[3]);
    // With control y values 0, -150, -150, 0, the cubic at t = 0.5 weighs them 1/8, 3/8, 3/8, 1/8:
    // 3/8 · (-150) · 2 = -112.5.
    EXPECT_FLOAT_EQ(PersFairy::Bezier(points, 0.5f).y, -112.5f);
}

TEST_F(PersFairyTest, FlyingToTheTargetItHasAnswersAtOnceAndAFlightOfNoLengthEndsWithoutDividing)
{
    WaitForTheChange(*mFairy);
    const WalkTarget door = Door();
    ASSERT_EQ(Fairy().GetTargetCell(), (IJ{door.I, door.J}));
    for (const std::uint8_t mode : {0, 1, 2})
    {
        // Asking for the cell she already targets answers at once with no flight: true in modes 0
        // and 1, false in mode 2.
        EXPECT_EQ(Fairy().GoTo(door, mode), mode != 2) << int(mode);
        EXPECT_FALSE(Fairy().IsFlying());
    }
    // Just arrived, it hovers exactly at the cell's point: the same cell with another entity is a flight
    // of length 0.
    Send(Storehouse(), 0);
    FlyUntil([&] { return !Fairy().IsFlying(); }, 30.0f);
    ASSERT_EQ(Fairy().GetPosition(), PersFairy::CellPoint(Storehouse().I, Storehouse().J));
    // The same cell with another entity gives a flight of no length. Its rate stays finite, and it
    // ends at the next update without moving her.
    Send({Storehouse().I, Storehouse().J, mRoaster}, 0);
    EXPECT_TRUE(Fairy().IsFlying());
    EXPECT_TRUE(std::isfinite(Fairy().GetFlightRate()));
    const Korrin::Vector2 before = Fairy().GetFlightPosition();
    Fairy().Update(kFrame);
    EXPECT_FALSE(Fairy().IsFlying()) << "it ended at the next update";
    EXPECT_EQ(Fairy().GetFlightPosition(), before);
    mRoaster->Update(kFrame);
    EXPECT_EQ(mRoaster->GetWorkerStepTimer(), 0.0f) << "its building planned at its very next update";
}

// An order placed while she still hovers at the storehouse where she just left a coffee: sent there
// again, she arrives and fetches it instead of hovering busy for good.
TEST_F(PersFairyTest, AnOrderPlacedWhileSheHoversAtTheStorehouseIsFetched)
{
    WaitForTheChange(*mFairy);
    Stock({114, 95});
    ASSERT_TRUE(mRoaster->AddTask(115));
    // The first run leaves her hovering at the storehouse, target cell there and not flying. This
    // is the state the second order starts from.
    RunUntil([&] { return Stored(115) == 1; }, 120.0f);
    ASSERT_EQ(Stored(115), 1u);
    ASSERT_EQ(Fairy().GetTargetCell(), (IJ{Storehouse().I, Storehouse().J}));
    ASSERT_FALSE(Fairy().IsFlying());

    Stock({114, 95});
    ASSERT_TRUE(mRoaster->AddTask(115));
    RunUntil([&] { return Stored(115) == 2; }, 120.0f);
    EXPECT_EQ(Stored(115), 2u) << "busy " << mFairy->IsBusy() << ", carrying "
                               << int(mFairy->GetCarriedGoods());
}

TEST_F(PersFairyTest, AnOrderPlacedAtAnyMomentOfARunIsMadeAfterIt)
{
    const struct
    {
        const char* moment;
        std::function<bool()> reached;
    } moments[] = {
        {"picking both inputs", [&] { return mFairy->GetCarriedGoods() == 114; }},
        {"going in with them", [&] { return mFairy->GetAnimationName() == "in_fairy1"; }},
        {"while the building works", [&] { return mRoaster->GetRemainingWork() > 0.0f; }},
        {"coming out of the door", [&] { return mFairy->GetAnimationName() == "out_fairy"; }},
        {"carrying the coffee", [&] { return mFairy->GetCarriedGoods() == 115; }},
        {"storing the coffee", [&] { return Stored(115) == 1; }},
    };
    // Each moment starts fresh: wait for the fairy, empty the storehouse, stock one of each input
    // and order. A second order is placed once the moment is reached.
    for (const auto& test : moments)
    {
        SCOPED_TRACE(test.moment);
        WaitForTheChange(*mFairy);
        EmptyStorehouse();
        Stock({114, 95});
        ASSERT_TRUE(mRoaster->AddTask(115));
        RunUntil(test.reached, 120.0f);
        ASSERT_TRUE(test.reached());
        ASSERT_TRUE(mRoaster->AddTask(115));
        // The storehouse's three boxes take the second order's inputs once the first order's have left.
        const auto twoFreeBoxes = [&]
        {
            const auto& cells = mStorehouse->GetCells().GetCells();
            return std::count_if(cells.begin(), cells.end(),
                                 [](const StoreCell& cell) { return cell.IsFree(); }) >= 2;
        };
        RunUntil(twoFreeBoxes, 30.0f);
        // The second order's inputs are stocked only after two boxes are free, so both of them
        // fit.
        Stock({114, 95});

        // It is done only with two coffees stored, no orders queued, the building at kNoRun and
        // her hands empty. That shows the second order ran after the first.
        const auto done = [&]
        {
            return Stored(115) == 2 && mRoaster->GetTaskCount() == 0 &&
                   mRoaster->GetRunsLeft() == EntityBuilding::kNoRun && mFairy->GetCarriedGoods() == 0;
        };
        RunUntil(done, 180.0f);
        EXPECT_TRUE(done()) << Stored(115) << " coffees, " << int(mRoaster->GetTaskCount())
                            << " orders, runs left " << mRoaster->GetRunsLeft();
        EXPECT_EQ(Stored(114) + Stored(95), 0u) << "each order took one of each input";
    }
}

TEST_F(PersFairyTest, AnErrandStartsAtTheLowPointOfTheHover)
{
    WaitForTheChange(*mFairy);
    // Back home with the first input: the flight ends at phase 0 with the errand set, and the next update
    // takes it in.
    Fairy().SetIJ(Storehouse().I, Storehouse().J);
    Fairy().SetCarriedGoods(114);
    Send(Door(), 2);
    FlyUntil([&] { return !Fairy().IsFlying(); }, 30.0f);
    // The flight ends at hover parameter 0 with the enter errand pending. Only the next update
    // starts in_fairy1 and clears the errand.
    EXPECT_EQ(Fairy().GetErrand(), PersFairy::kEnterBuilding);
    EXPECT_EQ(Fairy().GetFlightParameter(), 0.0f);
    Fairy().Update(kFrame);
    EXPECT_EQ(Fairy().GetAnimationName(), "in_fairy1");
    EXPECT_EQ(Fairy().GetErrand(), PersFairy::kNoErrand);
    FlyUntil([&] { return Fairy().GetAnimationName() != "in_fairy1"; }, 10.0f);
    EXPECT_TRUE(Fairy().GetBusyFlag() == false);

    // Called out in the middle of its hover: it waits until the phase comes round, a quarter of a turn
    // at most.
    FlyUntil([&] { return Fairy().GetFlightParameter() > 1.0f; }, 10.0f);
    // With the parameter past 1, StartAction sets the leave errand but does not start out_fairy
    // yet. The wait that follows is above 0 and at most π/2 s plus one frame.
    Fairy().StartAction(0);
    EXPECT_EQ(Fairy().GetErrand(), PersFairy::kLeaveBuilding);
    const float waited = FlyUntil([&] { return Fairy().GetAnimationName() == "out_fairy"; }, 10.0f);
    EXPECT_GT(waited, 0.0f);
    EXPECT_LE(waited, kQuarterTurnOfTheHover + kFrame);
}

TEST_F(PersFairyTest, AtTheStorehouseWithNothingToFetchTheFairyCannotGoOnUnlikeTheBoy)
{
    WaitForTheChange(*mFairy);
    // With only one input stocked she picks nothing at the storehouse. The input stays stored, the
    // order stays queued, and her frame index reads 7.
    Stock({114});
    ASSERT_TRUE(mRoaster->AddTask(115));
    Send(Storehouse(), 1);
    FlyUntil([&] { return !Fairy().IsFlying(); }, 30.0f);
    EXPECT_EQ(Fairy().GetFrameIndexDream(), 7) << "one of the two inputs is missing";
    EXPECT_EQ(Fairy().GetCarriedGoods(), 0);
    EXPECT_EQ(Stored(114), 1u);
    EXPECT_EQ(mRoaster->GetTaskCount(), 1u);
}

TEST_F(PersFairyTest, SellingTheFairyWithBothInputsPutsBothBack)
{
    WaitForTheChange(*mFairy);
    Stock({114, 95});
    ASSERT_TRUE(mRoaster->AddTask(115));
    RunUntil([&] { return mFairy->GetCarriedGoods() == 114; }, 30.0f);
    ASSERT_TRUE(Fairy().HasDoubleLoad());
    // A sale timer of 0 sells the building. Within 5 s the fairy is inactive, both carried inputs
    // are back in their boxes and the run is cancelled.
    mRoaster->SetSaleTimer(0.0f);
    RunUntil([&] { return !mFairy->IsActive(); }, 5.0f);
    EXPECT_EQ(Stored(114), 1u);
    EXPECT_EQ(Stored(95), 1u);
    EXPECT_EQ(mRoaster->GetRunsLeft(), EntityBuilding::kNoRun);
}

TEST_F(PersFairyTest, SoldAtTheDoorTheFairyLosesNoGoodsAndTheNextFairyFinishesTheOrder)
{
    // An order of two coffees from both inputs. Sold on her way in, both inputs go back (by then her
    // load shows only the first) and the run is cancelled; sold on her way out, the coffee already
    // counted out of the door reaches the storehouse and the next fairy brings out the rest.
    const struct
    {
        const char* moment;
        std::function<bool()> reached;
        std::uint32_t inputsBack;
        std::uint32_t coffeeAtTheSale;
        std::int32_t runsLeft;
        std::uint32_t coffeeInTheEnd;
    } moments[] = {
        {"flying in at the door", [&] { return mFairy->GetAnimationName() == "in_fairy1"; }, 1, 0,
         EntityBuilding::kNoRun, 0},
        {"waiting to fly out", [&] { return Fairy().GetErrand() == PersFairy::kLeaveBuilding; }, 0, 1, 0, 2},
        {"flying out of the door", [&] { return mFairy->GetAnimationName() == "out_fairy"; }, 0, 1, 0, 2},
    };
    for (const auto& test : moments)
    {
        SCOPED_TRACE(test.moment);
        // A fairy sold in the previous case is replaced before the storehouse is reset and 116 is
        // ordered from one of each input.
        if (!mFairy->IsActive())
        {
            Rehire(*mRoaster);
        }
        WaitForTheChange(*mFairy);
        EmptyStorehouse();
        Stock({114, 95});
        ASSERT_TRUE(mRoaster->AddTask(116));
        RunUntil(test.reached, 120.0f);
        ASSERT_TRUE(test.reached());

        // Sold on her way in, both inputs return and the run is cancelled. Sold once past the
        // door, one coffee is stored at the sale and 0 runs remain.
        SellNow(*mRoaster);
        ASSERT_FALSE(mFairy->IsActive());
        EXPECT_EQ(Stored(114), test.inputsBack);
        EXPECT_EQ(Stored(95), test.inputsBack);
        EXPECT_EQ(Stored(115), test.coffeeAtTheSale);
        EXPECT_EQ(mRoaster->GetRunsLeft(), test.runsLeft);

        // A new fairy is hired either way. In the first case no coffee ever appears; in the others
        // the total reaches 2 once she has brought out the second.
        Rehire(*mRoaster);
        // Done once she is back at her door, ready for the next case's order.
        const auto done = [&]
        {
            return Stored(115) == test.coffeeInTheEnd && mRoaster->GetRunsLeft() == EntityBuilding::kNoRun &&
                   mFairy->GetCarriedGoods() == 0 && !mFairy->IsBusy() && !Fairy().IsFlying() &&
                   Fairy().GetTargetCell() == IJ{Door().I, Door().J};
        };
        RunUntil(done, 120.0f);
        EXPECT_TRUE(done()) << Stored(115) << " coffees, runs left " << mRoaster->GetRunsLeft();
    }
}

TEST_F(PersFairyTest, SoldWithTheStorehouseFullTheInputsThatFindNoBoxAreLogged)
{
    WaitForTheChange(*mFairy);
    Stock({114, 95});
    ASSERT_TRUE(mRoaster->AddTask(115));
    RunUntil([&] { return mFairy->GetAnimationName() == "in_fairy1"; }, 60.0f);
    ASSERT_EQ(mFairy->GetAnimationName(), "in_fairy1");
    // Room for one of her two inputs.
    while (mStorehouse->GetCells().PutGoodsInstant(85))
    {
    }
    // Filling the storehouse with 85 until it refuses, then taking one back, leaves exactly one
    // free box.
    ASSERT_TRUE(mStorehouse->GetCells().TakeGoodsInstant(85));

    // The sale puts 114 into that box and logs only 95 as finding no room. Her hands end empty and
    // the run is cancelled.
    SellNow(*mRoaster);
    EXPECT_EQ(Stored(114), 1u);
    EXPECT_EQ(mFairy->GetCarriedGoods(), 0);
    EXPECT_EQ(LogText().find("no room in the storehouse for goods 114"), std::string::npos);
    EXPECT_NE(LogText().find("no room in the storehouse for goods 95 of a sold worker"), std::string::npos);
    EXPECT_EQ(mRoaster->GetRunsLeft(), EntityBuilding::kNoRun);
}

TEST_F(PersFairyTest, HostileRecordsAreRefused)
{
    WaitForTheChange(*mFairy);
    // Saved in mid-flight, so the record's tail holds the flight fields that the offsets below
    // point at.
    Send(Storehouse(), 0);
    Fairy().Update(kFrame);
    ASSERT_TRUE(Fairy().IsFlying());
    Korrin::BinaryWriter out;
    Fairy().Save(out);
    const std::vector<std::uint8_t> good = out.Bytes();
    const std::size_t end = good.size();
    // Offsets from the end of the record: the four points, their count, the nag timer, the idle and
    // double-load flags, the errand, the flight position, the flying flag, the rate and the parameter.
    const std::size_t count = end - 36;
    const std::size_t nag = end - 40;
    const std::size_t doubleLoad = end - 42;
    const std::size_t errand = end - 46;
    const std::size_t flying = end - 55;
    const std::size_t parameter = end - 63;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"three control points", count, {3, 0, 0, 0}},
        {"five control points", count, {5, 0, 0, 0}},
        {"errand 3", errand, {3, 0, 0, 0}},
        {"double load 2", doubleLoad, {2}},
        {"flying 2", flying, {2}},
        {"a flight parameter past 1", parameter, {0, 0, 0xC0, 0x3F}},
        {"a negative nag timer", nag, {0, 0, 0x80, 0xBF}},
        {"a point that is no number", end - 4, std::vector<std::uint8_t>(sizeof(float))},
    };
    for (const auto& test : cases)
    {
        std::vector<std::uint8_t> bytes = good;
        std::vector<std::uint8_t> value = test.bytes;
        if (std::string(test.what) == "a point that is no number")
        {
            // This case's bytes are a quiet NaN, copied at run time, so written at end - 4 they
            // make the last float of the last point not a number.
            std::memcpy(value.data(), &nan, sizeof(nan));
        }
        // Each case patches one field of a fresh copy of the good record, so any refusal comes
        // from that field alone.
        std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(test.at));
        Korrin::BinaryReader in(bytes);
        Fairy().Load(in);
        EXPECT_FALSE(in.Ok()) << test.what;
    }
    // After the refused loads, the unpatched record must still load fully. Saving it again must
    // match except where SameButFiguresRestarted allows.
    Korrin::BinaryReader in(good);
    Fairy().Load(in);
    EXPECT_TRUE(in.Ok() && in.AtEnd());
    Korrin::BinaryWriter again;
    Fairy().Save(again);
    EXPECT_TRUE(TestSupport::SameButFiguresRestarted(again.Bytes(), good));
}
