/*
 * Drives a GamePanel built from the sample media through page selection, input locking, hit
 * testing of the panel and its tabs, the clock and medal captions, goal figures, the portrait row,
 * and hovering and clicking with a mouse. The rendering checks draw the panel into the back buffer
 * and compare pixels between variants, such as the same panel with and without goals, so only what
 * one change adds is measured. The panel reads the level's time, money and goals from the
 * fixture's LevelTaskInfo. It reports through ReportRecorder and the log, and the tests read both
 * back.
 */
#include "game/Game/GamePanel.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleSystemList.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/GamePanelPers.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "platform/Window/WindowSystem.h"
#include "tests/game/SampleMedia.h"
#include "tests/support/AchievementDefinitions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using TestSupport::ReportRecorder;

namespace
{

// Red, green and blue of a back-buffer pixel.
std::array<int, 3> Channels(std::uint32_t pixel)
{
    // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x00FF8000
    // gives {255, 128, 0}. The top byte is ignored.
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// The panel built from the sample "Panel.gui", with the goals and clock of a level.
class GamePanelTest : public TestSupport::SampleMediaTest
{
protected:
    // Particles are loaded and achievement 14 is defined before Init. Reset follows Init so each
    // test starts as a level would, with the panel's info not yet ready.
    GamePanelTest()
    {
        mParticlesOfGame.Load();
        TestSupport::DefineAchievements(mAchievements, "{ {Id = 14, MaxProgress = 1000, Prize = 1} }");
        mPanel.Init();
        mPanel.Reset();
    }

    std::string Caption(const char* name)
    {
        // The cast gives null for a missing name or for an element that is not text. "(none)" then
        // makes the comparison fail with a readable value.
        auto* text = dynamic_cast<Korrin::GuiText*>(mPanel.GetTopInfo()->GetByName(name));
        return text != nullptr ? std::string(text->mCaption.begin(), text->mCaption.end()) : "(none)";
    }

    void Clock(float seconds)
    {
        // Update runs with zero elapsed time, so the time shown is exactly the level time set
        // here.
        mTask.levelTime = seconds;
        mPanel.Update(0.0f);
    }

    Platform::Image DrawnPanel()
    {
        // Updated first so the captions match the task before drawing; the back buffer is taken
        // after EndScene.
        mPanel.Update(0.0f);
        mRender.Render().BeginFrame();
        mRender.Render().BeginScene(nullptr);
        mPanel.Draw();
        mRender.Render().EndScene();
        return mRender.BackBuffer();
    }

    Korrin::GuiManager mWidgets;
    LevelTaskInfo mTask;
    AchievementSystem mAchievements;
    GameParticleManager mParticlesOfGame;
    // Declared last, so the panel is constructed after, and destroyed before, the task,
    // achievements and particle manager above it.
    GamePanel mPanel;
};

} // namespace

TEST_F(GamePanelTest, TheSampleLayoutHoldsEveryPageAndElement)
{
    ASSERT_NE(mPanel.GetTopInfo(), nullptr);
    // Elements that later tests look up by name.
    for (const char* name : {"Money_Text", "Time_Text", "BonuseTime_Text", "Medal", "GAMEPANELMENU"})
    {
        EXPECT_NE(mPanel.GetTopInfo()->GetByName(name), nullptr) << name;
    }
    for (std::uint16_t page = 0; page < GamePanel::kPanelCount; ++page)
    {
        EXPECT_NE(mPanel.GetPanel(page), nullptr) << page;
    }
    // No report box may be raised while the layout loads; on failure, the first report is printed.
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << (Reports().empty() ? "" : Reports().front());
}

TEST_F(GamePanelTest, EachEntityTypeSelectsItsPage)
{
    // Pairs of {entity type, expected page}. Types such as 2, 27, 28 and 135 fall to page 0.
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {5, 1}, {132, 1}, {14, 2},  {26, 3},   {46, 3}, {66, 3}, {10, 4}, {17, 5},
        {1, 7}, {25, 10}, {65, 10}, {129, 11}, {27, 0}, {28, 0}, {2, 0},  {135, 0}};
    for (const auto& [type, page] : cases)
    {
        // Params are set before each switch, so for the page-0 cases the checks below see the icon
        // index and upgrade maximum reset, not merely left at their defaults.
        mPanel.SetPanelParam(nullptr, 3, 0, 4, 0);
        mPanel.SetCurrentByType(type);
        EXPECT_EQ(mPanel.GetCurrent(), page) << type;
        if (page == 0)
        {
            EXPECT_EQ(mPanel.GetIconIndex(), -1) << type;
            EXPECT_EQ(mPanel.GetUpgradeMax(), 0u) << type;
        }
    }
    ReportRecorder::Clear();
    // kPanelCount is one past the last page, so this call is out of range and must be reported.
    mPanel.SetCurrent(GamePanel::kPanelCount);
    EXPECT_EQ(ReportRecorder::LastDescription(), "GamePanel::SetCurrent");
}

