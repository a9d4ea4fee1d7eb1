/*
 * Tests how store buyers walk to and through the queue and the counter, how countesses react to
 * stairs, where a sleeper's extra stop falls on a path, and what a buyer keeps after turning back
 * and leaving. BuyerQueueTest uses the fixture's level unchanged; BuyerStairsTest adds a floor on
 * row 10 joined to row 22 by stairs tiles on column 3 and its own buyer list. Most tests place
 * buyers by hand (active flag, cell, wish, queue place, counter flag), start a walk with GoTo,
 * then step either the whole level or one buyer by kFrame, watching queue places, walk targets and
 * wish indexes frame by frame until the buyer leaves or a frame limit runs out.
 */
#include "tests/game/Pers/BuyerLevelFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using TestSupport::LevelFileBuilder;

namespace
{

// Either name counts as catching, so a variant of the catch animation is still seen.
bool Catching(const PersRunBuyer& buyer)
{
    return buyer.GetAnimationName() == "drope" || buyer.GetAnimationName() == "drope1";
}

IJ CellOf(const PersRunBuyer& buyer)
{
    IJ cell;
    buyer.GetIJ(cell.I, cell.J);
    return cell;
}

class BuyerQueueTest : public TestSupport::BuyerLevelTest
{
};

// The store level with a floor on row 10 (columns 0 to 8) reached by stairs on column 3; buyers 1 and 10
// are countesses (they dislike ropes and stairs), buyer 2 a sleeper (a kind that stops for an extra),
// buyer 3 a peasant and buyer 4 a girl.
class BuyerStairsTest : public TestSupport::BuyerLevelTest
{
protected:
    static constexpr std::uint16_t kStairs = 71;

    // Countess 1, let in with a wish for carrots, walks up the stairs towards the tail place.
    PersRunBuyer* CountessOnTheStairs()
    {
        // Her queue place is set to the tail index, though the place is not marked taken here.
        PersRunBuyer* countess = Buyer(1);
        countess->SetActive(true);
        countess->SetDream(kCarrot);
        countess->SetQueuePlace(static_cast<std::int32_t>(Characters().GetBuyersQueue().size()) - 1);
        countess->SetIJ(3, 22);
        // From the foot of the stairs at (3, 22) up to cell (2, 10) on the upper floor, with the
        // shop as target.
        EXPECT_TRUE(countess->GoTo({2, 10, mShop}, 0));
        return countess;
    }

    BuyerStairsTest()
        : BuyerLevelTest(
              [](TableCost&, LevelFileBuilder& level)
              {
                  level.Floor(10, 0, 8);
                  for (int j = 10; j < 22; ++j)
                  {
                      // Column 3 from row 10 down to row 21 becomes stairs, joining the upper
                      // floor to row 22.
                      level.Tile(3, j, kStairs);
                  }
                  level.buyers = {13, 4, 1, 2, 3, 1, 2, 3, 1, 13};
              })
    {
    }
};

} // namespace

