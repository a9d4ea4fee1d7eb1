// The game menu, its confirmation, the start and continue windows and the goals window in the game's own
// application: what each choice saves and where it leads, and that the in-level panel stays held under
// the goals window whichever way the level was entered.
#include "engine/File/DiskFile.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "game/Clip/ClipGui.h"
#include "game/GUI/ContinueLevelGui.h"
#include "game/GUI/GameMenu.h"
#include "game/GUI/LevelStatistics.h"
#include "game/GUI/NewCharacterGui.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/StartNewLevelGui.h"
#include "game/GUI/TaskLevelGui.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/GUI/YesNoAlertGui.h"
#include "game/Game/Game.h"
#include "game/Game/GamePanel.h"
#include "game/Game/LevelTaskInfo.h"
#include "tests/game/GameRunSupport.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>

using GameRunSupport::GameRunTest;

namespace
{

// Fixture for tests that queue steps in mGame.steps and then call Run. Each step is a pair of a
// condition and an action, so a test reads as "when this holds, do that". The actions record what
// they see into locals that the test checks after Run.
class LevelWindowsTest : public GameRunTest
{
protected:
    // The base fixture's setup comes first, then the stored fixtures are copied for the tests to
    // start from.
    void SetUp() override
    {
        GameRunTest::SetUp();
        CopyStoredFixtures();
    }

    // Path of the current player's level-in-play save. Tests delete it before a menu choice, so
    // finding it afterwards proves that this choice wrote it.
    std::string LevelSave() const
    {
        return mProfile.GetSaveFileName(Profile::kLevelInPlay, mProfile.currentPlayer);
    }
    // Checks only that the file exists, not what it holds.
    bool LevelSaved() const { return std::filesystem::exists(LevelSave()); }

    // A click on a control of a window's frame, as the widget manager reports one.
    static void Click(GameWindowFrame* frame, const char* name)
    {
        // An ASSERT inside a void helper returns from the helper, not from the test. The streamed
        // name tells which control was missing.
        ASSERT_NE(frame, nullptr) << name;
        // The lookup is by control name within this frame. An unknown name fails the assertion
        // below.
        Korrin::GuiElement* element = frame->GetByName(name);
        ASSERT_NE(element, nullptr) << name;
        Korrin::GuiManager::GetInstance()->SetMessages(element);
    }
    // Looks up the frame through the dialog of the window of type T. A null frame is caught by the
    // assertion in the static overload.
    template <typename T>
    void Click(const char* name)
    {
        Click(mGame.Window<T>().GetDialog().GetFrame(), name);
    }

    // The window of that id is shown and has slid in.
    std::function<bool()> Open(std::uint8_t id)
    {
        // Returned as a step condition. The lambda reads the game's state each time it is called,
        // so it follows the window across frames.
        return [this, id] { return mGame.Showing(id) && mGame.Settled(); };
    }
    // True while the main screen's current id equals the given one. Used both as a step condition
    // and called directly.
    std::function<bool()> Screen(std::uint16_t screen)
    {
        return [this, screen] { return mGame.GetMain()->GetCurrent() == screen; };
    }

    // False when no game panel exists. Otherwise it needs the top info to be disabled, and the
    // current page to be either absent or disabled. For example, a disabled top info over an
    // enabled page gives false.
    static bool PanelHeld()
    {
        const GamePanel* panel = GamePanel::Peek();
        const Korrin::GuiContainer* top = panel != nullptr ? panel->GetTopInfo() : nullptr;
        const Korrin::GuiContainer* page = panel != nullptr ? panel->GetPanel(panel->GetCurrent()) : nullptr;
        return top != nullptr && top->IsDisabled() && (page == nullptr || page->IsDisabled());
    }

    // A null frame or an unknown name counts as not visible, so checking that something is absent
    // never fails on a missing element.
    static bool Visible(GameWindowFrame* frame, const char* name)
    {
        const Korrin::GuiElement* element = frame != nullptr ? frame->GetByName(name) : nullptr;
        return element != nullptr && element->IsVisible();
    }

