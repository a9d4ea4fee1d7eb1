/*
 * Drives the game headlessly through scripted steps to check the map screen: what a player's
 * progress shows and unlocks, the start and shop hints, the start window, an achievement, the map
 * shop and what the map draws. Each test builds mGame.steps from pairs of a condition lambda and
 * an action lambda, in the order the run is to take them. It then calls Run() and checks values
 * that the actions caught by reference. Several tests steer the game by writing GameInfo,
 * TableCost or the profile directly before or while the map is shown. MapShopArrowTest splits its
 * goods over four parameterised runs and compares screen captures taken with and without a needed
 * good.
 */
#include "engine/Gui/GuiContainer.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderSystem.h"
#include "game/Clip/ClipGui.h"
#include "game/GUI/Board/CompeteBoard.h"
#include "game/GUI/Board/QuibProgressGui.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementData.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/StartNewLevelGui.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Map/Map.h"
#include "game/Map/MapButton.h"
#include "game/Map/MapItem.h"
#include "game/Map/MapSettings.h"
#include "game/Map/MapShopGui.h"
#include "game/Map/MapShopItem.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "game/Util/Levels.h"
#include "platform/Image/Image.h"
#include "tests/game/GameRunSupport.h"
#include "tests/game/RecordedDraws.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using GameRunSupport::Step;

// Shared helpers for the map tests: accessors for the map and the game info, and two Step builders
// that the tests chain into mGame.steps.
class MapScenarioTest : public GameRunSupport::GameRunTest
{
protected:
    // Looks the map up by name among the main screen's children on each call rather than keeping a
    // pointer to it.
    Map& TheMap() { return *dynamic_cast<Map*>(mGame.GetMain()->Find("Map")); }
    GameInfo& Info() { return *GameInfo::GetInstance(); }
    // Used as a step condition, so that a test waits for the switch to the map screen that
    // NewPlayerOnMap asks for.
    bool OnMap() { return mGame.GetMain()->GetCurrent() == Main::kMapScreen; }
    bool Always() { return true; }

    // A new player, with the progress a test gives, enters the map.
    Step NewPlayerOnMap(std::function<void()> progress = [] {})
    {
        // The condition is always true, so the step acts at its first chance. The progress
        // callback runs after the user exists and before the screen switches, so whatever it sets
        // is already in place when the map comes up.
        return {[] { return true; },
                [this, progress]
                {
                    // A fresh user gives a new player's progress, which the progress callback then
                    // alters.
                    mProfile.CreateUser(u"Ann");
                    progress();
                    mGame.GetMain()->SetCurrent(Main::kMapScreen);
                }};
    }
    // Wins a level as the statistics window's OK does.
    Step Win(std::uint16_t level)
    {
        // One action starts, completes and leaves the level, so no frame passes inside the level
        // between the three calls.
        return {[] { return true; },
                [level]
                {
                    // CompleteLevel acts on the level StartLevel just set up, so the order of
                    // these calls matters.
                    Game::GetInstance()->StartLevel(level);
                    Game::GetInstance()->CompleteLevel();
                    Game::GetInstance()->ShowMap();
                }};
    }
};

} // namespace

TEST_F(MapScenarioTest, ANewPlayerSeesTheStartItemsAndOnlyTheFirstLevelOpen)
{
    // The second step only waits until the map is the current screen, so the check step after it
    // reads the map as it was first set up.
    mGame.steps = {NewPlayerOnMap(), {[this] { return OnMap(); }, [] {}}};
    std::vector<bool> shown;
    std::vector<std::uint32_t> states;
    mGame.steps.push_back({[] { return true; },
                           [&]
                           {
                               // These indices are checked against line-for-line expectations
                               // below: 0, 1 and 30 hidden, 28 and 29 shown.
                               for (std::uint32_t item : {0u, 1u, 28u, 29u, 30u})
                               {
                                   shown.push_back(TheMap().GetItem(item)->visible);
                               }
                               // Only button 0 is open for a new player; 1 and 66 are expected to
                               // be locked.
                               for (std::uint32_t button : {0u, 1u, 66u})
                               {
                                   states.push_back(TheMap().GetButton(button)->state);
                               }
                           }});
    Run();
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(states, (std::vector<std::uint32_t>{MapButton::kOpen, MapButton::kLocked, MapButton::kLocked}));
    // No report box may have been raised anywhere in the run.
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
}

// The map's own buttons lie under the main menu's picture too: they take clicks only while the map is
// the screen shown.
TEST_F(MapScenarioTest, TheMapsMenuButtonsTakeNoClickUntilTheMapIsShown)
{
    // One entry per note: true only when the map's menu container exists and is disabled, so a
    // missing container reads as false.
    std::vector<bool> disabled;
    const auto note = [this, &disabled]
    {
        const Korrin::GuiContainer* buttons = TheMap().GetMenuButtons();
        disabled.push_back(buttons != nullptr && buttons->IsDisabled());
    };
    // The first note comes before any player or map screen, so it must read true. The last note
    // comes after the map is current and no window is shown, so it must read false.
    mGame.steps = {
        {[] { return true; }, note},
        NewPlayerOnMap(),
        {[this] { return OnMap(); }, [] { GameGuiManager::ShowCurrent(GameGuiManager::kNoWindow); }},
        {[] { return true; }, note}};
    Run();
    EXPECT_EQ(disabled, (std::vector<bool>{true, false}));
}