TEST_F(BuyerQueueTest, TwoBuyersShareTheTailAndTheNextTakesTheCounterOnceTheFirstHasCaughtItsGoods)
{
    // Two carrots for the peasant, one for the girl behind him.
    Put(0, kCarrot);
    Put(1, kCarrot);
    Put(2, kCarrot);
    Admit();
    // Moves the panel on so the second admission lets in the next buyer rather than the same kind
    // again.
    mPanel.GetPers().Advance();
    Admit();
    ASSERT_EQ(OnField(), (std::vector<std::uint16_t>{1, 2}));
    PersRunBuyer* first = Buyer(1);
    PersRunBuyer* second = Buyer(2);
    const auto tail = static_cast<std::int32_t>(Characters().GetBuyersQueue().size()) - 1;
    EXPECT_EQ(first->GetQueuePlace(), tail);
    EXPECT_EQ(second->GetQueuePlace(), tail) << "both sent to the tail";

    bool placeShared = false;
    bool secondWaitedOnTheTail = false;
    int caughtAt = -1;
    int secondLeftTheHeadAt = -1;
    std::int32_t secondPlaceAtCatch = tail;
    int frame = 0;
    // Runs until both have left, at most three minutes.
    for (; frame < 60 * 180 && (first->IsActive() || second->IsActive()); ++frame)
    {
        // Read before the update so the frame a catch ends and the frame the girl leaves the head
        // place can be seen as transitions.
        const bool wasCatching = Catching(*first);
        const std::int32_t secondPlace = second->GetQueuePlace();
        mLevel.Update(kFrame);
        const std::int32_t a = first->GetQueuePlace();
        const std::int32_t b = second->GetQueuePlace();
        // Only places in front of the tail count; the tail itself may hold both buyers at once.
        placeShared = placeShared || (a >= 0 && a < tail && a == b);
        // Standing on the tail place's own cell with no path left, while the peasant holds the
        // place just ahead.
        if (b == tail && CellOf(*second) == Characters().GetQueuePlace(static_cast<std::uint16_t>(tail)) &&
            a == tail - 1 && second->GetPath().empty())
        {
            secondWaitedOnTheTail = true;
        }
        // The peasant's catch has just ended: he must leave for the exit with the carrot and no
        // wish, and the counter must already be free or already claimed by the girl.
        if (wasCatching && !Catching(*first))
        {
            caughtAt = frame;
            secondPlaceAtCatch = b;
            EXPECT_EQ(first->GetFrameIndexDream(), -1) << "the wish cleared";
            ASSERT_NE(first->GetWalkTarget(), nullptr);
            EXPECT_EQ(first->GetWalkTarget()->GetType(), Entity::kBuyersExit);
            EXPECT_EQ(first->GetCarriedGoods(), kCarrot);
            EXPECT_TRUE(!Characters().IsCounterTaken() || b == PersRunBuyer::kToCounter)
                << "the counter is free for the next buyer";
        }
        // The girl moves from the head place straight to heading for the counter.
        if (secondPlace == 0 && b == PersRunBuyer::kToCounter)
        {
            secondLeftTheHeadAt = frame;
        }
    }
    EXPECT_FALSE(placeShared) << "in front of the tail a place holds one buyer";
    EXPECT_TRUE(secondWaitedOnTheTail) << "the girl stood on the tail cell behind the peasant";
    ASSERT_GE(caughtAt, 0);
    EXPECT_EQ(secondPlaceAtCatch, 0) << "the girl waited at the head while the peasant was served";
    EXPECT_GE(secondLeftTheHeadAt, caughtAt);
    EXPECT_LE(secondLeftTheHeadAt - caughtAt, 60) << "on her next cycle end, not later";
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive()) << "both gone after " << frame << " frames";
    // Two carrots to the peasant and one to the girl: three sales, and the goal of ten falls to
    // seven.
    EXPECT_EQ(Task().money, 3 * TableCost::GetSalePrice(kCarrot));
    EXPECT_EQ(Task().goals[0].remaining, 7);
    EXPECT_EQ(Characters().GetBuyersOnField(), 0);
    EXPECT_FALSE(Characters().IsCounterTaken());
}

