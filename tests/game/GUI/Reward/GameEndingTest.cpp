// The game's end after the last level in the game's own application: the statistics' OK and its
// achievements link each play the final clip once, count the level once and keep no save of it (the link
// banks the level's score, the OK does not); a later win goes to the map, and the achievements window alone
// never ends the game.
#include "game/GUI/Reward/GameEnding.h"

#include "engine/Gui/GuiManager.h"
#include "engine/Script/LocaleManager.h"
#include "game/Clip/ClipGui.h"
#include "game/GUI/LevelStatistics.h"
#include "game/GUI/Reward/AchievementData.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/Reward/AchievementSystemGui.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelTaskInfo.h"
#include "tests/game/GameRunSupport.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using GameRunSupport::GameRunTest;

namespace
{

// The achievement whose progress counts the new level; every ending must leave it at 1.
constexpr std::uint32_t kNewLevel = 6;

class GameEndingTest : public GameRunTest
{
protected:
    void SetUp() override
    {
        GameRunTest::SetUp();
        CopyStoredFixtures();
    }

    std::string LevelSave() const
    {
        // The in-play level save of the current player; LevelSaved only checks that the file
        // exists.
        return mProfile.GetSaveFileName(Profile::kLevelInPlay, mProfile.currentPlayer);
    }
    bool LevelSaved() const { return std::filesystem::exists(LevelSave()); }

    static AchievementData& NewLevelAchievement()
    {
        // Dereferenced without a null check, so the loaded definitions must include id 6.
        return *AchievementSystem::GetInstance()->GetData(kNewLevel);
    }

    // The last level won in gold with its save on disk, the statistics shown; the story at `stage`.
    void WinLastLevel(std::int32_t stage, std::uint32_t completedAchievements)
    {
        // Order: story stage, start the level, a level time of 10, then SaveGame so a level save
        // exists for the ending to remove. Id 6 is reset to 0 and the money snapshotted before the
        // statistics show, so banking and counting can be compared afterwards.
        mProfile.storyStage = stage;
        Game::GetInstance()->StartLevel(GameEnding::kLastLevel);
        LevelTaskInfo::GetInstance()->levelTime = 10.0f;
        mProfile.SaveGame();
        NewLevelAchievement().mProgress = 0;
        NewLevelAchievement().mFlags = 0;
        mMoney = GameInfo::GetInstance()->totalMoney;
        mGame.Windows().Show(LevelStatistics::kWindowId);
        AchievementSystem::GetInstance()->mCompletedCount = completedAchievements;
    }

    LevelStatistics& Statistics() { return mGame.Window<LevelStatistics>(); }
    std::function<bool()> Open(std::uint8_t id)
    {
        // Steps wait until the window is shown and the game has settled before acting on it.
        return [this, id] { return mGame.Showing(id) && mGame.Settled(); };
    }
    std::function<bool()> Screen(std::uint16_t screen)
    {
        return [this, screen] { return mGame.GetMain()->GetCurrent() == screen; };
    }

    // What the game's end leaves behind, read on the cut-scene screen.
    struct Ending
    {
        // saved defaults to true, so an ending that was never read fails the saved check instead
        // of passing it.
        std::int32_t clip = 0;
        std::int32_t stage = 0;
        LevelPassType pass = kLevelNotPassed;
        bool saved = true;
        std::uint32_t money = 0;
        std::uint32_t counted = 0;
    };
    Ending ReadEnding()
    {
        // Read while the cut-scene screen is current, before the clip is ended.
        return {ClipGui::GetInstance()->GetClip(),
                mProfile.storyStage,
                GameInfo::GetInstance()->GetLevelPassType(GameEnding::kLastLevel - 1u),
                LevelSaved(),
                GameInfo::GetInstance()->totalMoney,
                NewLevelAchievement().mProgress};
    }
    void ExpectEnding(const Ending& ending, const char* road, std::uint32_t money)
    {
        EXPECT_EQ(ending.clip, GameEnding::kFinalClip) << road;
        EXPECT_EQ(ending.stage, GameEnding::kFinalStage) << road;
        EXPECT_EQ(ending.pass, kLevelPassedGold) << road;
        EXPECT_FALSE(ending.saved) << road << ": the won level cannot be continued";
        EXPECT_EQ(ending.money, money) << road;
        // Counted exactly once: a count of 2 would mean both the statistics and the clip counted
        // the level.
        EXPECT_EQ(ending.counted, 1u) << road << ": the new level is counted once";
    }