TEST_F(GamePanelTest, OnlyTheShownPageTakesInput)
{
    // With no page shown, every page is disabled; showing page 3 then enables that page alone.
    mPanel.ShowPanel(GamePanel::kNoPanel);
    for (std::uint16_t page = 0; page < GamePanel::kPanelCount; ++page)
    {
        EXPECT_TRUE(mPanel.GetPanel(page)->IsDisabled()) << page;
    }
    mPanel.SetCurrent(3);
    for (std::uint16_t page = 0; page < GamePanel::kPanelCount; ++page)
    {
        EXPECT_EQ(mPanel.GetPanel(page)->IsDisabled(), page != 3) << page;
    }
}

TEST_F(GamePanelTest, AModalWindowLocksTheShownPageAndTheTopBarUntilItCloses)
{
    mPanel.SetCurrent(3);
    // The top bar is enabled first so the lock can be seen disabling it and the unlock restoring
    // it.
    mPanel.GetTopInfo()->SetDisabled(false);
    mPanel.LockForWindow();
    EXPECT_TRUE(mPanel.GetPanel(3)->IsDisabled());
    EXPECT_TRUE(mPanel.GetTopInfo()->IsDisabled());
    mPanel.UnlockAfterWindow();
    EXPECT_FALSE(mPanel.GetPanel(3)->IsDisabled());
    EXPECT_FALSE(mPanel.GetTopInfo()->IsDisabled());
    // Page 2 was disabled by SetCurrent(3), and the unlock does not enable it.
    EXPECT_TRUE(mPanel.GetPanel(2)->IsDisabled()) << "a page not shown stays as it was";
}

TEST_F(GamePanelTest, ClicksOnThePanelAndItsTabsAreKeptFromTheField)
{
    struct Case
    {
        std::uint16_t page;
        Korrin::Vector2 point;
        bool over;
    };
    // On every page the panel's band starts at y 675; 674 is outside it. The shown page's tabs
    // reach higher, from y 635 down, out to x 188 on page 5 and x 360 on page 3, while page 0 has
    // nothing there.
    const Case cases[] = {
        {0, {0.0f, 675.0f}, true},    {0, {1026.0f, 770.0f}, true}, {0, {500.0f, 674.0f}, false},
        {0, {100.0f, 650.0f}, false}, {5, {188.0f, 635.0f}, true},  {5, {189.0f, 650.0f}, false},
        {3, {360.0f, 650.0f}, true},  {3, {361.0f, 650.0f}, false}, {3, {100.0f, 634.0f}, false},
    };
    for (const Case& c : cases)
    {
        mPanel.SetCurrent(c.page);
        EXPECT_EQ(mPanel.IsPointOverPanel(c.point), c.over) << c.page << " " << c.point.x << "," << c.point.y;
    }
}

TEST_F(GamePanelTest, TheClockShowsMinutesWithinTheHourAndRewardsLongLevels)
{
    // 61 min 5.9 s shows "01:05": minutes are taken within the hour and the part-second is
    // dropped.
    Clock(61.0f * 60.0f + 5.9f);
    EXPECT_EQ(Caption("Time_Text"), "01:05");
    // Achievement 14 advances once per Update while the level time is above 1800 s. It does not
    // advance at exactly 1800, and it advances again on every later frame.
    Clock(30.0f * 60.0f);
    EXPECT_EQ(mAchievements.GetData(14)->mProgress, 0u) << "30:00 exactly";
    Clock(30.0f * 60.0f + 1.0f);
    EXPECT_EQ(mAchievements.GetData(14)->mProgress, 1u);
    Clock(30.0f * 60.0f + 2.0f);
    EXPECT_EQ(mAchievements.GetData(14)->mProgress, 2u) << "every frame";
}

