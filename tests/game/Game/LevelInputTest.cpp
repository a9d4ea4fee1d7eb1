/*
 * Drives the level's mouse handling end to end. Each test builds a small level with
 * LevelFileBuilder and moves the headless window's mouse through the render fixture's services.
 * The input manager then reads the mouse, and the level advances one frame so the test can check
 * which field object is hovered, pressed or pending. A click takes two frames, button up and then
 * down, because a button held across frames counts as no new click. The tests also cover the
 * global InputLocks flags, the end-of-level timer, cancelling a well's order for a refund, and a
 * bag click that goes on to the rope.
 */
#include "engine/App/InputManager.h"
#include "engine/Render/RenderSystem.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityRope.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/MoneyAnimatedSprite.h"
#include "game/Pers/ThiefBag.h"
#include "game/Util/InputLocks.h"
#include "platform/Window/WindowSystem.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/game/LevelFileBuilder.h"

#include <gtest/gtest.h>

using TestSupport::LevelFileBuilder;

namespace
{

// A built level with the mouse of the headless window, read by the input manager each frame.
class LevelInputTest : public testing::Test
{
protected:
    LevelInputTest()
    {
        LevelFileBuilder level = LevelFileBuilder::Complete();
        level.Floor(10);
        level.Object(4, 10, 14);
        level.Object(10, 10, 14);
        // A rope hangs in column 13 from row 5 down to its foot on the floor.
        for (int j = 5; j < 10; ++j)
        {
            // The rope's top cell, row 5, gets a tile of its own; the cells below it share
            // another, and the rope tests expect its highlight to start at row 5.
            level.Tile(13, j, j == 5 ? 72 : 88);
            level.Object(13, j, 1);
        }
        // The level is reset after building, so the entities looked up next exist; mShop stays
        // null if the level has no shop, which the first test asserts against.
        mLevel.Build(level.Parsed());
        mLevel.ResetLevel();
        mShop = mLevel.GetEntityManager()->GetEntity(Entity::kShop);
    }
    // The locks are static flags that outlive the fixture, so they are cleared here so that a test
    // which sets fieldClicksLocked or levelFrozen cannot change the next test.
    ~LevelInputTest() override { InputLocks::SetAll(false); }

    // One frame with the mouse at (x, y), the left button down or up.
    bool Frame(float x, float y, bool down, float dt = 0.1f)
    {
        Platform::MouseInput& mouse = mRender.Services().Window().Mouse();
        mouse.MoveTo({static_cast<int>(x), static_cast<int>(y)});
        mRender.Services().Window().PressMouseButton(0, down);
        // The input manager must read the window's new mouse state before the level updates, or
        // the level would see last frame's position and button.
        mInput.Update();
        // Returns the level's own result, which turns false once the level has ended, as the
        // one-second-after-goals test shows.
        return mLevel.Update(dt);
    }
    void Click(const Entity& entity)
    {
        // The mouse goes 5 pixels inside the top-left corner, so a rect only touching the point
        // does not count; the first frame moves with the button up so that the second frame's
        // press is new.
        const Korrin::Rect& rect = entity.GetRect();
        Frame(rect.left + 5.0f, rect.top + 5.0f, false);
        Frame(rect.left + 5.0f, rect.top + 5.0f, true);
    }

    // A shown (and so focused) window for the mouse device.
    static Platform::WindowHandle ShownWindow(Platform::WindowSystem& windows)
    {
        // The window procedure answers 0 to every message; only the window's existence and focus
        // matter here.
        const Platform::WindowHandle window =
            windows.CreateAppWindow("level", 0, {0, 0, 1024, 768},
                                    [](Platform::WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)
                                    { return std::intptr_t{0}; });
        windows.ShowWindow(window, Platform::ShowCommand::Normal);
        return window;
    }

    TestSupport::RenderFixture mRender;
    // Members are built in declaration order, so the render fixture and its window services exist
    // before this window is created for the input manager.
    Korrin::InputManager mInput{ShownWindow(mRender.Services().Window())};
    Level mLevel;
    Entity* mShop = nullptr;
};

} // namespace

TEST_F(LevelInputTest, AClickOnAnEntitySelectsItUntilAClickElsewhere)
{
    ASSERT_NE(mShop, nullptr);
    Click(*mShop);
    EXPECT_EQ(mLevel.GetPendingObject(), mShop);
    EXPECT_EQ(mShop->GetPressed(), 1);
    EXPECT_EQ(mShop->GetHover(), 1);
    // Holding the button is no new click.
    Frame(mShop->GetRect().left + 5.0f, mShop->GetRect().top + 5.0f, true);
    EXPECT_EQ(mLevel.GetPendingObject(), mShop);
    // The bare field takes the next click: nothing is selected.
    Frame(500.0f, 20.0f, false);
    // Hover is dropped on the first frame the mouse leaves the shop, before any press.
    EXPECT_EQ(mShop->GetHover(), -1);
    Frame(500.0f, 20.0f, true);
    EXPECT_EQ(mLevel.GetPendingObject(), nullptr);
    EXPECT_EQ(mShop->GetPressed(), -1);
}

