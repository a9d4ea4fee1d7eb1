/*
 * Tests Game's level flow using the media folder beside the game binary. Tests call Init before
 * StartLevel. StartLevel swaps the level child and sets LevelTaskInfo. CompleteLevel records a win
 * in GameInfo using the time Win writes first. MusicTrack maps a level number to a track name.
 */
#include "engine/File/FileSysManager.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/ReportRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

class GameScreenTest : public testing::Test
{
protected:
    GameScreenTest() { mFiles.AddDirectory("media"); }

    // Wins the running level in the given time.
    void Win(float seconds)
    {
        // CompleteLevel rates the run by this time, so it must be set before the call.
        LevelTaskInfo::GetInstance()->levelTime = seconds;
        mGame.CompleteLevel();
    }

    TestSupport::LogCapture mLog;
    // The build passes the binary's path in WF_GAME_BINARY; its folder holds the media directory.
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
    GameInfo mInfo;
    Game mGame;
};

} // namespace

TEST_F(GameScreenTest, EachStartReplacesTheLevel)
{
    mGame.Init();
    ASSERT_NE(mGame.GetLevel(), nullptr);
    // Find("Level") must return the same object as GetLevel, both after Init and after each
    // StartLevel.
    EXPECT_EQ(mGame.Find("Level"), mGame.GetLevel());
    mGame.StartLevel(2);
    EXPECT_EQ(mGame.Find("Level"), mGame.GetLevel());
    EXPECT_EQ(Level::GetInstance(), mGame.GetLevel());
    // Only two children remain after a restart, so the old level is removed rather than kept
    // beside the new one.
    EXPECT_EQ(mGame.Count(), 2u) << "the level and the panel";
    EXPECT_EQ(LevelTaskInfo::GetInstance()->level, 2);
    EXPECT_EQ(LevelTaskInfo::GetInstance()->backgroundType, 1u);
    EXPECT_EQ(mGame.GetLevel()->Find("Background")->IsActive(), true);
    mGame.StartLevel(3);
    EXPECT_EQ(LevelTaskInfo::GetInstance()->level, 3);
    EXPECT_EQ(mGame.GetLevelNumber(), 3);
    // These destructor log lines show that level 2's level and its Bk02 background were destroyed
    // when level 3 started.
    EXPECT_NE(mLog.Text().find("Level::~Level()"), std::string::npos);
    EXPECT_NE(mLog.Text().find("Bk02::~Bk02()"), std::string::npos);
}

TEST_F(GameScreenTest, TheMusicTrackFollowsTheLevelNumber)
{
    // The track repeats every three levels: 1 and 4 give Track2, 2 and 8 give Track3, 3 and 9 give
    // Track1.
    const std::pair<std::uint16_t, const char*> cases[] = {{1, "Track2"}, {4, "Track2"}, {2, "Track3"},
                                                           {8, "Track3"}, {3, "Track1"}, {9, "Track1"}};
    for (const auto& [level, track] : cases)
    {
        EXPECT_EQ(Game::MusicTrack(level), track) << level;
    }
}

TEST_F(GameScreenTest, AWonLevelRaisesTheHighestLevelAtMostTo66AndRatesTheTime)
{
    mGame.Init();
    mGame.StartLevel(1);
    LevelTaskInfo& task = *LevelTaskInfo::GetInstance();
    task.goldMinutes = 4;
    task.goldSeconds = 0;
    task.silverMinutes = 6;
    task.silverSeconds = 0;
    // Gold is 4:00, or 240 s, and silver is 6:00, or 360 s, so 241 s rates 1 and 240 s rates 2.
    Win(241.0f);
    EXPECT_EQ(mInfo.highestLevel, 1);
    EXPECT_EQ(mInfo.GetLevelPassType(0), 1) << "one second past gold, within silver";
    Win(240.0f);
    EXPECT_EQ(mInfo.GetLevelPassType(0), 2) << "exactly the gold limit";
    Win(500.0f);
    EXPECT_EQ(mInfo.GetLevelPassType(0), 2) << "only an improvement is kept";

    // A highest level above the running one makes the next win a replay.
    mInfo.highestLevel = 5;
    Win(100.0f);
    EXPECT_EQ(mInfo.highestLevel, 5) << "a replay changes nothing";

    // Level 70 is past the cap, so highestLevel stops at 66.
    task.level = 70;
    Win(100.0f);
    EXPECT_EQ(mInfo.highestLevel, 66);
}