TEST_F(GamePanelTest, TheMedalFollowsTheTwoTimeLimits)
{
    // The gold limit is 2:00 (120 s) and the silver limit 3:30 (210 s).
    mTask.goldMinutes = 2;
    mTask.goldSeconds = 0;
    mTask.silverMinutes = 3;
    mTask.silverSeconds = 30;
    // Rows are {level time, medal frame, caption}. Up to 120 s the caption shows the gold limit
    // with frame 0, from 121 s the silver limit with frame 1, and from 211 s nothing with frame 2.
    const std::tuple<float, std::uint32_t, const char*> cases[] = {{0.0f, 0, "02:00"},
                                                                   {120.0f, 0, "02:00"},
                                                                   {121.0f, 1, "03:30"},
                                                                   {210.0f, 1, "03:30"},
                                                                   {211.0f, 2, ""}};
    for (const auto& [seconds, frame, caption] : cases)
    {
        Clock(seconds);
        // MedalFrame is given the first second past each limit, 121 and 211. So 120 returns 0 and
        // 121 returns 1.
        EXPECT_EQ(GamePanel::MedalFrame(static_cast<std::uint32_t>(seconds), 121, 211), frame) << seconds;
        EXPECT_EQ(Caption("BonuseTime_Text"), caption) << seconds;
    }
}

// Past both limits the figure is emptied, not hidden, and keeps the second medal's colour; drawn, it shows
// nothing where the time stood (no "00:00" of the layout).
TEST_F(GamePanelTest, PastBothLimitsTheMedalsFigureIsEmptiedAndDrawsNothing)
{
    mTask.goldMinutes = 2;
    mTask.silverMinutes = 3;
    // At 150 s the figure shows the second limit; at 181 s both limits are past.
    Clock(150.0f);
    const Platform::Image withFigure = DrawnPanel();
    Clock(181.0f);
    Korrin::GuiElement* figure = mPanel.GetTopInfo()->GetByName("BonuseTime_Text");
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->IsVisible());
    EXPECT_EQ(Caption("BonuseTime_Text"), "");
    const Korrin::Colour second = dynamic_cast<Korrin::GuiText*>(figure)->mColour;
    EXPECT_FLOAT_EQ(second.red, 0.23f) << "the colour stays the second medal's";
    EXPECT_FLOAT_EQ(second.green, 0.23f);
    const Platform::Image emptied = DrawnPanel();
    // Hiding the figure gives the reference frame. The region compared below differs from it while
    // a limit is shown, and matches it once the caption is emptied.
    figure->SetVisible(false);
    const Platform::Image hidden = DrawnPanel();
    bool figureDrawn = false;
    bool emptiedDrawsSomething = false;
    // The strip of the top bar at x 910 to 959, y 4 to 31, where the figure is drawn.
    for (int y = 4; y < 32; ++y)
    {
        for (int x = 910; x < 960; ++x)
        {
            figureDrawn |= withFigure.At(x, y) != hidden.At(x, y);
            emptiedDrawsSomething |= emptied.At(x, y) != hidden.At(x, y);
        }
    }
    EXPECT_TRUE(figureDrawn) << "the second limit's figure is drawn";
    EXPECT_FALSE(emptiedDrawsSomething) << "the emptied figure draws nothing";
    figure->SetVisible(true);
}