TEST_F(LevelInputTest, OnlyTheFirstObjectUnderTheMouseIsHoveredAndClicked)
{
    // The two wells overlap nothing; a click on the second selects the second.
    Entity* first = nullptr;
    Entity* second = nullptr;
    // The first well found goes to first and any later one to second, so with the two wells of
    // this level each pointer gets one.
    for (const auto& [type, entity] : mLevel.GetEntityManager()->GetEntities())
    {
        if (type == Entity::kWaterWell)
        {
            (first == nullptr ? first : second) = entity;
        }
    }
    ASSERT_NE(second, nullptr);
    Click(*second);
    EXPECT_EQ(mLevel.GetPendingObject(), second);
    // Only the object under the mouse is hovered; the other well reads -1.
    EXPECT_EQ(first->GetHover(), -1);
    Click(*first);
    EXPECT_EQ(mLevel.GetPendingObject(), first);
    EXPECT_EQ(second->GetPressed(), -1);
}

TEST_F(LevelInputTest, InputLocksKeepClicksAwayAndTheFrozenLevelStopsItsClock)
{
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    ASSERT_NE(task, nullptr);
    // Each Click is two frames of 0.1 s, so the clock is expected to gain 0.2 s per click.
    const float before = task->levelTime;
    InputLocks::fieldClicksLocked = true;
    Click(*mShop);
    EXPECT_EQ(mLevel.GetPendingObject(), nullptr);
    // The clock still runs with field clicks locked: 0.2 s after one click, though the click
    // selected nothing.
    EXPECT_NEAR(task->levelTime, before + 0.2f, 1e-5f);
    InputLocks::fieldClicksLocked = false;
    Click(*mShop);
    ASSERT_EQ(mLevel.GetPendingObject(), mShop);
    InputLocks::levelFrozen = true;
    Frame(0.0f, 0.0f, false);
    EXPECT_EQ(mShop->GetPressed(), -1) << "every object drops its pressed state";
    // before + 0.4 comes from the two clicks alone (0.2 each), so the frozen frame's 0.1 s is not
    // added to the level time.
    EXPECT_NEAR(task->levelTime, before + 0.4f, 1e-5f);
}

TEST_F(LevelInputTest, ASwitchedOffSelectionIsDropped)
{
    Click(*mShop);
    ASSERT_EQ(mLevel.GetPendingObject(), mShop);
    mShop->SetSelectable(false);
    // Any frame, even with the mouse away from the shop, drops a pending object that is no longer
    // selectable.
    Frame(0.0f, 0.0f, false);
    EXPECT_EQ(mLevel.GetPendingObject(), nullptr);
    EXPECT_EQ(mShop->GetPressed(), -1);
}

TEST_F(LevelInputTest, TheLevelEndsOneSecondAfterTheLastGoal)
{
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    ASSERT_NE(task, nullptr);
    task->allGoalsMet = 1;
    // With all goals met, 0.5 s and then another 0.5 s bring the total to exactly 1.0 s and still
    // return true; the 0.01 s frame after that returns false.
    EXPECT_TRUE(Frame(0.0f, 0.0f, false, 0.5f));
    EXPECT_TRUE(Frame(0.0f, 0.0f, false, 0.5f));
    EXPECT_FALSE(Frame(0.0f, 0.0f, false, 0.01f));
}

TEST_F(LevelInputTest, OfTwoOverlappingObjectsOnlyTheFirstInTheListIsHoveredAndClicked)
{
    std::vector<Entity*> wells;
    for (FieldObject* object : mLevel.GetObjects())
    {
        if (object->GetType() == Entity::kWaterWell)
        {
            wells.push_back(dynamic_cast<Entity*>(object));
        }
    }
    ASSERT_EQ(wells.size(), 2u);
    // Both wells now cover the same rect, so the order of the level's object list alone decides
    // which one takes the hover and the click.
    wells[1]->SetRect(wells[0]->GetRect());
    Click(*wells[1]);
    EXPECT_EQ(wells[0]->GetHover(), 1);
    EXPECT_EQ(wells[1]->GetHover(), -1);
    EXPECT_EQ(mLevel.GetPendingObject(), wells[0]);
    EXPECT_EQ(wells[1]->GetPressed(), -1);
}

