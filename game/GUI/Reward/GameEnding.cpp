/*
 * Runs the game's ending after the last level's first win. IsDue decides whether a win still
 * triggers the ending, RecordWin stores the level's pass type and the profile's win, and Start
 * plays the final clip and moves the story to its last stage.
 */
#include "game/GUI/Reward/GameEnding.h"

#include "game/Clip/ClipGui.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/Window/WindowDialog.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Profile/Profile.h"
#include "game/Shell/RunningGame.h"

bool GameEnding::IsDue(std::uint16_t levelNumber)
{
    const Profile* profile = Profile::Peek();
    // Once Start has set kFinalStage, later wins of the last level no longer qualify, so the
    // ending plays only once per profile.
    return levelNumber == kLastLevel && profile != nullptr && profile->storyStage < kFinalStage;
}

void GameEnding::RecordWin()
{
    if (const LevelTaskInfo* task = LevelTaskInfo::Peek(); task != nullptr && task->level >= 1)
    {
        if (GameInfo* info = GameInfo::Peek())
        {
            info->SetLevelPassType(task->RateTime(), Levels::IndexOf(task->level));
        }
    }
    // The last level's save goes once the win is written (the ending's start, or the caller, saves).
    if (Profile* profile = Profile::Peek())
    {
        profile->RecordWin(static_cast<std::int32_t>(Levels::IndexOf(kLastLevel)));
    }
}

void GameEnding::Start()
{
    if (ClipGui* clips = ClipGui::Peek())
    {
        // No level is queued behind the clip, so nothing starts when it ends.
        clips->levelToStart = ClipGui::kNoLevel;
        clips->StartClip(kFinalClip);
    }
    Profile* profile = Profile::Peek();
    if (profile != nullptr)
    {
        profile->SetStoryStage(kFinalStage);
    }
    if (AchievementSystem* achievements = AchievementSystem::Peek())
    {
        achievements->AddProgress(kNewLevelAchievement, 1);
    }
    WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
    if (RunningGame* main = RunningGame::Peek())
    {
        main->SetCurrent(RunningGame::kScriptMovieScreen);
    }
}