TEST_F(GamePanelTest, AMetGoalPlaysItsEffectOncePerLoad)
{
    // A money goal of 100 and a goal of goods 84 with target 5. The goal flags are sized to the
    // two goals.
    mTask.AddGoal(LevelTaskInfo::kMoneyGoods, 100);
    mTask.AddGoal(84, 5);
    mPanel.ResetGoalFlags(mTask.goals.size());
    mTask.money = 1234;
    mPanel.Update(0.0f);
    EXPECT_EQ(Caption("Money_Text"), "1234");
    EXPECT_EQ(mParticlesOfGame.GetQueue()->GetCount(), 0u);
    // Goal 1's count reaches zero. Two updates still queue only one effect, because a goal's
    // effect plays once per load.
    mTask.goals[1].remaining = 0;
    mPanel.Update(0.0f);
    mPanel.Update(0.0f);
    EXPECT_EQ(mParticlesOfGame.GetQueue()->GetCount(), 1u);
    EXPECT_EQ(mPanel.GetGoalDone(), (std::vector<bool>{true, false}));
    // Goal 1's text starts at 10 + 87 + 80 = 177: 10 at the left, 87 for one goal, and 80 more
    // because the first goal is money. A money goal in first place starts at 6.
    EXPECT_FLOAT_EQ(GamePanel::GoalTextBase(1, false, true), 10.0f + 87.0f + 80.0f);
    EXPECT_FLOAT_EQ(GamePanel::GoalTextBase(0, true, true), 6.0f);
}