TEST_F(BuyerStairsTest, ACountessOnTheStairsComplainsThenTurnsBackAndReleasesHerGoods)
{
    PersRunBuyer* countess = Buyer(1);
    ASSERT_EQ(countess->GetKind(), 151);
    Put(0, kCarrot);
    Put(1, kCarrot);
    // Both carrots are set aside for buyer 1 and she counts them as two to buy, with the tail
    // place marked taken, so their release can be checked.
    mShop->GetCells().GetCells()[0].buyer = 1;
    mShop->GetCells().GetCells()[1].buyer = 1;
    countess->SetActive(true);
    countess->SetDream(kCarrot);
    countess->SetObjBuyCount(2);
    const auto tail = static_cast<std::int32_t>(Characters().GetBuyersQueue().size()) - 1;
    Characters().SetQueuePlaceTaken(tail, true);
    countess->SetQueuePlace(tail);
    countess->SetIJ(3, 22);
    ASSERT_TRUE(countess->GoTo({2, 10, mShop}, 0)) << "a walk up the stairs";

    std::int32_t wishWhileClimbing = 0;
    int frame = 0;
    // Runs while she still heads for the shop, keeping the first wish seen during any ladder-climb
    // animation, variants included.
    for (; frame < 600 && countess->GetWalkTarget() == mShop; ++frame)
    {
        countess->Update(kFrame);
        if (countess->GetAnimationName().starts_with("moveup_ladder") && wishWhileClimbing == 0)
        {
            wishWhileClimbing = countess->GetFrameIndexDream();
        }
    }
    EXPECT_EQ(wishWhileClimbing, -5) << "the complaint of a buyer that dislikes stairs";
    ASSERT_NE(countess->GetWalkTarget(), nullptr);
    EXPECT_EQ(countess->GetWalkTarget()->GetType(), Entity::kBuyersEntry) << "turned back after " << frame;
    EXPECT_EQ(CellOf(*countess).I, 3);
    // She turned back before reaching row 22, so mid-climb.
    EXPECT_LT(CellOf(*countess).J, 22) << "the cycle ended on the stairs";
    EXPECT_EQ(countess->GetFrameIndexDream(), PersRunBuyer::kAngry);
    EXPECT_EQ(countess->GetObjBuyCount(), 0);
    EXPECT_EQ(mShop->GetCells().GetCells()[0].buyer, 0) << "her goods are free for others";
    EXPECT_EQ(mShop->GetCells().GetCells()[1].buyer, 0);
    EXPECT_EQ(Characters().GetBuyersQueue()[static_cast<std::size_t>(tail)].taken, 0);

    bool angryAllTheWay = true;
    // Second leg: every frame while still active her wish must stay angry, up to a minute.
    for (frame = 0; frame < 60 * 60 && countess->IsActive(); ++frame)
    {
        countess->Update(kFrame);
        angryAllTheWay = angryAllTheWay &&
                         (!countess->IsActive() || countess->GetFrameIndexDream() == PersRunBuyer::kAngry);
    }
    EXPECT_TRUE(angryAllTheWay) << "down the stairs too, and no wish for goods again";
    EXPECT_FALSE(countess->IsActive()) << "gone by the entrance";
    EXPECT_EQ(CellOf(*countess).J, 22);
    EXPECT_EQ(Task().money, 0);
    EXPECT_EQ(mShop->GetCells().GetCells()[0].goods, kCarrot) << "nothing sold";
}

TEST_F(BuyerStairsTest, TheExtraStopIsACellOfALevelStretchOfThePath)
{
    PersRunBuyer* sleeper = Buyer(2);
    ASSERT_EQ(sleeper->GetKind(), PersRunBuyer::kSleeper);
    sleeper->SetActive(true);
    struct Case
    {
        const char* name;
        IJ from;
        IJ to;
        std::vector<IJ> runCells;
        bool tooSmall;
    };
    // A zero-length walk logs the warning and picks nothing; one step and a climb give no run
    // cells; the walk from column 1 to 6 gives the inner cells 2 to 5, its ends left out, and the
    // stop must be one of them.
    const Case cases[] = {
        {"a walk that goes nowhere", {10, 22}, {10, 22}, {}, true},
        {"one step", {10, 22}, {11, 22}, {}, false},
        {"all up the stairs", {3, 22}, {3, 10}, {}, false},
        {"along the floor", {1, 22}, {6, 22}, {{2, 22}, {3, 22}, {4, 22}, {5, 22}}, false},
    };
    for (const Case& test : cases)
    {
        sleeper->SetIJ(test.from.I, test.from.J);
        // A walk to a bare cell, with no entity as its target.
        sleeper->GoTo({test.to.I, test.to.J, nullptr}, 0);
        const std::size_t before = LogCount("Path is too small!!");
        sleeper->PickExtraStop();
        EXPECT_EQ(LogCount("Path is too small!!") - before, test.tooSmall ? 1u : 0u) << test.name;
        EXPECT_EQ(sleeper->GetRunCells(), test.runCells) << test.name;
        if (test.runCells.empty())
        {
            EXPECT_TRUE(sleeper->GetExtraStops().empty()) << test.name;
        }
        else
        {
            ASSERT_EQ(sleeper->GetExtraStops().size(), 1u) << test.name;
            EXPECT_NE(std::find(test.runCells.begin(), test.runCells.end(), sleeper->GetExtraStops()[0]),
                      test.runCells.end())
                << test.name;
        }
    }
}

