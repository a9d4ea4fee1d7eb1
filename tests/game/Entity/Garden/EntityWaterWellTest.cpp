/*
 * Tests the water well's order queue, its order and upgrade buttons, its winch, the thief's theft
 * and the hint arrow, plus whether its save record loads back, on the panel fixture's money and
 * price tables. Each test starts from a well at cell (5, 10) that has been reset. Clicks are
 * played as one panel frame: the well fills the panel's page, the widget manager reports the
 * button, and the well handles the event. Save records are compared byte for byte, and broken
 * copies must leave the reader failed.
 */
#include "game/Entity/Garden/EntityWaterWell.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "game/Util/HintArrow.h"
#include "tests/game/Entity/Garden/GardenPanelFixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

class EntityWaterWellTest : public TestSupport::GardenPanelFixture
{
protected:
    // After Reset the queue holds three pails and the money is still the fixture's 1000, as the
    // first test checks.
    EntityWaterWellTest()
    {
        mWell.Place(5, 10);
        mWell.Reset();
    }

    // The well's page with the button clicked this frame.
    void Click(const std::string& name)
    {
        // ChangeGui has to run first so the current page is the well's, because Clicked looks the
        // button up on that page. Clearing the message afterwards stops a later OnGuiEvent from
        // reading the same click again.
        mWell.ChangeGui();
        Clicked(name);
        mWell.OnGuiEvent();
        mWidgets.RemoveMessage();
    }

    void EmptyQueue()
    {
        // Removing entry 0 until the count reaches zero never indexes past the shrinking queue.
        while (mWell.GetTaskCount() > 0)
        {
            mWell.RemoveTask(0, false);
        }
    }

    static std::vector<std::uint8_t> Record(EntityWaterWell& well)
    {
        // A fresh writer holds only this well's record, so two wells' bytes can be compared
        // directly.
        Korrin::BinaryWriter out;
        well.Save(out);
        return out.Bytes();
    }

    EntityWaterWell mWell;
};

} // namespace

TEST_F(EntityWaterWellTest, ALevelStartsWithThreePrepaidSmallPailsAndItsMoney)
{
    EXPECT_EQ(mTask.money, 1000);
    ASSERT_EQ(mWell.GetTaskCount(), 3u);
    for (std::uint8_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mWell.GetTask(i), 126);
    }
    EXPECT_EQ(mWell.GetTaskLimit(), 3);
}

// The queue is refilled to three after one pail is taken, and the money does not change. A second
// Reset shows that repeated resets neither add pails nor pay out more.
TEST_F(EntityWaterWellTest, ARestartedLevelStartsWithTheThreePailsAgainAndItsMoney)
{
    mWell.RemoveTask(0, false);
    mWell.Reset();
    EXPECT_EQ(mTask.money, 1000) << "the pails that did not fit the queue were paid in";
    EXPECT_EQ(mWell.GetTaskCount(), 3u);
    mWell.Reset();
    EXPECT_EQ(mTask.money, 1000);
    EXPECT_EQ(mWell.GetTaskCount(), 3u);
}

TEST_F(EntityWaterWellTest, OrderButtonsOpenByLevelAndMoney)
{
    struct Case
    {
        std::uint16_t level;
        std::int32_t money;
        bool small, medium, large;
    };
    // The small order's caption is "15", so a money of 14 is one short and closes every button. At
    // level 2 a money of 25 still opens the small order but no larger one.
    const Case cases[] = {{0, 1000, true, false, false},
                          {1, 1000, true, true, false},
                          {2, 1000, true, true, true},
                          {2, 25, true, false, false},
                          {0, 14, false, false, false}};
    for (const Case& test : cases)
    {
        mWell.SetUpgradeLevel(test.level);
        mTask.money = test.money;
        mWell.ChangeGui();
        // ChangeGui is expected to switch the panel to page 2 whatever the level and money.
        EXPECT_EQ(mPanel.GetCurrent(), 2);
        EXPECT_EQ(Open("WAT_TASK1"), test.small) << test.level << " " << test.money;
        EXPECT_EQ(Open("WAT_TASK2"), test.medium) << test.level << " " << test.money;
        EXPECT_EQ(Open("WAT_TASK3"), test.large) << test.level << " " << test.money;
    }
    mWell.SetUpgradeLevel(0);
    mWell.ChangeGui();
    EXPECT_EQ(Caption("WAT_TASK1"), u"15");
    EXPECT_EQ(Caption("WAT_TASK3"), u"") << "a locked order shows no price";
}

TEST_F(EntityWaterWellTest, AFourthOrderIsRefusedAndTheQueueTakesMoreAfterEachUpgrade)
{
    // The queue is already at its limit of three, so this order is refused and nothing is paid.
    Click("WAT_TASK1");
    EXPECT_EQ(mWell.GetTaskCount(), 3u);
    EXPECT_EQ(mTask.money, 1000) << "a refused order costs nothing";

    // At the unlocked maximum the upgrade is refused before anything is paid.
    Click("WAT_UPGRADE");
    EXPECT_EQ(mWell.GetUpgradeLevel(), 0);
    EXPECT_EQ(mTask.money, 1000);

    // Once the cost table allows level 2, a second well at (3, 10) is placed and reset. It can
    // then be upgraded twice, and each level raises the queue limit by one: 3, 4, 5.
    mTable.GetCostPtr(Entity::kWaterWell)->upgradeLevel = 2;
    EntityWaterWell well;
    well.Place(3, 10);
    well.Reset();
    const std::int32_t before = mTask.money;
    well.ChangeGui();
    Clicked("WAT_UPGRADE");
    well.OnGuiEvent();
    EXPECT_EQ(well.GetUpgradeLevel(), 1);
    EXPECT_EQ(well.GetTaskLimit(), 4);
    EXPECT_EQ(mTask.money, before - 200);
    // Clicked was not called again, so the message from the earlier call is still set and each
    // OnGuiEvent repeats the upgrade click.
    well.OnGuiEvent();
    EXPECT_EQ(well.GetUpgradeLevel(), 2);
    EXPECT_EQ(well.GetTaskLimit(), 5);
    const std::int32_t atTop = mTask.money;
    well.OnGuiEvent();
    EXPECT_EQ(well.GetUpgradeLevel(), 2);
    EXPECT_EQ(mTask.money, atTop) << "the last level is not paid for again";
    mWidgets.RemoveMessage();
}