TEST_F(MapScenarioTest, EachMillsSailCrossShowsWholeAndTurnsAboutTheMiddleOfItsCell)
{
    // The sails' picture is larger than a wheel's 64-pixel cell: the cell must show the whole picture, so
    // that the cross turns about the hub painted under the cell's middle rather than a corner of it.
    mGame.steps = {NewPlayerOnMap(), {[this] { return OnMap(); }, [] {}}};
    // For each wheel: the average u, the average v and the length of the texture-space diagonal of
    // its cell.
    std::vector<std::array<float, 3>> spans;
    const auto measure = [&]
    {
        // Two measurements give 6 entries in all, which is 3 wheels each if both see the same
        // wheels.
        for (Korrin::Mesh* wheel : TheMap().GetMillWheels())
        {
            // A failed ASSERT inside this lambda returns from the lambda only; the size check
            // after Run catches the missing entries.
            ASSERT_NE(wheel, nullptr);
            float u = 0.0f;
            float v = 0.0f;
            // Corner goes (0,0), (0,1), (1,0), (1,1). The average of the four corners is the
            // cell's middle in the picture: corners at 0 and 1 give 0.5.
            for (std::uint16_t corner = 0; corner < 4; ++corner)
            {
                u += wheel->GridVertex(corner / 2, corner % 2).u / 4.0f;
                v += wheel->GridVertex(corner / 2, corner % 2).v / 4.0f;
            }
            const Korrin::Vertex& first = wheel->GridVertex(0, 0);
            const Korrin::Vertex& last = wheel->GridVertex(1, 1);
            // From vertex (0,0) to (1,1). A cell showing the whole picture runs from (0,0) to
            // (1,1), so the diagonal is sqrt(2), about 1.414.
            spans.push_back({u, v, std::hypot(last.u - first.u, last.v - first.v)});
        }
    };
    mGame.steps.push_back({[] { return true; }, measure});
    // Forty empty steps let the sails turn before the second measurement. A turn about the middle
    // keeps both the 0.5 averages and the sqrt(2) diagonal, while a turn about a corner would move
    // the averages.
    for (int frame = 0; frame < 40; ++frame)
    {
        mGame.steps.push_back({[] { return true; }, [] {}});
    }
    mGame.steps.push_back({[] { return true; }, measure});
    Run();
    ASSERT_EQ(spans.size(), 6u);
    for (const auto& span : spans)
    {
        EXPECT_NEAR(span[0], 0.5f, 1e-3f) << "the cell's middle shows the picture's middle";
        EXPECT_NEAR(span[1], 0.5f, 1e-3f);
        EXPECT_NEAR(span[2], std::sqrt(2.0f), 1e-3f) << "the cell spans the whole picture";
    }
}

TEST_F(MapScenarioTest, ANewHighestLevelFadesItsItemInAndWinningTheLastLevelAgainChangesNothing)
{
    // The two board figures start unequal, 99 and 98, so the equality check at the end passes only
    // if both actions really ran.
    bool runningAfterWin = false;
    bool visibleAfterWin = false;
    bool settled = false;
    std::uint32_t boardLevels = 99;
    std::uint32_t boardLevelsAgain = 98;
    std::uint16_t highestAgain = 0;
    mGame.steps = {NewPlayerOnMap(),
                   Win(1),
                   {[] { return true; },
                    [&]
                    {
                        // Read in the step right after Win(1): the fade has begun, so the item is
                        // already visible and still running.
                        runningAfterWin = TheMap().GetItem(30)->running;
                        visibleAfterWin = TheMap().GetItem(30)->visible;
                    }},
                   {[&] { return mGame.Settled() && mGame.frames - mGame.lastAct > 100; },
                    [&]
                    {
                        // Reached after the game has settled and more than 100 frames have passed
                        // since its last act: the fade must have ended with the item shown.
                        settled = TheMap().GetItem(30)->visible && !TheMap().GetItem(30)->running;
                        // The highest level is set to 66 directly, and the board is told of it, so
                        // it is at its last level before the replay.
                        Info().highestLevel = 66;
                        TheMap().GetBoards().OnNewLevel(66, 5, 20);
                        // The finish counter plus the number of rivals serves as one figure for
                        // how far the board has moved.
                        boardLevels =
                            TheMap().GetBoards().GetRivals().GetFinishCounter() +
                            static_cast<std::uint32_t>(TheMap().GetBoards().GetRivals().GetRivals().size());
                    }},
                   Win(67),
                   {[] { return true; },
                    [&]
                    {
                        // Winning level 67 while the highest is already 66 must leave the highest
                        // at 66 and the board's figure unchanged.
                        highestAgain = Info().highestLevel;
                        boardLevelsAgain =
                            TheMap().GetBoards().GetRivals().GetFinishCounter() +
                            static_cast<std::uint32_t>(TheMap().GetBoards().GetRivals().GetRivals().size());
                    }}};
    Run();
    EXPECT_TRUE(runningAfterWin);
    EXPECT_TRUE(visibleAfterWin);
    EXPECT_TRUE(settled) << "the fade ends with the item shown";
    EXPECT_EQ(highestAgain, 66);
    EXPECT_EQ(boardLevelsAgain, boardLevels) << "the board moves only when the highest level rises";
}