    // The story stage as the player's map file on disk holds it; -2 when the file cannot be read.
    std::int32_t StoredStoryStage() const
    {
        // A file that cannot be opened leaves bytes empty, which gives -2 below.
        std::ifstream in(mProfile.GetSaveFileName(Profile::kMap, mProfile.currentPlayer), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // After the format's version (4), the map hint (1), the highest level (2) and the money (4).
        constexpr std::size_t kStageAt = 11;
        if (bytes.size() < kStageAt + 4)
        {
            return -2;
        }
        std::int32_t stage = 0;
        // Copied in host byte order, through memcpy so the unaligned read is well defined.
        std::memcpy(&stage, bytes.data() + kStageAt, sizeof stage);
        return stage;
    }

    std::uint32_t mMoney = 0;
};

TEST_F(GameEndingTest, TheStatisticsOkEndsTheGameOnceAndALaterWinGoesToTheMap)
{
    Ending ending;
    // 99 is no screen id here, so a step that never ran shows up in the comparison.
    std::uint16_t afterClip = 99;
    std::uint16_t afterSecondWin = 99;
    // The steps run in order, each once its predicate holds; the first runs at once.
    mGame.steps.push_back({[] { return true; }, [&] { WinLastLevel(4, 0); }});
    mGame.steps.push_back({Open(LevelStatistics::kWindowId), [&]
                           {
                               Statistics().ClickOk();
                               Statistics().ClickOk();
                           }});
    std::int32_t storedOnTheClip = -2;
    mGame.steps.push_back({Screen(Main::kScriptMovieScreen), [&]
                           {
                               ending = ReadEnding();
                               storedOnTheClip = StoredStoryStage();
                               // Ending the clip must lead to the main menu, which the next step
                               // waits for.
                               ClipGui::GetInstance()->EndClip();
                           }});
    mGame.steps.push_back({Screen(Main::kMainMenuScreen), [&]
                           {
                               afterClip = mGame.GetMain()->GetCurrent();
                               // A win with the story already at its final stage must go to the
                               // map, not replay the ending.
                               WinLastLevel(GameEnding::kFinalStage, 0);
                           }});
    mGame.steps.push_back({Open(LevelStatistics::kWindowId), [&]
                           {
                               Statistics().ClickOk();
                               Statistics().ClickOk();
                               afterSecondWin = mGame.GetMain()->GetCurrent();
                           }});
    Run();
    // The money equals the snapshot: the OK does not bank the level's score.
    ExpectEnding(ending, "OK", mMoney); // the score is not banked
    EXPECT_EQ(storedOnTheClip, GameEnding::kFinalStage) << "the statistics' OK saves the ending";
    EXPECT_EQ(afterClip, Main::kMainMenuScreen);
    EXPECT_EQ(afterSecondWin, Main::kMapScreen);
}

TEST_F(GameEndingTest, TheLinkOfTheFirstWinArmsTheAchievementsWindowWhoseOkEndsTheGame)
{
    std::u16string link;
    bool linkShown = false;
    std::uint16_t screenAfterLink = 99;
    bool armed = false;
    std::uint32_t mode = 99;
    std::uint32_t countedBeforeOk = 99;
    bool savedAfterLink = true;
    std::uint32_t score = 0;
    std::uint32_t moneyAfterLink = 0;
    Ending ending;
    // A completed count of 3 is expected to show in the link text as "Achievements earned: 3".
    mGame.steps.push_back({[] { return true; }, [&] { WinLastLevel(4, 3); }});
    mGame.steps.push_back({Open(LevelStatistics::kWindowId), [&]
                           {
                               Statistics().ClickOk();
                               score = static_cast<std::uint32_t>(Statistics().GetScore());
                               link = Statistics().GetLink().mText;
                               linkShown = Statistics().GetLink().mShown;
                               Statistics().ClickLink();
                               screenAfterLink = mGame.GetMain()->GetCurrent();
                               savedAfterLink = LevelSaved();
                               moneyAfterLink = GameInfo::GetInstance()->totalMoney;
                               countedBeforeOk = NewLevelAchievement().mProgress;
                           }});
    mGame.steps.push_back({Open(AchievementSystemGui::kWindowId), [&]
                           {
                               auto& achievements = mGame.Window<AchievementSystemGui>();
                               armed = achievements.IsEndingArmed();
                               mode = achievements.GetMode();
                               // Sends the OK button's messages as a press would.
                               Korrin::GuiManager::GetInstance()->SetMessages(
                                   achievements.GetFrame()->GetByName("ACHIEV_OK_BUTTON"));
                           }});
    std::int32_t storedOnTheClip = -2;
    mGame.steps.push_back({Screen(Main::kScriptMovieScreen), [&]
                           {
                               ending = ReadEnding();
                               storedOnTheClip = StoredStoryStage();
                           }});
    Run();
    // The achievements window's OK saves nothing (the link saved the win); the ending is saved as the
    // game is left.
    EXPECT_EQ(storedOnTheClip, 4) << "the OK saves nothing";
    EXPECT_EQ(StoredStoryStage(), GameEnding::kFinalStage) << "saved when the game is left";
    EXPECT_EQ(link, u"Achievements earned: 3");
    EXPECT_TRUE(linkShown);
    EXPECT_EQ(screenAfterLink, Main::kMapScreen);
    EXPECT_FALSE(savedAfterLink);
    EXPECT_EQ(countedBeforeOk, 0u) << "the link itself completes nothing";
    EXPECT_TRUE(armed);
    EXPECT_EQ(mode, AchievementSystemGui::kCompleted);
    EXPECT_GT(score, 0u);
    EXPECT_EQ(moneyAfterLink, mMoney + score) << "the link banks the level's score";
    // Here the money includes the score, banked by the link.
    ExpectEnding(ending, "link", mMoney + score);
}

TEST_F(GameEndingTest, TheAchievementsFromTheMenuAfterLeavingTheLastLevelUnwonPlayNothing)
{
    std::uint16_t screen = 99;
    std::int32_t stage = 0;
    mGame.steps.push_back({[] { return true; },
                           [&]
                           {
                               // The last level is started and then left for the main menu without
                               // a win.
                               mProfile.storyStage = 4;
                               Game::GetInstance()->StartLevel(GameEnding::kLastLevel);
                               mGame.GetMain()->SetCurrent(Main::kMainMenuScreen);
                           }});
    // Waits for no window to be shown and the game to settle before opening the achievements
    // window.
    mGame.steps.push_back({[&] { return mGame.Windows().GetShownWindow() == nullptr && mGame.Settled(); },
                           [&] { mGame.Windows().Show(AchievementSystemGui::kWindowId); }});
    mGame.steps.push_back(
        {Open(AchievementSystemGui::kWindowId), [&]
         {
             Korrin::GuiManager::GetInstance()->SetMessages(
                 mGame.Window<AchievementSystemGui>().GetFrame()->GetByName("ACHIEV_OK_BUTTON"));
         }});
    mGame.steps.push_back({[&] { return mGame.Windows().GetShownWindow() == nullptr; },
                           [&]
                           {
                               screen = mGame.GetMain()->GetCurrent();
                               stage = mProfile.storyStage;
                           }});
    Run();
    // OK in the achievements window with no win pending stays on the main menu and leaves the
    // story at 4.
    EXPECT_EQ(screen, Main::kMainMenuScreen);
    EXPECT_EQ(stage, 4);
}

} // namespace