TEST_F(EntityWaterWellTest, TheWinchStopsAtTheTopAndGoesDownOnlyWhenThePailLeaves)
{
    // 600 frames of 1/60 s make 10 s. The winding is checked every frame, never passes
    // kWindingLimit, and ends exactly on it.
    for (int frame = 0; frame < 600; ++frame)
    {
        mWell.Update(1.0f / 60.0f);
        ASSERT_LE(mWell.GetWinding(), EntityWaterWell::kWindingLimit);
    }
    EXPECT_EQ(mWell.GetWinding(), EntityWaterWell::kWindingLimit);

    // The gardener takes the order: the pail stays up until the gardener has lifted it.
    ASSERT_TRUE(mWell.PopTask());
    EXPECT_TRUE(mWell.IsBusy());
    EXPECT_EQ(mWell.GetCurrentKind(), 0);
    EXPECT_EQ(mWell.GetTaskCount(), 2u);
    EXPECT_EQ(mWell.GetWinding(), EntityWaterWell::kWindingLimit);
    mWell.ReleasePail();
    EXPECT_FALSE(mWell.IsBusy());
    EXPECT_EQ(mWell.GetWinding(), 0.0f);

    EmptyQueue();
    mWell.Update(1.0f);
    EXPECT_EQ(mWell.GetWinding(), 0.0f) << "an empty queue leaves the winch down";
    EXPECT_FALSE(mWell.PopTask()) << "nothing to take leaves the well as it is";
    EXPECT_FALSE(mWell.IsBusy());
}

TEST_F(EntityWaterWellTest, TheThiefTakesTheFirstOrderOfAWellThatHasOne)
{
    // One second of Update raises the winch. The theft at the well's cell then drops the first
    // order and lowers the winch, and it pays no money back.
    mWell.Update(1.0f);
    EXPECT_FALSE(mWell.IsEmptyFor(0, 5, 10));
    EXPECT_TRUE(mWell.Interact(0, 5, 10));
    EXPECT_EQ(mWell.GetTaskCount(), 2u);
    EXPECT_EQ(mWell.GetWinding(), 0.0f);
    EXPECT_EQ(mTask.money, 1000) << "a theft refunds nothing";
    EmptyQueue();
    EXPECT_TRUE(mWell.IsEmptyFor(0, 5, 10));
    EXPECT_FALSE(mWell.Interact(0, 5, 10));
}

TEST_F(EntityWaterWellTest, TheArrowPointsAtTheOrdersWhenSelectedAndHangsOverTheWellOtherwise)
{
    // When the well is not selected the arrow hangs at the well's place moved by (5 - 118, -79 -
    // 177), that is (-113, -256). When the well is pressed the arrow sits at the fixed place (369,
    // 497).
    EXPECT_EQ(mWell.ArrowPlace(),
              (Korrin::Vector2{mWell.GetX() + 5.0f - 118.0f, mWell.GetY() - 79.0f - 177.0f}));
    mWell.SetPressed(1);
    EXPECT_EQ(mWell.ArrowPlace(), (Korrin::Vector2{369.0f, 497.0f}));
}

TEST_F(EntityWaterWellTest, ARecordReadsBackAndHostileOnesAreRefused)
{
    // The pail is taken after half a second, so the record holds a busy well and a winding that is
    // not zero.
    mWell.Update(0.5f);
    ASSERT_TRUE(mWell.PopTask());
    const std::vector<std::uint8_t> good = Record(mWell);
    {
        EntityWaterWell loaded;
        Korrin::BinaryReader in(good);
        loaded.Load(in);
        ASSERT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(Record(loaded), good);
    }
    // busy, kind, winding, reserved word end the record.
    const std::size_t busy = good.size() - 10;
    const auto withFloat = [&good](float value)
    {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + bytes.size() - 8, &value, sizeof value);
        return bytes;
    };
    std::vector<std::uint8_t> twoBusy = good;
    twoBusy[busy] = 2;
    std::vector<std::uint8_t> fourthKind = good;
    fourthKind[busy + 1] = 3;
    const std::vector<std::vector<std::uint8_t>> hostile = {
        twoBusy,
        fourthKind,
        withFloat(17.5f),
        withFloat(-1.0f),
        withFloat(std::numeric_limits<float>::quiet_NaN()),
        std::vector<std::uint8_t>(good.begin(), good.end() - 1)};
    // Each broken record is loaded into a fresh well, and only the reader's Ok flag is checked.
    for (std::size_t i = 0; i < hostile.size(); ++i)
    {
        EntityWaterWell loaded;
        Korrin::BinaryReader in(hostile[i]);
        loaded.Load(in);
        EXPECT_FALSE(in.Ok()) << i;
    }
}