// A goal's figures: the target in dark brown, then "/" and the amount reached in orange, both in the
// figures' font at 0.7 of its size. Where a stroke is solid, the pixel is the figure's colour itself. They
// stand at least 10 pixels tall (as tall as the small print's capitals, so they read at a glance on the
// strip), on the strip's pale paper, and clear of the goods' icons: a column of paper between an icon and
// its target, the amount reached ending before the next goal's icon. The widest figures the levels ask
// for: a money target of five digits and a goods target of two beside it.
TEST_F(GamePanelTest, TheGoalFiguresReadInTheirTwoColoursClearOfTheIcons)
{
    struct Goal
    {
        std::uint8_t goods;
        std::int32_t target;
        std::int32_t reached;
    };
    // First a single goods goal, then the widest mix: a five-digit money target followed by two
    // goods goals.
    const std::vector<std::vector<Goal>> cases = {
        {{84, 58, 36}},
        {{LevelTaskInfo::kMoneyGoods, 15200, 15199}, {84, 11, 10}, {85, 9, 8}},
    };
    // The panel without goals, the base from which every change is measured.
    const Platform::Image bare = DrawnPanel();
    for (const std::vector<Goal>& goals : cases)
    {
        // Refills the task's goals, each either done (remaining 0) or left at target minus
        // reached, and resets the panel's goal flags.
        const auto add = [&](bool done)
        {
            mTask.ClearGoals();
            for (const Goal& goal : goals)
            {
                mTask.AddGoal(goal.goods, goal.target);
                mTask.goals[mTask.goals.size() - 1].remaining = done ? 0 : goal.target - goal.reached;
            }
            mPanel.ResetGoalFlags(0);
        };
        add(true); // the icons alone (a done goal's tick stands right of the figures' place)
        const Platform::Image icons = DrawnPanel();
        add(false);
        const Platform::Image figures = DrawnPanel();
        const bool firstIsMoney = goals.front().goods == LevelTaskInfo::kMoneyGoods;
        // What a draw changes from the panel without goals (the icons and, before a money goal, its rod).
        const auto changed = [&bare](const Platform::Image& drawn, int x, int y)
        {
            // Sum of the absolute channel differences from the bare panel; above 30 counts as
            // drawn.
            int change = 0;
            for (std::size_t c = 0; c < 3; ++c)
            {
                change += std::abs(Channels(drawn.At(x, y))[c] - Channels(bare.At(x, y))[c]);
            }
            return change;
        };
        // What lies under the figures: the done goals' picture (icons, the money goal's rod), but the
        // panel without goals where a done goal's tick stands, over the figures' place.
        const auto under = [&](int x, int y)
        {
            // Inside a done goal's tick square (24 pixels wide from base + 85 for money or base +
            // 40 for goods, y 4 to 27), the bare panel stands in. Otherwise the tick from the
            // icons-only draw would be taken as lying under the figures.
            for (std::size_t j = 0; j < goals.size(); ++j)
            {
                const bool money = goals[j].goods == LevelTaskInfo::kMoneyGoods;
                const int tick =
                    static_cast<int>(GamePanel::GoalTextBase(j, money, firstIsMoney)) + (money ? 85 : 40);
                if (x >= tick && x < tick + 24 && y >= 4 && y < 28)
                {
                    return bare.At(x, y);
                }
            }
            return icons.At(x, y);
        };
        // What the figures alone add over whatever lies under them.
        const auto inked = [&](int x, int y)
        {
            int change = 0;
            for (std::size_t c = 0; c < 3; ++c)
            {
                change += std::abs(Channels(figures.At(x, y))[c] - Channels(under(x, y))[c]);
            }
            return change;
        };
        for (std::size_t i = 0; i < goals.size(); ++i)
        {
            const bool money = goals[i].goods == LevelTaskInfo::kMoneyGoods;
            const std::string what = std::to_string(goals[i].target) + "/" + std::to_string(goals[i].reached);
            const int base = static_cast<int>(GamePanel::GoalTextBase(i, money, firstIsMoney));
            // For the money-first case, goal 0 has iconLeft 10 + 9 = 19, base 6, split 106, right
            // 166 and nextIcon 19 + 87 + 80 = 186. That equals goal 1's iconLeft, 10 + 87 + 9 +
            // 80.
            const int iconLeft = 10 + 87 * static_cast<int>(i) + 9 + (money || !firstIsMoney ? 0 : 80);
            const int split = base + (money ? 100 : 52);
            const int right = base + (money ? 160 : 82);
            const int nextIcon = iconLeft + 87 + (money ? 80 : 0);
            int iconRight = -1;
            // Finds the icon's rightmost drawn column, so the figures can be required to start at
            // least two columns later.
            for (int y = 4; y < 28; ++y)
            {
                for (int x = iconLeft; x < iconLeft + 24; ++x)
                {
                    iconRight = changed(icons, x, y) > 30 ? std::max(iconRight, x) : iconRight;
                }
            }
            ASSERT_GT(iconRight, iconLeft) << what << ": the goods' icon is drawn";
            struct Box
            {
                int left;
                int right;
                Korrin::Colour colour;
                const char* part;
            };
            // The target is looked for between the icon and split, and the reached amount between
            // split and the next icon. Colours are the expected stroke colours, e.g. 0.42 × 255 ≈
            // 107 for the target's red.
            const Box boxes[] = {{iconLeft, split, {0.42f, 0.14f, 0.01f, 1.0f}, "target"},
                                 {split, nextIcon, {0.76f, 0.27f, 0.0f, 1.0f}, "reached"}};
            for (const Box& box : boxes)
            {
                // No pixel can move these start values unless it is inked, so an empty box fails
                // the height check: -1 - 36 + 1 = -36.
                int top = 36;
                int bottom = -1;
                int left = box.right;
                int last = -1;
                int strongest = 0;
                std::array<int, 3> strongestPixel{};
                for (int y = 0; y < 36; ++y)
                {
                    for (int x = box.left; x < box.right; ++x)
                    {
                        const int change = inked(x, y);
                        if (change > 30)
                        {
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                            left = std::min(left, x);
                            last = std::max(last, x);
                        }
                        // The most-changed pixel is taken as a solid stroke, whose colour must
                        // then match within 2 per channel.
                        if (change > strongest)
                        {
                            strongest = change;
                            strongestPixel = Channels(figures.At(x, y));
                        }
                    }
                }
                const std::string where = what + " " + box.part;
                const float expected[] = {box.colour.red, box.colour.green, box.colour.blue};
                for (std::size_t c = 0; c < 3; ++c)
                {
                    EXPECT_NEAR(strongestPixel[c], expected[c] * 255.0f, 2.0f) << where << " channel " << c;
                }
                EXPECT_GE(bottom - top + 1, 10) << where << ": the figures' height in pixels";
                EXPECT_GE(top, 4) << where << ": inside the strip's paper";
                EXPECT_LT(bottom, 28) << where;
                EXPECT_GT(left, iconRight + 1) << where << ": a column of paper after the icon";
                EXPECT_LT(last, std::min(right, nextIcon)) << where;
                // Nothing else of the goal table (an icon, the money goal's rod) lies behind them: the
                // strip's paper shows through.
                int covered = 0;
                // Counts the pixels inside the figures' box where what lies under them differs
                // from the bare panel by more than 30.
                for (int y = top; y <= bottom; ++y)
                {
                    for (int x = left; x <= last; ++x)
                    {
                        int change = 0;
                        for (std::size_t c = 0; c < 3; ++c)
                        {
                            change += std::abs(Channels(under(x, y))[c] - Channels(bare.At(x, y))[c]);
                        }
                        covered += change > 30 ? 1 : 0;
                    }
                }
                EXPECT_EQ(covered, 0) << where << ": pixels behind the figures drawn over the strip";
            }
        }
    }
}