// She starts on the upper floor, carrying a carrot with no wish, and walks down the stairs to the
// exit.
TEST_F(BuyerStairsTest, ACountessLeavingWithHerGoodsOverTheStairsGoesOnToTheExit)
{
    PersRunBuyer* countess = Buyer(1);
    countess->SetActive(true);
    countess->SetIJ(2, 10);
    countess->SetCarriedGoods(kCarrot);
    countess->SetDream(-1);
    // The next buyer already holds the counter.
    Characters().SetCounterTaken(true);
    Entity* exit = mLevel.GetEntityManager()->GetEntity(Entity::kBuyersExit);
    WalkTarget target;
    ASSERT_TRUE(exit->GetWalkTarget(&target, 0));
    ASSERT_TRUE(countess->GoTo(target, 0));

    bool complained = false;
    bool turnedBack = false;
    for (int frame = 0; frame < 60 * 60 && countess->IsActive(); ++frame)
    {
        countess->Update(kFrame);
        complained = complained || countess->GetFrameIndexDream() == -5;
        // Any frame on which her target is not the exit counts as turning back.
        turnedBack = turnedBack || countess->GetWalkTarget() != exit;
    }
    EXPECT_TRUE(complained) << "she still dislikes the stairs";
    EXPECT_FALSE(turnedBack);
    EXPECT_FALSE(countess->IsActive());
    // Her last cell must be the exit's walk target cell.
    EXPECT_EQ(CellOf(*countess), (IJ{target.I, target.J})) << "gone by the exit";
    EXPECT_EQ(countess->GetFrameIndexDream(), -1);
    EXPECT_TRUE(Characters().IsCounterTaken()) << "the next buyer keeps the counter";
}

TEST_F(BuyerStairsTest, ABuyerTurningBackOnItsWayToTheTailLeavesTheCounterToTheBuyerWalkingThere)
{
    // The peasant has left the head place for the counter; the girl waits at the head place behind him.
    PersRunBuyer* walker = Buyer(3);
    PersRunBuyer* head = Buyer(4);
    WalkTarget counter;
    mShop->GetWalkTarget(&counter, EntityShop::kServingCellMode);
    walker->SetActive(true);
    walker->SetIJ(15, 22);
    // The peasant walks to the shop's serving cell with his place set to heading for the counter,
    // and the counter is marked taken.
    ASSERT_TRUE(walker->GoTo({counter.I, counter.J, mShop}, 0));
    walker->SetQueuePlace(PersRunBuyer::kToCounter);
    Characters().SetCounterTaken(true);
    const IJ headCell = Characters().GetQueuePlace(0);
    head->SetActive(true);
    head->SetIJ(headCell.I, headCell.J);
    // The girl stands on the head place's cell and holds place 0.
    head->GoTo({headCell.I, headCell.J, mShop}, 0);
    head->SetQueuePlace(0);
    Characters().SetQueuePlaceTaken(0, true);
    PersRunBuyer* countess = CountessOnTheStairs();

    const auto holdsCounter = [this](const PersRunBuyer& buyer)
    { return buyer.IsActive() && buyer.GetQueuePlace() < 0 && buyer.GetWalkTarget() == mShop; };
    int turnedBackAt = -1;
    int mostAtCounter = 0;
    int frame = 0;
    // Runs until the peasant's place changes from heading for the counter, at most thirty seconds.
    for (; frame < 60 * 30 && walker->GetQueuePlace() == PersRunBuyer::kToCounter; ++frame)
    {
        mLevel.Update(kFrame);
        // Her wish turning angry marks the frame she turned back.
        if (turnedBackAt < 0 && countess->GetFrameIndexDream() == PersRunBuyer::kAngry)
        {
            turnedBackAt = frame;
        }
        // Summed each frame; a peak of 2 would mean the girl went for the counter while the
        // peasant still did.
        mostAtCounter = std::max(mostAtCounter, static_cast<int>(holdsCounter(*walker)) +
                                                    static_cast<int>(holdsCounter(*head)));
    }
    ASSERT_GE(turnedBackAt, 0) << "the countess turned back while the peasant walked";
    EXPECT_EQ(walker->GetQueuePlace(), PersRunBuyer::kAtCounter) << "he reached the counter at " << frame;
    EXPECT_EQ(mostAtCounter, 1) << "one buyer at a time goes to the counter";
    EXPECT_EQ(head->GetQueuePlace(), 0) << "the girl still waits at the head place";
    EXPECT_EQ(Characters().GetBuyersQueue()[0].taken, 1);
    EXPECT_TRUE(Characters().IsCounterTaken());
}