TEST_F(MapScenarioTest, ALevelWaitingForTheRopeOpensTheShopWithItsTutorialAndTheRopeIsBought)
{
    bool shopOpen = false;
    bool locked = false;
    std::uint32_t state = 0;
    std::uint32_t moneyLeft = 0;
    std::uint8_t ropeSaved = 0;
    mGame.steps = {NewPlayerOnMap(
                       [this]
                       {
                           // With the highest level at 2 and cost id 1 unowned, button 2 waits for
                           // goods. The same id is the rope's in the shop-card test's table.
                           Info().highestLevel = 2;
                           Info().totalMoney = 100;
                           TableCost::GetInstance()->GetCostPtr(1)->owned = 0;
                       }),
                   {[] { return true; },
                    [&]
                    {
                        state = TheMap().GetButton(2)->state;
                        // The && stops at a click that returns false, so the shop's state is read
                        // only after a handled click.
                        shopOpen = TheMap().ClickLevel(2) && TheMap().GetShop()->IsActive();
                    }},
                   {[&] { return TheMap().GetShop()->IsTutorialLocked(); },
                    [&]
                    {
                        // Reached only once the shop's tutorial lock is on, so a true here shows
                        // the lock came by itself after the click.
                        locked = true;
                        // Money goes from 100 to 20 here, per the check below, so this purchase
                        // costs 80.
                        TheMap().GetShop()->Buy(MapShopGui::kRopeIndex);
                        moneyLeft = Info().totalMoney;
                        // The map is reset and everything saved, then the cost table is refilled
                        // and the upgrades loaded again, so the owned count read last is the one
                        // loaded back from the save.
                        TheMap().Reset();
                        mProfile.SaveAll();
                        TableCost::GetInstance()->Fill();
                        mProfile.LoadUpgrades();
                        ropeSaved = TableCost::GetInstance()->GetCostPtr(1)->owned;
                    }}};
    Run();
    EXPECT_EQ(state, MapButton::kWaitingForGoods);
    EXPECT_TRUE(shopOpen);
    EXPECT_TRUE(locked) << "the tutorial's tip shades the shop";
    EXPECT_EQ(moneyLeft, 20u);
    EXPECT_EQ(ropeSaved, 1) << "the purchase is in the saved file";
}

TEST_F(MapScenarioTest, ACancelledStartWindowLeavesNoClipForTheNextLevel)
{
    std::int32_t clipFirst = 0;
    std::int32_t levelFirst = 0;
    std::int32_t clipNext = 0;
    std::int32_t levelNext = 0;
    mGame.steps = {NewPlayerOnMap(
                       [this]
                       {
                           // Story stage 0, highest level 3 and the rope owned, so the button
                           // clicked next opens its start window with a clip.
                           mProfile.storyStage = 0;
                           Info().highestLevel = 3;
                           TableCost::GetInstance()->GetCostPtr(1)->owned = 1;
                       }),
                   {[] { return true; },
                    [&]
                    {
                        // Button 2 gives clip 2 and level 3 to start, per the checks below: the
                        // button index is one less than the level it starts.
                        TheMap().ClickLevel(2);
                        clipFirst = mGame.Window<StartNewLevelGui>().GetClip();
                        levelFirst = ClipGui::GetInstance()->levelToStart;
                    }},
                   {[&] { return mGame.Showing(StartNewLevelGui::kWindowId) && mGame.Settled(); }, [&]
                    { mGame.Window<StartNewLevelGui>().GetDialog().Choose(WindowDialog::Choice::Cancel); }},
                   {[&] { return mGame.Showing(GameGuiManager::kNoWindow); },
                    [&]
                    {
                        // After the cancel, a different button must find neither the earlier clip
                        // nor the earlier pending level left in the start window or ClipGui.
                        TheMap().ClickLevel(1);
                        clipNext = mGame.Window<StartNewLevelGui>().GetClip();
                        levelNext = ClipGui::GetInstance()->levelToStart;
                    }}};
    Run();
    EXPECT_EQ(clipFirst, 2);
    EXPECT_EQ(levelFirst, 3);
    EXPECT_EQ(clipNext, StartNewLevelGui::kNoClip);
    EXPECT_EQ(levelNext, ClipGui::kNoLevel);
}

TEST_F(MapScenarioTest, AnAllGoldPlayerCompletesTheAchievementOnTheMapAndItsAlertShows)
{
    bool complete = false;
    mGame.steps = {NewPlayerOnMap(
                       [this]
                       {
                           // Every level is marked gold before the map comes up, so the map meets
                           // the all-gold state as it is entered.
                           for (LevelPassType& pass : Info().passTypes)
                           {
                               pass = kLevelPassedGold;
                           }
                       }),
                   {[&] { return mGame.Showing(7); },
                    [&] { complete = AchievementSystem::GetInstance()->GetData(12)->IsComplete(); }}};
    Run();
    EXPECT_TRUE(complete);
}