// Shrunk to the goal strip's 0.7, every digit of the figures' font keeps solid strokes. A plain face's
// thin strokes come out as a few grey pixels there, which do not read on the strip.
TEST_F(GamePanelTest, TheFiguresDigitsStaySolidAtTheGoalStripsScale)
{
    // The goal figures' font, from the sample media.
    Korrin::Font* font = mFonts.GetFont("font01.fnt");
    ASSERT_NE(font, nullptr);
    constexpr int kCell = 20;
    mRender.Render().SetClearColour(Korrin::Colour{0.0f, 0.0f, 0.0f, 1.0f});
    mRender.Render().BeginFrame();
    mRender.Render().BeginScene(nullptr);
    // Each digit d gets its own 20-pixel cell starting at x = 20 × (d + 1). It is drawn white on
    // black at 0.7 scale, centred vertically between y 10 and 34.
    for (int digit = 0; digit < 10; ++digit)
    {
        const float left = static_cast<float>(kCell * (digit + 1));
        const char16_t text[] = {static_cast<char16_t>(u'0' + digit)};
        font->DrawAlignedScaled({left, 10.0f, left + kCell, 34.0f}, std::u16string_view(text, 1), 1.0f, 1.0f,
                                0.7f, 0.7f, Korrin::Colour{1.0f, 1.0f, 1.0f, 1.0f},
                                1u | Korrin::Font::kAlignCentreY);
    }
    mRender.Render().EndScene();
    const Platform::Image drawn = mRender.BackBuffer();
    for (int digit = 0; digit < 10; ++digit)
    {
        int peak = 0;
        int solid = 0;
        for (int y = 0; y < 44; ++y)
        {
            for (int x = kCell * (digit + 1); x < kCell * (digit + 2); ++x)
            {
                // Green alone is enough for white ink on black; 192 is three quarters of full
                // intensity.
                const int ink = Channels(drawn.At(x, y))[1];
                peak = std::max(peak, ink);
                solid += ink >= 192 ? 1 : 0;
            }
        }
        // The brightest pixel must come close to full white, and at least six pixels must be
        // solid.
        EXPECT_GE(peak, 240) << digit;
        EXPECT_GE(solid, 6) << digit << ": pixels of three quarters ink or more";
    }
}

TEST_F(GamePanelTest, InfoIsReadyOnlyAfterTheFirstUpdateOfALevel)
{
    // Not ready until the first Update after construction or after Reset.
    EXPECT_FALSE(mPanel.IsInfoReady());
    mPanel.Update(0.0f);
    EXPECT_TRUE(mPanel.IsInfoReady());
    mPanel.Reset();
    EXPECT_FALSE(mPanel.IsInfoReady());
}