// A countess that turned back on the stairs and left comes back as any new buyer: no wish from before
// the climb, so three carrots (fewer than she once wanted) let a countess in, and nothing stays set
// aside for a buyer off the field.
TEST_F(BuyerStairsTest, ABuyerThatTurnedBackAndLeftKeepsNoWishAndHoldsNoGoods)
{
    PersRunBuyer* countess = CountessOnTheStairs();
    for (int frame = 0; frame < 60 * 60 && countess->IsActive(); ++frame)
    {
        countess->Update(kFrame);
    }
    ASSERT_FALSE(countess->IsActive()) << "turned back and gone by the entrance";
    // Leaving clears her wish to the no-wish value.
    EXPECT_EQ(countess->GetFrameIndexDream(), Pers::kNoDream);

    Put(0, kCarrot);
    Put(1, kCarrot);
    Put(2, kCarrot);
    // The panel's current kind must be hers, so the next admission can let in a countess.
    ASSERT_EQ(mPanel.GetPers().GetCurrentKind(), countess->GetKind());
    Admit();
    const std::vector<std::uint16_t> inside = OnField();
    ASSERT_EQ(inside.size(), 1u);
    // Three carrots are on the shelves, and the buyer let in wants exactly three.
    EXPECT_EQ(Buyer(inside.front())->GetObjBuyCount(), 3);
    for (const StoreCell& cell : mShop->GetCells().GetCells())
    {
        // Shelf cells may be set aside only for the buyer now inside.
        EXPECT_TRUE(cell.buyer == 0 || cell.buyer == inside.front())
            << "nothing is kept for a buyer off the field";
    }
}

// A countess that turned back and left wants what the shelves hold when she comes again. Were her old
// wish (four carrots) given back, the four places holding two tomatoes and two carrots would never let her
// in, and as the portraits wait for her, no buyer would come to empty them.
TEST_F(BuyerStairsTest, ACountessThatTurnedBackAndLeftComesAgainForWhatTheShelvesHold)
{
    PersRunBuyer* countess = CountessOnTheStairs();
    for (int frame = 0; frame < 60 * 60 && countess->IsActive(); ++frame)
    {
        countess->Update(kFrame);
    }
    ASSERT_FALSE(countess->IsActive()) << "turned back and gone by the entrance";
    // Her earlier want is larger than two, more than the two carrots placed below could meet.
    ASSERT_GT(countess->GetWantedCount(), 2u);
    constexpr std::uint8_t kTomato = 85;
    Buyer(10)->SetActive(true); // the other countess is on the field
    std::vector<StoreCell>& cells = mShop->GetCells().GetCells();
    std::size_t placed = 0;
    // Fills the unlocked cells in order: tomatoes in the first two, carrots in the rest.
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (cells[i].unlocked != 0)
        {
            Put(i, placed < 2 ? kTomato : kCarrot);
            ++placed;
        }
    }
    ASSERT_EQ(placed, 4u);
    ASSERT_EQ(mPanel.GetPers().GetCurrentKind(), countess->GetKind());
    // Up to three admission tries, stopping once she is on the field.
    for (int round = 0; round < 3 && !countess->IsActive(); ++round)
    {
        Admit();
    }
    EXPECT_TRUE(countess->IsActive()) << "let in";
    EXPECT_GT(countess->GetObjBuyCount(), 0);
}