TEST_F(MapScenarioTest, EveryLevelButtonOpensTheStartWindowOfItsLevelAndTheLevelsStart)
{
    std::vector<std::uint32_t> chosen;
    std::vector<std::uint16_t> started;
    // With the highest level at 66, every button is open, so each click opens a start window.
    mGame.steps = {NewPlayerOnMap([this] { Info().highestLevel = 66; }),
                   {[] { return true; },
                    [&]
                    {
                        // The start window is read right after each click, before the next click
                        // reuses it; button n must report level index n.
                        for (std::int32_t button = 0; button < static_cast<std::int32_t>(Levels::kCount);
                             ++button)
                        {
                            TheMap().ClickLevel(button);
                            chosen.push_back(mGame.Window<StartNewLevelGui>().GetLevelIndex());
                        }
                    }}};
    // Starting a level under the sanitizers takes seconds: the walk starts one level of each hand-written
    // map and backdrop, and the last level; every level file is checked with the sample data.
    for (const std::uint16_t level : {4, 8, 12, 16, 67})
    {
        // Each level starts in its own step. A level is recorded only if StartLevel returns true
        // and the task info reports that same level, so a failed start shows as a missing entry in
        // the exact list check.
        mGame.steps.push_back({[] { return true; },
                               [&, level]
                               {
                                   if (Game::GetInstance()->StartLevel(level) &&
                                       LevelTaskInfo::GetInstance()->level == level)
                                   {
                                       started.push_back(level);
                                   }
                               }});
    }
    Run();
    // Checked with ASSERT so that the index loop below never reads past the vector.
    ASSERT_EQ(chosen.size(), std::size_t{Levels::kCount});
    for (std::uint32_t button = 0; button < Levels::kCount; ++button)
    {
        EXPECT_EQ(chosen[button], button);
    }
    EXPECT_EQ(started, (std::vector<std::uint16_t>{4, 8, 12, 16, 67}));
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
}

TEST_F(MapScenarioTest, TheStartHintStandsAfterTheFirstWinUntilTheFirstClickOnTheMap)
{
    // The name of the hint shown and the level button it points at (-1: none of them).
    struct Seen
    {
        bool startHint = false;
        int button = -1;
    };
    auto look = [this]
    {
        Seen seen;
        const HintManager::HintRecord* shown = HintManager::GetInstance()->GetCurrent();
        // The current hint record is compared by pointer with the one registered under the name.
        seen.startHint = shown != nullptr && shown == HintManager::GetInstance()->GetByName("StartGameHint");
        // Only the first three buttons are tried. A hint anchored at a button's position plus (22,
        // 30) counts as pointing at that button, and the float comparison is exact.
        for (int button = 0; shown != nullptr && button < 3; ++button)
        {
            const Korrin::Vector2 at = TheMap().GetButton(static_cast<std::uint32_t>(button))->pos;
            const Korrin::Vector2& anchor = shown->hint->GetAnchor();
            if (anchor.x == at.x + 22.0f && anchor.y == at.y + 30.0f)
            {
                seen.button = button;
            }
        }
        return seen;
    };
    // Settled, with more than 30 frames since the game's last act, so a hint that waits before it
    // shows has had time to appear.
    auto settled = [this] { return mGame.Settled() && mGame.frames - mGame.lastAct > 30; };
    Seen fresh;
    Seen afterFirstWin;
    Seen afterClick;
    Seen afterSecondWin;
    // The map's hints stand only while no window does: the first run's name window is closed first. A
    // level played between two visits to the map has hints of its own, so the map asks for its hint anew.
    auto noWindow = [this] {
        return Step{[] { return true; }, [this] { mGame.Windows().Show(GameGuiManager::kNoWindow); }};
    };
    // The order matters. The hint is looked at on entry, after the first win, after mapHint is
    // set, and after the second win. Windows are closed after each entry to the map, because the
    // map's hints stand only while no window does.
    mGame.steps = {NewPlayerOnMap(),
                   noWindow(),
                   {settled, [&] { fresh = look(); }},
                   Win(1),
                   noWindow(),
                   {settled, [&] { afterFirstWin = look(); }},
                   {[] { return true; }, [this] { mProfile.mapHint = 1; }},
                   {settled, [&] { afterClick = look(); }},
                   {[] { return true; }, [this] { mProfile.mapHint = 0; }},
                   Win(2),
                   noWindow(),
                   {settled, [&] { afterSecondWin = look(); }}};
    Run();
    EXPECT_TRUE(fresh.startHint);
    EXPECT_EQ(fresh.button, 0);
    EXPECT_TRUE(afterFirstWin.startHint)
        << "a player who came to level 1 from the opening clip meets the map";
    EXPECT_FALSE(afterClick.startHint) << "a level clicked on the map once ends the hint for good";
    EXPECT_FALSE(afterSecondWin.startHint) << "past the second level the map needs no hint";
}