TEST_F(LevelInputTest, NoObjectTakesAClickWithoutTheMouseOverIt)
{
    Frame(500.0f, 20.0f, false);
    Frame(500.0f, 20.0f, true);
    // TryClick needs both a press this frame and the mouse over the entity; here the press
    // happened at (500, 20), away from the shop.
    EXPECT_FALSE(mShop->TryClick()) << "the button went down this frame, but elsewhere";
    EXPECT_EQ(mShop->GetPressed(), -1);
}

TEST_F(LevelInputTest, AClickOnAQueuedOrderCancelsItWithARefund)
{
    Entity* well = mLevel.GetEntityManager()->GetEntity(Entity::kWaterWell);
    // The level's prepaid pails make room for three orders of our own.
    while (well->GetTaskCount() > 0)
    {
        // Removing index 0 until the count is 0 clears the well's preset orders, so the three
        // orders below start at indices 0, 1 and 2.
        well->RemoveTask(0, false);
    }
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    // The money is set to exactly the three orders' prices, 15 + 26 + 36 = 77, so the 0 after them
    // shows that each order was charged.
    task->money = 15 + 26 + 36;
    well->SetTaskPosition(300.0f, 100.0f);
    ASSERT_TRUE(well->AddTask(126));
    ASSERT_TRUE(well->AddTask(127));
    ASSERT_TRUE(well->AddTask(128));
    ASSERT_EQ(task->money, 0);
    Frame(300.0f + 46.0f + 10.0f, 110.0f, false);
    // A press 56 pixels right of the task position lands on the last order, 128; it is refunded
    // its 36, and 127 stays at index 1.
    Frame(300.0f + 46.0f + 10.0f, 110.0f, true);
    EXPECT_EQ(task->money, 36);
    ASSERT_EQ(well->GetTaskCount(), 2u);
    EXPECT_EQ(well->GetTask(1), 127);
    ASSERT_EQ(mLevel.GetMoneyAnimation()->GetEntries().size(), 1u) << "the refund rises as a money figure";
    // On the column shared by the first two icons only the first order goes.
    Frame(323.0f, 110.0f, false);
    // At x 323 the first two icons overlap; only order 126 at index 0 is removed, which leaves 127
    // at index 0.
    Frame(323.0f, 110.0f, true);
    EXPECT_EQ(well->GetTaskCount(), 1u);
    EXPECT_EQ(well->GetTask(0), 127);
}

// A bag lying at the rope's foot answers the mouse and lets the level ask on: the same click pays the bag
// and goes on to the rope, whose page it opens.
TEST_F(LevelInputTest, AClickOnABagAtTheRopesFootPaysTheBagAndOpensTheRope)
{
    auto* bags = dynamic_cast<ThiefBag*>(mLevel.Find("ThiefBagList"));
    FieldObject* rope = mLevel.GetEntityManager()->GetEntity(Entity::kRope);
    ASSERT_NE(bags, nullptr);
    ASSERT_NE(rope, nullptr);
    // The bag is dropped at column 13, the rope's column, times 64 plus 32, and at floor row 10
    // times 24 plus 40.
    bags->AddBag(13.0f * 64.0f + 32.0f, 10.0f * 24.0f + 40.0f);
    // The loop is capped at 600 frames of 1/60 s, ten seconds, so a bag that never lands fails the
    // assert below instead of hanging the test.
    for (int frame = 0; frame < 600 && bags->GetBags().front().speed != ThiefBag::kLanded; ++frame)
    {
        bags->Update(1.0f / 60.0f);
    }
    const ThiefBag::Bag bag = bags->GetBags().front();
    ASSERT_EQ(bag.speed, ThiefBag::kLanded);
    // A landed bag rests 46 pixels above the point it was dropped at.
    ASSERT_EQ(bag.y, 10.0f * 24.0f + 40.0f - 46.0f) << "on the floor at the rope's foot";
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    const std::int32_t money = task->money;
    Frame(bag.x + 30.0f, bag.y + 40.0f, false);
    Frame(bag.x + 30.0f, bag.y + 40.0f, true);
    EXPECT_TRUE(bags->GetBags().empty());
    EXPECT_EQ(task->money, money + 50);
    EXPECT_EQ(mLevel.GetPendingObject(), rope);
    // The rope's highlight is read at column 13, row 5, the top cell built in the fixture.
    const IJ selected = mLevel.GetGameField()->GetRopeHighlight(1);
    EXPECT_EQ(selected.I, 13) << "the rope's column is the one its page shows";
    EXPECT_EQ(selected.J, 5);
}