    // Queues a step whose condition always holds. Starting the level and showing the game menu
    // happen in the same action, so the menu opens over a level already running.
    void StartLevelWithMenu(std::uint16_t level)
    {
        mGame.steps.push_back({[] { return true; },
                               [this, level]
                               {
                                   Game::GetInstance()->StartLevel(level);
                                   mGame.Windows().Show(GameMenu::kWindowId);
                               }});
    }
};

TEST_F(LevelWindowsTest, LeavingSavesFirstRestartSavesNothingAndCancelReturnsToTheHeldMenu)
{
    // Each flag starts at the value its expectation rejects, for example savedByRestart true and
    // mapMode -1. A step that never runs therefore fails the test instead of passing silently.
    bool heldUnderMenu = false;
    bool savedBeforeAsking = false;
    std::int32_t mapMode = -1;
    bool leaveWarningOnly = false;
    bool heldAfterCancel = false;
    bool savedByRestart = true;
    bool restartWarningOnly = false;
    bool heldUnderGoals = false;
    float clockAfterRestart = -1.0f;
    std::vector<std::u16string> goals;
    StartLevelWithMenu(1);
    mGame.steps.push_back({Open(GameMenu::kWindowId), [&]
                           {
                               heldUnderMenu = PanelHeld();
                               // The save is removed before the map choice, so savedBeforeAsking
                               // can only be true if this choice wrote it.
                               std::filesystem::remove(LevelSave());
                               Click<GameMenu>(GameMenu::kMap);
                           }});
    mGame.steps.push_back({Open(YesNoAlertGui::kWindowId), [&]
                           {
                               // The file is checked while the question is still open, which shows
                               // that the save came before the answer, not after.
                               savedBeforeAsking = LevelSaved();
                               YesNoAlertGui& alert = mGame.Window<YesNoAlertGui>();
                               mapMode = alert.mMode;
                               GameWindowFrame* frame = alert.GetDialog().GetFrame();
                               // Both warnings live on the same frame, and the alert's mode
                               // decides which one shows. Here the leave warning must show and the
                               // restart warning must not.
                               leaveWarningOnly = Visible(frame, YesNoAlertGui::kLeaveWarning) &&
                                                  !Visible(frame, YesNoAlertGui::kRestartWarning);
                               // Cancel must bring back the game menu, which the next step waits
                               // for.
                               Click<YesNoAlertGui>("YESNO_CANCEL");
                           }});
    mGame.steps.push_back({Open(GameMenu::kWindowId), [&]
                           {
                               heldAfterCancel = PanelHeld();
                               // The map choice wrote the save, so it is removed again. The clock
                               // is set to 50 so that a restart's reset to 0 can be seen.
                               std::filesystem::remove(LevelSave());
                               LevelTaskInfo::GetInstance()->levelTime = 50.0f;
                               Click<GameMenu>(GameMenu::kRestart);
                           }});
    mGame.steps.push_back({Open(YesNoAlertGui::kWindowId), [&]
                           {
                               // Read before the restart is confirmed; the restart choice is
                               // expected to have written nothing.
                               savedByRestart = LevelSaved();
                               GameWindowFrame* frame = mGame.Window<YesNoAlertGui>().GetDialog().GetFrame();
                               restartWarningOnly = Visible(frame, YesNoAlertGui::kRestartWarning) &&
                                                    !Visible(frame, YesNoAlertGui::kLeaveWarning);
                               // Confirms the restart, after which the goals window of the
                               // restarted level is expected.
                               Click<YesNoAlertGui>("YESNO_OK");
                           }});
    mGame.steps.push_back({Open(TaskLevelGui::kWindowId), [&]
                           {
                               heldUnderGoals = PanelHeld();
                               // Read while the goals window is up. After the restart it is
                               // expected to be 0, down from the 50 set earlier.
                               clockAfterRestart = LevelTaskInfo::GetInstance()->levelTime;
                               GameWindowFrame* frame = mGame.Window<TaskLevelGui>().GetDialog().GetFrame();
                               // Reads the level title and the three bonus captions in this order.
                               // The order must match the expected list below.
                               for (const char* name : {"TASKLEVEL_LEVEL_CAPTION", "TASKLEVEL_BONUS_OK",
                                                        "TASKLEVEL_BONUS_SILVER", "TASKLEVEL_BONUS_GOLD"})
                               {
                                   // The cast is to a reference, so an element that is not a
                                   // GuiText throws std::bad_cast instead of yielding null.
                                   goals.push_back(
                                       dynamic_cast<Korrin::GuiText&>(*frame->GetByName(name)).mCaption);
                               }
                           }});
    Run();
    EXPECT_TRUE(heldUnderMenu);
    EXPECT_TRUE(savedBeforeAsking) << "the map choice saves the level before the question";
    EXPECT_EQ(mapMode, YesNoAlertGui::kLeaveToMap);
    EXPECT_TRUE(leaveWarningOnly);
    EXPECT_TRUE(heldAfterCancel) << "cancel brings the menu back over a held panel";
    EXPECT_FALSE(savedByRestart) << "the restart choice saves nothing";
    EXPECT_TRUE(restartWarningOnly);
    EXPECT_TRUE(heldUnderGoals) << "the restarted level's goals hold the panel";
    EXPECT_FLOAT_EQ(clockAfterRestart, 0.0f) << "the level starts afresh";
    // In caption order: the level's title, then the three bonus figures of level 1.
    EXPECT_EQ(goals, (std::vector<std::u16string>{u"Level 1", u"15", u"+25", u"+55"}));
}

// No expectations follow Run. The test rests on its last step's condition being reached.
TEST_F(LevelWindowsTest, ARestartOfALevelThatCannotStartLeavesTheMapWithNoWindowOverIt)
{
    StartLevelWithMenu(1);
    mGame.steps.push_back({Open(GameMenu::kWindowId), [&]
                           {
                               // Set while the menu is open, so the restart that follows asks for
                               // that level.
                               LevelTaskInfo::GetInstance()->level = 99; // no such level file
                               Click<GameMenu>(GameMenu::kRestart);
                           }});
    mGame.steps.push_back({Open(YesNoAlertGui::kWindowId), [&] { Click<YesNoAlertGui>("YESNO_OK"); }});
    // Several frames on the map without the goals window coming up.
    int framesOnTheMap = 0;
    mGame.steps.push_back({[&]
                           {
                               // Any frame off the map, or with a window showing, resets the count
                               // to 0. The condition therefore needs 31 such frames in a row; a
                               // goals window appearing on frame 20 would start the count over.
                               framesOnTheMap =
                                   Screen(Main::kMapScreen)() && mGame.Showing(GameGuiManager::kNoWindow)
                                       ? framesOnTheMap + 1
                                       : 0;
                               return framesOnTheMap > 30;
                           },
                           [] {}});
    Run();
}

TEST_F(LevelWindowsTest, TheMainMenuChoiceSavesAndItsConfirmationLeavesForTheMainMenu)
{
    bool saved = false;
    std::int32_t mode = -1;
    StartLevelWithMenu(2);
    mGame.steps.push_back({Open(GameMenu::kWindowId), [&]
                           {
                               // Removed first, so that saved below proves the main-menu choice
                               // wrote the level.
                               std::filesystem::remove(LevelSave());
                               Click<GameMenu>(GameMenu::kMainMenu);
                           }});
    mGame.steps.push_back({Open(YesNoAlertGui::kWindowId), [&]
                           {
                               saved = LevelSaved();
                               // The mode is read before OK, while the alert still holds the
                               // choice it was opened for.
                               mode = mGame.Window<YesNoAlertGui>().mMode;
                               Click<YesNoAlertGui>("YESNO_OK");
                           }});
    // Done only once the main menu screen is current and no window is left over it.
    mGame.steps.push_back(
        {[&] { return Screen(Main::kMainMenuScreen)() && mGame.Showing(GameGuiManager::kNoWindow); }, [] {}});
    Run();
    EXPECT_TRUE(saved);
    EXPECT_EQ(mode, YesNoAlertGui::kLeaveToMainMenu);
}

TEST_F(LevelWindowsTest, TheStartWindowWaitsOneDrawnFrameThenStartsTheLevelUnderItsGoals)
{
    // Screen ids start at 99 and the rest at false or 0, so an unreached step fails the checks.
    std::uint16_t screenWhenDrawn = 99;
    bool startShownWhenDrawn = false;
    std::uint16_t screenWithGoals = 99;
    bool heldUnderGoals = false;
    int levelStarted = 0;
    mGame.steps.push_back({[] { return true; },
                           [&]
                           {
                               // The map is made current first, so the start window opens from the
                               // map as it does in play.
                               mGame.GetMain()->SetCurrent(Main::kMapScreen);
                               StartNewLevelGui& start = mGame.Window<StartNewLevelGui>();
                               // Index 0 and no clip: confirming should go straight to level 1.
                               start.SetLevelIndex(0);
                               start.SetClip(StartNewLevelGui::kNoClip);
                               mGame.Windows().Show(StartNewLevelGui::kWindowId);
                           }});
    mGame.steps.push_back(
        {Open(StartNewLevelGui::kWindowId), [&] { Click<StartNewLevelGui>("STARTNEW_OK"); }});
    // Waits for the start window's drawn phase. At that point the screen and the window are
    // recorded to show that nothing has moved on yet.
    mGame.steps.push_back(
        {[&] { return mGame.Window<StartNewLevelGui>().GetPhase() == StartNewLevelGui::kPhaseDrawn; },
         [&]
         {
             screenWhenDrawn = mGame.GetMain()->GetCurrent();
             startShownWhenDrawn = mGame.Showing(StartNewLevelGui::kWindowId);
         }});
    mGame.steps.push_back({Open(TaskLevelGui::kWindowId), [&]
                           {
                               screenWithGoals = mGame.GetMain()->GetCurrent();
                               heldUnderGoals = PanelHeld();
                               levelStarted = LevelTaskInfo::GetInstance()->level;
                           }});
    Run();
    EXPECT_EQ(screenWhenDrawn, Main::kMapScreen) << "the slide-out's end only arms the window";
    EXPECT_TRUE(startShownWhenDrawn);
    // By the time the goals window shows, the game screen has taken over from the map.
    EXPECT_EQ(screenWithGoals, Main::kGameScreen);
    EXPECT_TRUE(heldUnderGoals);
    EXPECT_EQ(levelStarted, 1) << "index 0 is level 1";
}

TEST_F(LevelWindowsTest, AClipOfTheStartWindowPlaysOnceAndTheCardLeadsToHeldGoals)
{
    std::int32_t clip = 0;
    std::int32_t clipFieldAfter = 0;
    std::int32_t stage = -2;
    bool cardShown = false;
    bool heldAfterCard = false;
    bool heldAfterClip = false;
    mGame.steps.push_back({[] { return true; },
                           [&]
                           {
                               mGame.GetMain()->SetCurrent(Main::kMapScreen);
                               StartNewLevelGui& start = mGame.Window<StartNewLevelGui>();
                               // Index 2 with clip 2. ClipGui is given level 3 to start, matching
                               // index 2 under the index-plus-one rule.
                               start.SetLevelIndex(2);
                               start.SetClip(2);
                               ClipGui::GetInstance()->levelToStart = 3;
                               mGame.Windows().Show(StartNewLevelGui::kWindowId);
                           }});
    mGame.steps.push_back(
        {Open(StartNewLevelGui::kWindowId), [&] { Click<StartNewLevelGui>("STARTNEW_OK"); }});
    // Runs once the script movie screen is current. EndClip finishes the clip so that play goes on
    // to the level's goals.
    mGame.steps.push_back({Screen(Main::kScriptMovieScreen), [&]
                           {
                               clip = ClipGui::GetInstance()->GetClip();
                               // Read after the clip started; it is expected to be kNoClip, so the
                               // start window cleared it.
                               clipFieldAfter = mGame.Window<StartNewLevelGui>().GetClip();
                               // The profile's story stage after this clip is expected to be 1.
                               stage = mProfile.storyStage;
                               ClipGui::GetInstance()->EndClip();
                           }});
    mGame.steps.push_back({Open(TaskLevelGui::kWindowId), [&]
                           {
                               heldAfterClip = PanelHeld();
                               // Level 4 brings the errand boy: its card comes first.
                               StartNewLevelGui& start = mGame.Window<StartNewLevelGui>();
                               // Index 3 is level 4. The clip field was already cleared, so no
                               // clip plays this time.
                               start.SetLevelIndex(3);
                               mGame.Windows().Show(StartNewLevelGui::kWindowId);
                           }});
    mGame.steps.push_back(
        {Open(StartNewLevelGui::kWindowId), [&] { Click<StartNewLevelGui>("STARTNEW_OK"); }});
    mGame.steps.push_back({Open(NewCharacterGui::kWindowId), [&]
                           {
                               // Checked while the card is up: the level must already be 4.
                               cardShown = LevelTaskInfo::GetInstance()->level == 4;
                               // The static overload is used, given the NewCharacterGui frame and
                               // its button name directly.
                               Click(mGame.Window<NewCharacterGui>().GetDialog().GetFrame(), "NC_OK_BUTTON");
                           }});
    mGame.steps.push_back({Open(TaskLevelGui::kWindowId), [&] { heldAfterCard = PanelHeld(); }});
    Run();
    EXPECT_EQ(clip, 2);
    EXPECT_EQ(clipFieldAfter, StartNewLevelGui::kNoClip) << "the next start of a level goes straight in";
    EXPECT_EQ(stage, 1);
    EXPECT_TRUE(heldAfterClip);
    EXPECT_TRUE(cardShown) << "the card stands over the started level";
    EXPECT_TRUE(heldAfterCard);
}

TEST_F(LevelWindowsTest, CancellingTheContinueWindowDeletesTheSaveAndConfirmingResumesUnderHeldGoals)
{
    bool savedBeforeCancel = false;
    bool savedAfterCancel = true;
    float resumedClock = -1.0f;
    bool heldUnderGoals = false;
    // Starts level 1 with its clock at 42.5, saves, then shows the continue window for index 0
    // from the map. It is reused because cancelling deletes the save.
    auto saveLevelAndAsk = [this]
    {
        Game::GetInstance()->StartLevel(1);
        LevelTaskInfo::GetInstance()->levelTime = 42.5f;
        mProfile.SaveGame();
        mGame.GetMain()->SetCurrent(Main::kMapScreen);
        mGame.Window<ContinueLevelGui>().SetLevelIndex(0);
        mGame.Windows().Show(ContinueLevelGui::kWindowId);
    };
    mGame.steps.push_back({[] { return true; }, saveLevelAndAsk});
    mGame.steps.push_back({Open(ContinueLevelGui::kWindowId), [&]
                           {
                               savedBeforeCancel = LevelSaved();
                               Click<ContinueLevelGui>("CONTINUE_CANCEL");
                           }});
    // Waits until the cancelled window has gone and no window shows.
    mGame.steps.push_back({[&] { return mGame.Showing(GameGuiManager::kNoWindow); },
                           [&]
                           {
                               savedAfterCancel = LevelSaved();
                               // The cancel removed the save, so the level is saved again before
                               // being asked a second time.
                               saveLevelAndAsk();
                           }});
    mGame.steps.push_back(
        {Open(ContinueLevelGui::kWindowId), [&] { Click<ContinueLevelGui>("CONTINUE_OK"); }});
    mGame.steps.push_back({Open(TaskLevelGui::kWindowId), [&]
                           {
                               resumedClock = LevelTaskInfo::GetInstance()->levelTime;
                               heldUnderGoals = PanelHeld();
                           }});
    Run();
    EXPECT_TRUE(savedBeforeCancel);
    EXPECT_FALSE(savedAfterCancel);
    // 42.5 is the clock that saveLevelAndAsk wrote before saving.
    EXPECT_FLOAT_EQ(resumedClock, 42.5f) << "the saved level's clock is back";
    EXPECT_TRUE(heldUnderGoals) << "the goals come after the level's start";
}

TEST_F(LevelWindowsTest, TheStatisticsShowTheirCupAndAfterTheSkipTheirLink)
{
    // Both screenshots go into the test's folder; only their existence is checked below.
    const std::string during = (mFolder / "statistics_show.png").string();
    const std::string skipped = (mFolder / "statistics_skipped.png").string();
    std::u16string link;
    mGame.steps.push_back({[] { return true; },
                           [&]
                           {
                               Game::GetInstance()->StartLevel(1);
                               LevelTaskInfo::GetInstance()->levelTime = 30.0f;
                               mGame.Windows().Show(LevelStatistics::kWindowId);
                               // Two completed achievements give the link text "Achievements
                               // earned: 2".
                               AchievementSystem::GetInstance()->mCompletedCount = 2;
                               // Within the bonus's counting, the cup standing.
                               mGame.Screenshot(mPlay.Services().FramesCompleted() + 340, during);
                           }});
    // Once the window's time passes 5.8, ClickOk skips ahead. The link is read right after the
    // skip.
    mGame.steps.push_back({[&] { return mGame.Window<LevelStatistics>().GetTime() > 5.8f; },
                           [&]
                           {
                               mGame.Window<LevelStatistics>().ClickOk();
                               link = mGame.Window<LevelStatistics>().GetLink().mText;
                               // The second screenshot is taken 20 frames after the skip.
                               mGame.Screenshot(mPlay.Services().FramesCompleted() + 20, skipped);
                           }});
    // The last step waits for the windows to settle so that the screenshots can be taken.
    mGame.steps.push_back({[&] { return mGame.Settled(); }, [] {}});
    Run();
    EXPECT_TRUE(std::filesystem::exists(during));
    EXPECT_TRUE(std::filesystem::exists(skipped));
    EXPECT_EQ(link, u"Achievements earned: 2");
}

// The level's save cannot be written (a folder stands where its temporary file goes): the confirmation does
// not say the level is saved, and the player is told once, in the report window, for the streak of failures.
TEST_F(LevelWindowsTest, ALevelThatCannotBeSavedIsNotSaidToBeSavedAndThePlayerIsToldOnce)
{
    std::vector<bool> warned;
    std::vector<std::size_t> boxes;
    StartLevelWithMenu(1);
    auto leave = [&]
    {
        // A folder at the save's temporary name makes the write fail. The leave lambda serves the
        // first two attempts.
        std::filesystem::create_directories(Korrin::DiskFile::TemporaryName(LevelSave()));
        Click<GameMenu>(GameMenu::kMap);
    };
    auto asked = [&]
    {
        GameWindowFrame* frame = mGame.Window<YesNoAlertGui>().GetDialog().GetFrame();
        // The leave warning appears only when the save was written; across the three attempts this
        // gives false, false, true.
        warned.push_back(Visible(frame, YesNoAlertGui::kLeaveWarning));
        // Counted after each attempt and expected to be 1, 1, 1: the first failure adds a box,
        // while the second failure and the success add none.
        boxes.push_back(TestSupport::ReportRecorder::Boxes().size());
        Click<YesNoAlertGui>("YESNO_CANCEL");
    };
    mGame.steps.push_back({Open(GameMenu::kWindowId), [&]
                           {
                               // Cleared so that the box count starts at zero for this test.
                               TestSupport::ReportRecorder::Clear();
                               leave();
                           }});
    mGame.steps.push_back({Open(YesNoAlertGui::kWindowId), asked});
    mGame.steps.push_back({Open(GameMenu::kWindowId), leave});
    mGame.steps.push_back({Open(YesNoAlertGui::kWindowId), asked});
    mGame.steps.push_back({Open(GameMenu::kWindowId), [&]
                           {
                               // The folder is removed, so this third save can be written.
                               std::filesystem::remove_all(Korrin::DiskFile::TemporaryName(LevelSave()));
                               Click<GameMenu>(GameMenu::kMap);
                           }});
    mGame.steps.push_back({Open(YesNoAlertGui::kWindowId), asked});
    Run();
    EXPECT_EQ(warned, (std::vector<bool>{false, false, true})) << "said to be saved only when it was";
    EXPECT_EQ(boxes, (std::vector<std::size_t>{1, 1, 1})) << "one report for the streak of failures";
    ASSERT_FALSE(TestSupport::ReportRecorder::Boxes().empty());
    const std::string& text = TestSupport::ReportRecorder::Boxes().front().text;
    // The report shows the save folder on its own indented line, followed by the reason.
    EXPECT_NE(text.find("in the save folder\n  " + mFolder.string() + "\nReason: "), std::string::npos)
        << text;
    EXPECT_NE(text.find("free some space"), std::string::npos) << text;
}

// A won level whose progress cannot be written keeps its save, to be continued; the next save that writes
// everything records the win and only then removes it.
TEST_F(LevelWindowsTest, AWinThatCannotBeWrittenKeepsTheLevelsSaveUntilItIs)
{
    std::string map;
    bool savedBefore = false;
    bool keptAfterTheWin = false;
    bool keptAfterTheNextSave = true;
    mGame.steps.push_back({[] { return true; },
                           [&]
                           {
                               Game::GetInstance()->StartLevel(1);
                               LevelTaskInfo::GetInstance()->levelTime = 30.0f;
                               mGame.Windows().Show(LevelStatistics::kWindowId);
                           }});
    mGame.steps.push_back({[&] { return mGame.Window<LevelStatistics>().GetTime() > 1.0f; },
                           [&]
                           {
                               // Path of the player's map save, whose temporary name is blocked
                               // below.
                               map = mProfile.GetSaveFileName(Profile::kMap, mProfile.currentPlayer);
                               // All three must hold, or the ASSERT after Run ends the test.
                               savedBefore = mProfile.SaveGame() && LevelSaved() && !map.empty();
                               // A folder at the map's temporary name stops the win's progress
                               // from being written.
                               std::filesystem::create_directories(Korrin::DiskFile::TemporaryName(map));
                               // The first click ends the counting early, as in the statistics
                               // test. Only after the second click is the level's save checked.
                               mGame.Window<LevelStatistics>().ClickOk();
                               mGame.Window<LevelStatistics>().ClickOk();
                               keptAfterTheWin = LevelSaved();
                               std::filesystem::remove_all(Korrin::DiskFile::TemporaryName(map));
                               // With the block gone, SaveAll writes everything, and the level's
                               // save is then expected to be gone.
                               mProfile.SaveAll();
                               keptAfterTheNextSave = LevelSaved();
                           }});
    Run();
    ASSERT_TRUE(savedBefore);
    EXPECT_TRUE(keptAfterTheWin) << "the win was not written, so the level can still be continued";
    EXPECT_FALSE(keptAfterTheNextSave) << "the win written, the level's save goes";
    // The map save is now a real file where the folder stood in its temporary name.
    EXPECT_TRUE(std::filesystem::is_regular_file(map));
}

} // namespace
