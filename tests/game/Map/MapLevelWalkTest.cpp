/*
 * Starts every level found in the build's media folder through Game::StartLevel, runs one update
 * of 1/60 second and draws one frame. Any report box raised during that start fails the test for
 * that level. Each level's file is also parsed on its own, so the started level can be checked
 * against it. The game field's style must equal the file's background type. LevelTaskInfo must
 * hold one goal for each non-zero goal code.
 */
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Game.h"
#include "game/Game/Level.h"
#include "game/Game/LevelFile.h"
#include "game/Game/LevelTaskInfo.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/support/ReportRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using TestSupport::ReportRecorder;

namespace
{

struct WalkedLevels
{
    // The range is inclusive: the test loop runs from first through last.
    std::uint16_t first;
    std::uint16_t last;
};

// Every level of the sample data started through the game screen, updated and drawn once; the walk is
// cut into groups that CTest runs side by side. (The map's own test clicks every button and starts a
// few levels inside the running game, whose loading screen plays some 170 frames per start.)
class MapLevelWalk : public testing::TestWithParam<WalkedLevels>
{
protected:
    // mFiles is rooted at the folder of the game binary, so this adds the media folder beside it.
    MapLevelWalk() { mFiles.AddDirectory("media"); }

    // A missing or unparsable file is recorded as a failure, not an abort, and the file is
    // returned as Parse left it, so the level's other checks still run.
    LevelFile ReadFile(std::uint16_t level)
    {
        Korrin::FileData data;
        LevelFile file;
        const std::string name = Level::FileName(level);
        EXPECT_TRUE(mFiles.FindFileData(name, data) && file.Parse({data.GetData(), data.GetSize()}, name))
            << name;
        return file;
    }

    void DrawFrame()
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        mGame.Draw();
        render.EndScene();
    }

    TestSupport::RenderFixture mRender;
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
    Korrin::SpriteManager mSprites;
    Game mGame;
};

// Names each instance after its range, so {1, 17} becomes Levels01To17, which uses only characters
// that gtest accepts in test names.
std::string GroupName(const testing::TestParamInfo<WalkedLevels>& info)
{
    char name[32];
    std::snprintf(name, sizeof name, "Levels%02dTo%02d", info.param.first, info.param.last);
    return name;
}

} // namespace

TEST_P(MapLevelWalk, EachLevelStartsWithItsBackdropAndGoalsWithoutAReport)
{
    // Init runs once per group; the group's levels then start one after another on the same game.
    mGame.Init();
    for (std::uint16_t level = GetParam().first; level <= GetParam().last; ++level)
    {
        const LevelFile file = ReadFile(level);
        // The recorder is cleared before each start, so any box it holds afterwards belongs to
        // this level.
        ReportRecorder::Clear();
        ASSERT_TRUE(mGame.StartLevel(level)) << level;
        mGame.Update(1.0f / 60.0f);
        DrawFrame();
        for (const ReportRecorder::Box& box : ReportRecorder::Boxes())
        {
            ADD_FAILURE() << "level " << level << ": " << box.text;
        }
        const LevelTaskInfo& task = *LevelTaskInfo::GetInstance();
        EXPECT_EQ(task.level, level);
        EXPECT_EQ(mGame.GetLevel()->GetGameField()->GetStyle(), file.backgroundType) << level;
        std::size_t goals = 0;
        for (const LevelFile::Goal& goal : file.goals)
        {
            // Only non-zero goal codes count, so empty slots in the file's goal list are not
            // expected as tasks.
            goals += goal.code != 0 ? 1 : 0;
        }
        EXPECT_EQ(task.goals.size(), goals) << level;
    }
}

// The four ranges cover levels 1 through 67 with no gap and no overlap.
INSTANTIATE_TEST_SUITE_P(AllLevels, MapLevelWalk,
                         testing::Values(WalkedLevels{1, 17}, WalkedLevels{18, 34}, WalkedLevels{35, 51},
                                         WalkedLevels{52, 67}),
                         GroupName);