TEST_F(GamePanelTest, ThePortraitRowWrapsAndSlidesOnePlaceInHalfASecond)
{
    // The four buyers take ids 0 to 3 in the order they were added.
    GamePanelPers& row = mPanel.GetPers();
    for (std::uint8_t type : {139, 140, 141, 142})
    {
        row.AddPers(type);
    }
    ASSERT_EQ(row.GetItems().size(), 4u);
    EXPECT_EQ(row.GetItems()[0].id, 0u);
    EXPECT_EQ(row.GetItems()[3].id, 3u);
    // Four slides bring the row back to where it started, with head 0.
    for (int slide = 0; slide < 4; ++slide)
    {
        row.Advance();
    }
    EXPECT_EQ(row.GetItems()[0].id, 0u) << "after four slides the first four again";
    EXPECT_EQ(row.GetHead(), 0u);

    // A slide takes half a second. At 0.25 s each item is halfway to the previous slot (item 1
    // midway between slots 2 and 1), and the fade is at 0.5.
    row.StartSlide();
    row.Update(0.25f);
    const auto& slots = row.GetSlots();
    EXPECT_FLOAT_EQ(row.GetItems()[1].x, (slots[1].x + slots[2].x) / 2.0f) << "halfway";
    EXPECT_FLOAT_EQ(row.GetFade(), 0.5f);
    row.Update(0.25f);
    // At exactly 0.5 s the items sit on their target slots, but the slide still counts as running.
    // It ends on the next update, when the row rotates and the new front item, id 1, stands at
    // slots[1].
    EXPECT_FLOAT_EQ(row.GetItems()[0].x, slots[0].x) << "on the slots exactly at 0.5 s";
    EXPECT_FLOAT_EQ(row.GetItems()[0].scaleX, slots[0].scaleX);
    EXPECT_TRUE(row.IsAnimating());
    row.Update(0.01f);
    EXPECT_FALSE(row.IsAnimating());
    EXPECT_EQ(row.GetItems()[0].id, 1u) << "the next buyer at the front";
    EXPECT_FLOAT_EQ(row.GetItems()[0].x, slots[1].x);
    EXPECT_FLOAT_EQ(row.GetFade(), 1.0f);
}

// The fault stays as long as the queue the level filled: reported in its first frame, not each frame
// after; a queue filled anew is reported anew.
TEST_F(GamePanelTest, ARowOfFewerThanFourIsReportedOncePerFilling)
{
    GamePanelPers& row = mPanel.GetPers();
    // The row is cleared and refilled with one buyer, fewer than four.
    row.Clear();
    row.AddPers(139);
    ReportRecorder::Clear();
    row.Update(0.1f);
    row.Update(0.1f);
    row.Update(0.1f);
    // Three updates but one report box: the fault is reported once for this filling.
    EXPECT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(ReportRecorder::LastDescription(), "queue's size is less than 4!.");
    row.Clear();
    // A new filling is reported once more, even though it again holds one buyer.
    row.AddPers(140);
    row.Update(0.1f);
    row.Update(0.1f);
    EXPECT_EQ(ReportRecorder::Boxes().size(), 2u);
}

namespace
{

// The panel with a mouse and the buyers' hints of the sample data.
class PortraitHoverTest : public GamePanelTest
{
protected:
    PortraitHoverTest()
    {
        // The buyers' hints are loaded so that hovering a portrait can ask for one.
        mHints.LoadFile("CharacterHint.lua", true);
        for (std::uint8_t type : {139, 140, 141, 142})
        {
            mPanel.GetPers().AddPers(type);
        }
    }

    void HoverAt(float x, float y)
    {
        // Moves the mouse in the window, refreshes input, then updates only the row, whose Update
        // writes the hover lines counted below.
        mRender.Services().Window().Mouse().MoveTo({static_cast<int>(x), static_cast<int>(y)});
        mInput.Update();
        mPanel.GetPers().Update(0.0f);
    }

    std::size_t HoverLines()
    {
        // Counts the log lines the row writes when the hovered portrait changes.
        const std::string text = LogText();
        std::size_t count = 0;
        for (std::size_t at = text.find("!!! GamePanelPers::Update(Real eltime)"); at != std::string::npos;
             at = text.find("!!! GamePanelPers::Update(Real eltime)", at + 1))
        {
            ++count;
        }
        return count;
    }

    static Platform::WindowHandle ShownWindow(Platform::WindowSystem& windows)
    {
        // A 1024 × 768 window whose procedure handles nothing and returns 0. It is shown before
        // the input manager is built on it.
        const Platform::WindowHandle window =
            windows.CreateAppWindow("panel", 0, {0, 0, 1024, 768},
                                    [](Platform::WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)
                                    { return std::intptr_t{0}; });
        windows.ShowWindow(window, Platform::ShowCommand::Normal);
        return window;
    }