// A new player's start hint points at the first level's button and leaves the buttons beside it in sight:
// neither its window's frame nor its tail, as drawn, lies over another button's disc by more than the
// rim's 2 pixels.
TEST_F(MapScenarioTest, TheStartHintLeavesTheOtherLevelButtonsInSight)
{
    std::vector<std::string> faults;
    bool shown = false;
    TestSupport::KnownPictures known;
    std::vector<TestSupport::DrawnPiece> pieces;
    std::vector<Korrin::Rect> discs;
    // Runs once the hint has settled. It notes whether the start hint is shown, registers the
    // three hint pictures so that drawn pieces can be named, turns on draw-call recording with a
    // count of 1 << 16 = 65536, and stores each button's disc.
    auto record = [&]
    {
        const HintManager::HintRecord* tip = HintManager::GetInstance()->GetCurrent();
        shown = tip != nullptr && tip == HintManager::GetInstance()->GetByName("StartGameHint");
        Korrin::RenderSystem& render = *Korrin::RenderSystem::GetInstance();
        known = TestSupport::KnowPictures(render, {"hint_window.png", "hint_start.png", "hint_corners.png"});
        render.GetDevice()->RecordDrawCalls(1 << 16);
        for (std::uint32_t index = 0; index < Levels::kCount; ++index)
        {
            // The button's disc within its 36 x 48 picture.
            const Korrin::Vector2 at = TheMap().GetButton(index)->pos;
            // The disc spans x 3 to 33 and y 10 to 41 of the button's picture: 30 by 31 pixels.
            discs.push_back({at.x + 3.0f, at.y + 10.0f, at.x + 33.0f, at.y + 41.0f});
        }
    };
    auto collect = [&]
    {
        Platform::GraphicsDevice& device = *Korrin::RenderSystem::GetInstance()->GetDevice();
        // Draw calls are turned into named pieces, and recording stops with a count of 0.
        pieces = TestSupport::PiecesOf(device.DrawCalls(), known);
        device.RecordDrawCalls(0);
    };
    auto settled = [this] { return mGame.Settled() && mGame.frames - mGame.lastAct > 30; };
    int recorded = 0;
    mGame.steps = {NewPlayerOnMap(),
                   {[] { return true; }, [this] { mGame.Windows().Show(GameGuiManager::kNoWindow); }},
                   {settled,
                    [&]
                    {
                        record();
                        recorded = mGame.frames;
                    }},
                   {[&] { return mGame.frames > recorded; }, collect}};
    Run();
    ASSERT_TRUE(shown);
    ASSERT_EQ(discs.size(), Levels::kCount);
    // The frame: every piece of the window pictures that covers anything. The tail: the pointer piece's
    // wedge, from its corner's sides at (21, 3) and (32, 15) of the piece to its tip at (10.5, 25.5), drawn
    // unmirrored for a window up and to the right of the button.
    std::vector<Korrin::Rect> frame;
    std::vector<std::array<Korrin::Vector2, 3>> tails;
    for (const TestSupport::DrawnPiece& piece : pieces)
    {
        const Korrin::Rect& at = piece.place;
        if (piece.picture == "hint_corners.png")
        {
            // The wedge's three corners in screen coordinates: two on the piece's corner sides and
            // the tip at (10.5, 25.5) of the piece.
            tails.push_back({Korrin::Vector2{at.left + 21.0f, at.top + 3.0f},
                             Korrin::Vector2{at.left + 32.0f, at.top + 15.0f},
                             Korrin::Vector2{at.left + 10.5f, at.top + 25.5f}});
            // The tail's tip, the third corner, must lie on the first button's disc.
            if (!discs[0].Contains(tails.back()[2]))
            {
                faults.push_back("the hint's tail points off the first level's button");
            }
        }
        else if ((piece.picture == "hint_window.png" || piece.picture == "hint_start.png") &&
                 at.Width() > 0.0f && at.Height() > 0.0f)
        {
            frame.push_back(at);
        }
    }
    EXPECT_EQ(tails.size(), 1u);
    EXPECT_FALSE(frame.empty()) << "the hint's window is drawn";
    // The 2D cross product of b - a with p - a: positive on one side of the line through a and b,
    // negative on the other, zero on it.
    const auto side = [](const Korrin::Vector2& p, const Korrin::Vector2& a, const Korrin::Vector2& b)
    { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const auto inTail = [&](const std::array<Korrin::Vector2, 3>& tail, const Korrin::Vector2& p)
    {
        const float ab = side(p, tail[0], tail[1]);
        const float bc = side(p, tail[1], tail[2]);
        const float ca = side(p, tail[2], tail[0]);
        // A point is inside when all three signs agree, for either winding of the corners. Points
        // on an edge count as inside.
        return (ab >= 0.0f && bc >= 0.0f && ca >= 0.0f) || (ab <= 0.0f && bc <= 0.0f && ca <= 0.0f);
    };
    // Starts at 1, because the first button is the one pointed at and may be covered.
    for (std::uint32_t index = 1; index < Levels::kCount; ++index)
    {
        const Korrin::Rect& disc = discs[index];
        for (const Korrin::Rect& area : frame)
        {
            // The overlap's width and height. A negative value means no overlap. Only an overlap
            // of more than 2 pixels both ways counts, so a frame reaching 2 pixels into the rim
            // passes.
            const float wide = std::min(area.right, disc.right) - std::max(area.left, disc.left);
            const float high = std::min(area.bottom, disc.bottom) - std::max(area.top, disc.top);
            if (wide > 2.0f && high > 2.0f)
            {
                faults.push_back("the hint's window covers level " + std::to_string(index + 1) +
                                 "'s button by " + std::to_string(high) + " pixels");
            }
        }
        // Inside the disc's 2-pixel rim, no pixel lies under the tail.
        for (const auto& tail : tails)
        {
            // Pixel centres from 2.5 inside the top and left edges to short of 2 inside the far
            // edges: for the 30-pixel-wide disc that is 26 samples per row.
            for (float y = disc.top + 2.5f; y < disc.bottom - 2.0f; y += 1.0f)
            {
                for (float x = disc.left + 2.5f; x < disc.right - 2.0f; x += 1.0f)
                {
                    if (inTail(tail, {x, y}))
                    {
                        faults.push_back("the hint's tail covers level " + std::to_string(index + 1) +
                                         "'s button at (" + std::to_string(x) + ", " + std::to_string(y) +
                                         ")");
                        // Setting x and y past their limits ends both loops after the first hit,
                        // so each tail reports a button at most once.
                        x = disc.right;
                        y = disc.bottom;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// A level whose hint the hint list lacks (here one needing more goods than any hint shows) is reported by
// the map under the name of the kind of hint, once however long the pointer rests on the level.
TEST_F(MapScenarioTest, ALevelHintTheHintListLacksIsReportedOnceByItsKind)
{
    // The profile starts with mapHint at 1, the mark the start-hint test treats as a level already
    // clicked on the map.
    mGame.steps = {NewPlayerOnMap([this] { mProfile.mapHint = 1; }),
                   {[this] { return OnMap(); },
                    [this]
                    {
                        mGame.Windows().Show(GameGuiManager::kNoWindow); // the name asked at start
                        // Nine goods, all bought: the level stays open and its hint is "BuyStuffMapHint9".
                        auto& level =
                            const_cast<MapSettings::LevelSettings&>(TheMap().GetSettings().GetLevel(0));
                        // Nine goods, each {1, 0}, with cost id 1 owned: the needs are met, so
                        // button 0 stays open.
                        level.shopItems.assign(9, MapSettings::MapShopUpgrade{1, 0});
                        TableCost::GetInstance()->GetCostPtr(1)->owned = 1;
                        // Button states are computed again so that they reflect the changed needs
                        // and ownership before the pointer arrives.
                        TheMap().ComputeButtonStates();
                        const Korrin::Vector2 at = TheMap().GetButton(0)->pos;
                        // The pointer rests at (15, 25) of the button, inside its disc at x 3 to
                        // 33 and y 10 to 41.
                        HeadlessPlay::Pointer({at.x + 15.0f, at.y + 25.0f}, false);
                    }},
                   {[this] { return mGame.Settled(); }, [] {}}};
    Run();
    // The log is read from the working directory after the run has ended.
    std::ifstream file("log.log");
    const std::string log{std::istreambuf_iterator<char>(file), {}};
    const std::string line = "BuyStuffMapHint not found";
    // The second search starts past the first hit, so any repeat of the line fails the check.
    const std::string::size_type first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "reported once";
    EXPECT_NE(log.find("Double name: BuyStuffMapHint"), std::string::npos) << "the hint list says which";
}

// Hovering a card of the map shop asks for its good's hint by the levels bought: a production building's
// card for the hint its building shows on the field, the rope's for its own.
TEST_F(MapScenarioTest, AShopCardAsksForItsGoodsHintTheBuildingsOwnForABuilding)
{
    // Each case gives a shop index, the cost id of its good, the hint expected, and the frames to
    // wait after hovering before the hint is read.
    const struct
    {
        std::size_t index;
        std::uint8_t costId;
        const char* hint;
        int frames; // past the hint's wait
    } cases[] = {{9, 26, "MillHint0", 140}, {MapShopGui::kRopeIndex, 1, "RopeUpgradeHint0", 40}};
    mGame.steps.push_back(NewPlayerOnMap(
        [&]
        {
            // Highest level kCount - 1, so every good is offered. Each case's good is made unowned
            // so that its card asks for the first hint.
            GameInfo::GetInstance()->highestLevel = Levels::kCount - 1; // every good offered
            for (const auto& each : cases)
            {
                TableCost::GetInstance()->GetCostPtr(each.costId)->owned = 0;
            }
        }));
    int next = 0;
    mGame.steps.push_back({[this] { return OnMap(); },
                           [&]
                           {
                               mGame.Windows().Show(GameGuiManager::kNoWindow); // the name asked at start
                               TheMap().GetShop()->SetActive(true);
                               // Forty frames for the shop to settle before the first hover.
                               next = mGame.frames + 40;
                           }});
    std::vector<std::string> asked;
    for (const auto& each : cases)
    {
        // Two steps per case: hover over the card, then, after that case's frames, read which hint
        // stands.
        mGame.steps.push_back({[&] { return mGame.frames >= next; },
                               [&]
                               {
                                   const Korrin::Vector2 at =
                                       TheMap().GetShop()->GetItems()[each.index]->position;
                                   // The pointer goes to (75, 60) from the card's position.
                                   HeadlessPlay::Pointer({at.x + 75.0f, at.y + 60.0f}, false);
                                   next = mGame.frames + each.frames;
                               }});
        mGame.steps.push_back({[&] { return mGame.frames >= next; },
                               [&]
                               {
                                   HintManager& hints = *HintManager::GetInstance();
                                   const HintManager::HintRecord* shown = hints.GetCurrent();
                                   // A mismatch is written as "another hint", so the final vector
                                   // shows which case failed and in what order.
                                   asked.push_back(shown != nullptr && shown == hints.GetByName(each.hint)
                                                       ? each.hint
                                                       : "another hint");
                               }});
    }
    Run();
    EXPECT_EQ(asked, (std::vector<std::string>{"MillHint0", "RopeUpgradeHint0"}));
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty())
        << TestSupport::ReportRecorder::LastDescription();
}

// The map as drawn at each stage of the progress (a new player; the water mill come with level 4; half
// the road; every scenery item), twice a wheel's turn apart: nothing of it is pure black, the colour behind
// the map that shows wherever the painted landscape is cut away and no water is drawn under it.
TEST_F(MapScenarioTest, NoStageOfTheMapShowsTheBlackBehindIt)
{
    // The highest level at 0, 3, 30 and kCount - 1: a new player, the water mill's stage, about
    // half the road, and everything.
    const std::vector<std::uint32_t> stages{0, 3, 30, Levels::kCount - 1};
    // Two shots per stage, at index 0 and 1.
    std::vector<std::array<Platform::Image, 2>> shots(stages.size());
    mGame.steps.push_back(NewPlayerOnMap());
    int next = 0;
    for (std::size_t stage = 0; stage < stages.size(); ++stage)
    {
        mGame.steps.push_back({[&] { return OnMap() && mGame.frames >= next; },
                               [&, stage]
                               {
                                   // In a window, so that the shot shows the map's pixels one to one.
                                   mGame.ResetDevice(true);
                                   // The stage's scenery is set by writing the highest level, then
                                   // resetting the items and showing those reached, so no levels
                                   // are played.
                                   GameInfo::GetInstance()->highestLevel = stages[stage];
                                   TheMap().ResetItems();
                                   TheMap().ShowReachedItems();
                                   mGame.GetMain()->SetCurrent(Main::kMapScreen);
                                   mGame.Windows().Show(GameGuiManager::kNoWindow);
                                   // The captures are 10 and 40 frames ahead, 30 frames apart.
                                   const std::uint64_t now = mPlay.Services().FramesCompleted();
                                   mGame.Capture(now + 10, shots[stage][0]);
                                   mGame.Capture(now + 40, shots[stage][1]);
                                   // The next stage waits 44 frames, past the later capture at 40.
                                   next = mGame.frames + 44;
                               }});
    }
    // A last wait so that the final stage's captures are taken before Run ends.
    mGame.steps.push_back({[&] { return mGame.frames >= next; }, [] {}});
    Run();
    for (std::size_t stage = 0; stage < stages.size(); ++stage)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const Platform::Image& image = shots[stage][turn];
            // The window is 1024 by 768, so the shot is the map's pixels one to one.
            ASSERT_EQ(image.width, 1024) << "stage " << stage << ", shot " << turn;
            ASSERT_EQ(image.height, 768) << "stage " << stage << ", shot " << turn;
            std::vector<std::string> black;
            for (int y = 0; y < image.height; ++y)
            {
                for (int x = 0; x < image.width; ++x)
                {
                    // The top byte is masked off, so a pixel counts as black when its three colour
                    // bytes are zero. At most 12 places are listed.
                    if ((image.At(x, y) & 0x00FFFFFFu) == 0 && black.size() < 12)
                    {
                        black.push_back(std::to_string(x) + "," + std::to_string(y));
                    }
                }
            }
            EXPECT_TRUE(black.empty()) << "highest level " << stages[stage] << ", shot " << turn
                                       << ": black at " << testing::PrintToString(black);
        }
    }
}

// The shop's arrow to a good the next level needs, as drawn: for each good in turn (four runs of the
// game, each within its frame limit), the pixels that change when the good is needed are the arrow's,
// taken at both ends of its bob. The arrow's tip stands on the good's card, at its place in the shop's
// grid, and no pixel of it lies on another card's picture or title.
class MapShopArrowTest : public MapScenarioTest, public testing::WithParamInterface<int>
{
protected:
    // Four runs of 6 goods each: run p covers goods 6p up to min(6p + 6, kGoodsCount), e.g. run 3
    // covers 18 to min(24, kGoodsCount).
    static constexpr int kGoodsPerRun = 6;
    // One loop of the arrow's bob: each good's shots show it at the same two moments, at rest and
    // drawn back (0.4 s later).
    static constexpr int kFramesPerGood = 48;
    // Half of kFramesPerGood: the second shot of each good is 24 frames after the first.
    static constexpr int kDrawnBack = 24;
    static constexpr int kSettling = 40;
};

TEST_P(MapShopArrowTest, TheArrowPointsAtTheNeededGoodsCardAndCoversNoOtherCardsPictureOrTitle)
{
    const int first = GetParam() * kGoodsPerRun;
    const int last = std::min(first + kGoodsPerRun, static_cast<int>(MapShopGui::kGoodsCount));
    std::map<std::string, Platform::Image> shots;
    // Replaces the needs of the highest level's settings in place, so the shop's arrow follows
    // only the goods given.
    const auto need = [this](std::vector<MapSettings::MapShopUpgrade> goods)
    {
        // The level's own needs give way to the good under test.
        auto& level = const_cast<MapSettings::LevelSettings&>(
            TheMap().GetSettings().GetLevel(GameInfo::HighestLevelReached()));
        level.shopItems = std::move(goods);
    };
    mGame.steps.push_back(NewPlayerOnMap(
        []
        {
            GameInfo::GetInstance()->highestLevel = Levels::kCount - 1; // every good offered
            // No money, so no good is bought during the run.
            GameInfo::GetInstance()->totalMoney = 0;
        }));
    int next = 0;
    mGame.steps.push_back({[this] { return OnMap(); },
                           [&]
                           {
                               // With no needs, no arrow is drawn, so the "none" shot is the base
                               // that the others are compared with.
                               need({});
                               mGame.Windows().Show(GameGuiManager::kNoWindow); // the name asked at start
                               TheMap().GetShop()->SetActive(true);
                               next = mGame.frames + kSettling;
                           }});
    mGame.steps.push_back({[&] { return mGame.frames >= next; },
                           [&]
                           {
                               // Captured 2 frames ahead; the first good's step comes 4 frames
                               // later.
                               mGame.Capture(mPlay.Services().FramesCompleted() + 2, shots["none"]);
                               next = mGame.frames + 4;
                           }});
    for (int index = first; index < last; ++index)
    {
        mGame.steps.push_back({[&] { return mGame.frames >= next; },
                               [&, index]
                               {
                                   // A level far beyond the good's last: needed even where the good starts
                                   // bought.
                                   need({{MapShopGui::GetIdByIndex(index), 99}});
                                   const std::string good = std::to_string(index);
                                   // Shots "a" and "b" are 24 frames apart, and the next good
                                   // comes 48 frames later, one full loop of the bob.
                                   mGame.Capture(mPlay.Services().FramesCompleted() + 2, shots[good + "a"]);
                                   mGame.Capture(mPlay.Services().FramesCompleted() + 2 + kDrawnBack,
                                                 shots[good + "b"]);
                                   next = mGame.frames + kFramesPerGood;
                               }});
    }
    // Waits 4 frames beyond the last good's turn, so the capture taken last is done before the
    // shop is measured.
    mGame.steps.push_back({[&] { return mGame.frames >= next + 4; }, [] {}});
    std::vector<Korrin::Rect> pictures;
    std::vector<Korrin::Rect> titles;
    std::vector<Korrin::Rect> cards;
    // Read after the captures, from the shop as it stands. A failed ASSERT here returns from the
    // lambda only; the size check after Run catches it.
    mGame.steps.push_back({[] { return true; },
                           [&]
                           {
                               const MapShopGui& shop = *TheMap().GetShop();
                               for (std::size_t index = 0; index < MapShopGui::kGoodsCount; ++index)
                               {
                                   ASSERT_NE(shop.GetItems()[index]->state, MapShopItem::kLocked);
                                   pictures.push_back(shop.PictureRect(index));
                                   titles.push_back(shop.TitleRect(index));
                                   cards.push_back(shop.CardRect(index));
                               }
                           }});
    Run();
    ASSERT_EQ(cards.size(), MapShopGui::kGoodsCount);
    const Platform::Image& none = shots["none"];
    ASSERT_GT(none.width, 0) << "the shop without an arrow was shown";
    std::vector<std::string> faults;
    // The shots show the virtual screen scaled to the window's height, in the middle of its width.
    const float scale = static_cast<float>(none.height) / 768.0f;
    const float left = (static_cast<float>(none.width) - 1024.0f * scale) / 2.0f;
    const auto inside = [&](const Korrin::Rect& area, int x, int y)
    {
        // The pixel's centre is mapped back to virtual coordinates before being tested against a
        // rect.
        const float vx = (static_cast<float>(x) + 0.5f - left) / scale;
        const float vy = (static_cast<float>(y) + 0.5f) / scale;
        return vx >= area.left && vx < area.right && vy >= area.top && vy < area.bottom;
    };
    for (int index = first; index < last; ++index)
    {
        const auto good = static_cast<std::size_t>(index);
        for (const char* phase : {"a", "b"})
        {
            const Platform::Image& arrow = shots[std::to_string(index) + phase];
            ASSERT_EQ(arrow.pixels.size(), none.pixels.size());
            const std::string name = "good " + std::to_string(index) + phase;
            // The tip: the arrow's lowest pixel (the rightmost of that row).
            int tipX = -1;
            int tipY = -1;
            std::set<std::string> covered;
            for (int y = 0; y < none.height; ++y)
            {
                // Most rows are the same in both: compared whole first.
                const auto row = static_cast<std::ptrdiff_t>(y) * none.width;
                // Whole rows are compared first, and only rows that differ are walked pixel by
                // pixel.
                if (std::equal(none.pixels.begin() + row, none.pixels.begin() + row + none.width,
                               arrow.pixels.begin() + row))
                {
                    continue;
                }
                for (int x = 0; x < none.width; ++x)
                {
                    if (arrow.At(x, y) == none.At(x, y))
                    {
                        continue;
                    }
                    // Rows come in increasing order, so a changed pixel is never above the tip
                    // found so far. A new row resets tipX, and the same row keeps the rightmost
                    // pixel.
                    if (y >= tipY)
                    {
                        tipX = y > tipY ? x : std::max(tipX, x);
                        tipY = y;
                    }
                    for (std::size_t other = 0; other < cards.size(); ++other)
                    {
                        // Changed pixels on the good's own card are allowed; any other card's
                        // picture or title is a fault.
                        if (other != good && (inside(pictures[other], x, y) || inside(titles[other], x, y)))
                        {
                            covered.insert(std::to_string(other));
                        }
                    }
                }
            }
            // No pixel changed when the good became needed, so no arrow was drawn for it.
            if (tipY < 0)
            {
                faults.push_back(name + ": no arrow drawn");
                continue;
            }
            const Korrin::Vector2 target = MapShopGui::ArrowTarget(index);
            const float tipAtX = (static_cast<float>(tipX) - left) / scale;
            const float tipAtY = static_cast<float>(tipY) / scale;
            // The tip must lie on the good's card and within 12 by 14 virtual pixels of the shop's
            // arrow target.
            if (!inside(cards[good], tipX, tipY) || std::abs(tipAtX - target.x) > 12.0f ||
                std::abs(tipAtY - target.y) > 14.0f)
            {
                faults.push_back(name + ": the tip stands at " + std::to_string(tipAtX) + ", " +
                                 std::to_string(tipAtY));
            }
            for (const std::string& other : covered)
            {
                faults.push_back(name + ": the arrow covers the picture or title of good " + other);
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// Params 0 to 3 give the four runs that together cover all the goods.
INSTANTIATE_TEST_SUITE_P(EveryGood, MapShopArrowTest, testing::Values(0, 1, 2, 3));