    // Built on the base fixture's window system, which already exists because base classes are
    // constructed before members.
    Korrin::InputManager mInput{ShownWindow(mRender.Services().Window())};
    HintManager mHints;
};

} // namespace

TEST_F(PortraitHoverTest, MovingToAnotherPortraitDropsTheHintOnceAndANewLevelStartsFresh)
{
    const auto& slots = mPanel.GetPers().GetSlots();
    // slots[1] holds the front buyer, whose hint is asked for.
    HoverAt(slots[1].x, slots[1].y);
    EXPECT_EQ(HoverLines(), 1u);
    EXPECT_EQ(mHints.GetByName("BuyerBaker")->pending, 1) << "the front buyer's hint is asked for";
    // A point 18 pixels right of and above slot 2's point still lands on that portrait, so this
    // counts as a new one.
    HoverAt(slots[2].x + 18.0f, slots[2].y - 18.0f);
    EXPECT_EQ(HoverLines(), 2u) << "another portrait";
    // Moving within the same portrait logs nothing further.
    HoverAt(slots[2].x, slots[2].y);
    EXPECT_EQ(HoverLines(), 2u) << "staying on it logs nothing further";
    EXPECT_EQ(mHints.GetByName("BuyerFarmer")->pending, 1);
    // The portrait at slots[4] has no hint, so nothing is logged.
    HoverAt(slots[4].x, slots[4].y);
    EXPECT_EQ(HoverLines(), 2u) << "the last portrait has no hint";

    // The next level: the portrait hovered in the last one is forgotten.
    HoverAt(slots[2].x, slots[2].y);
    // Reset forgets the hovered portrait, so hovering the same one again counts as new.
    mPanel.Reset();
    HoverAt(slots[2].x, slots[2].y);
    EXPECT_EQ(HoverLines(), 3u);
}

TEST_F(PortraitHoverTest, ATabClickShowsTheWorkersPageOfItsOwner)
{
    EntityGarden garden;
    // Pressing 1 and then ChangeGui shows page 1, with the garden as tab owner and five upgrade
    // levels.
    garden.SetPressed(1);
    garden.ChangeGui();
    ASSERT_EQ(mPanel.GetCurrent(), 1);
    EXPECT_EQ(mPanel.GetTabOwner(), &garden);
    EXPECT_EQ(mPanel.GetUpgradeMax(), 5u) << "a garden has five levels";
    // Moves the mouse, sets button 0's state, then updates input and the panel, which handles the
    // tab hover and click.
    auto press = [&](float x, float y, bool down)
    {
        mRender.Services().Window().Mouse().MoveTo({static_cast<int>(x), static_cast<int>(y)});
        mRender.Services().Window().PressMouseButton(0, down);
        mInput.Update();
        mPanel.Update(0.0f);
    };
    // Hover first with the button up, then press: (250, 650) lies over tab 1.
    press(250.0f, 650.0f, false);
    EXPECT_EQ(mPanel.GetHoveredTab(), 1);
    // Tab 1 switches the garden's panel mode to 1 and shows the gardener page.
    press(250.0f, 650.0f, true);
    EXPECT_EQ(garden.GetPanelMode(), 1u);
    EXPECT_EQ(mPanel.GetCurrent(), GamePanel::kGardenerPage);
    press(100.0f, 650.0f, false);
    EXPECT_EQ(mPanel.GetHoveredTab(), 0);
    // The lock is a global. While it is set, the tab press below is ignored, and it is cleared
    // afterwards so no later test inherits it.
    InputLocks::fieldClicksLocked = true;
    press(100.0f, 650.0f, true);
    EXPECT_EQ(mPanel.GetCurrent(), GamePanel::kGardenerPage) << "a window's lock keeps the tabs still";
    InputLocks::fieldClicksLocked = false;
    // The button is released first so the next call is a fresh press.
    press(100.0f, 650.0f, false);
    press(100.0f, 650.0f, true);
    EXPECT_EQ(mPanel.GetCurrent(), 1);
    // A point over the field hovers no tab.
    press(500.0f, 300.0f, false);
    EXPECT_EQ(mPanel.GetHoveredTab(), -1);
}
