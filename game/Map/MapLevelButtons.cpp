// The level buttons: their states from the player's progress, and what a click on one starts.
#include "engine/Gui/GuiContainer.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/RandomGenerator.h"
#include "engine/Util/SafeVector.h"
#include "game/Clip/ClipGui.h"
#include "game/GUI/ContinueLevelGui.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/StartNewLevelGui.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelPassType.h"
#include "game/Map/CupSparkle.h"
#include "game/Map/Map.h"
#include "game/Map/MapButton.h"
#include "game/Map/MapShopGui.h"
#include "game/Profile/Profile.h"
#include "game/Util/Blank.h"
#include "game/Util/Levels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// Sets every button's state from progress: with highest level 3, buttons 0 to 2 show their pass
// (gold, silver, else passed), button 3 waits for goods or is open, and 4 onward are locked; once
// the final clip has been seen, every button takes its pass state.
void Map::ComputeButtonStates()
{
    const GameInfo* info = GameInfo::Peek();
    const std::uint32_t highest = GameInfo::HighestLevelReached();
    const bool finalSeen = FinalClipSeen();
    for (std::uint32_t index = 0; index < mButtons.size(); ++index)
    {
        MapButton& button = *mButtons[index];
        if (index < highest || finalSeen)
        {
            // A level with no recorded pass type shows as plain passed.
            const std::int32_t pass =
                info != nullptr && index < info->passTypes.size() ? info->passTypes[index] : kLevelNotPassed;
            button.state = pass == kLevelPassedGold     ? MapButton::kGold
                           : pass == kLevelPassedSilver ? MapButton::kSilver
                                                        : MapButton::kPassed;
        }
        else if (index == highest)
        {
            button.state = LacksRequiredGoods(index) ? MapButton::kWaitingForGoods : MapButton::kOpen;
        }
        else
        {
            button.state = MapButton::kLocked;
        }
    }
}

// The index of the first clicked, unlocked button, or -1 when there is none.
std::int32_t Map::GetClickedButton() const
{
    for (std::size_t index = 0; index < mButtons.size(); ++index)
    {
        const MapButton& button = *mButtons[index];
        if (button.mouse == MapButton::kClicked && button.state != MapButton::kLocked)
        {
            return static_cast<std::int32_t>(index);
        }
    }
    return -1;
}

// Adds 1 to the all-gold achievement on each call in which every recorded pass is gold; an empty
// list adds nothing.
void Map::UpdateAllGold()
{
    const GameInfo* info = GameInfo::Peek();
    AchievementSystem* achievements = AchievementSystem::Peek();
    if (info == nullptr || achievements == nullptr || info->passTypes.empty())
    {
        return;
    }
    const bool allGold = std::all_of(info->passTypes.begin(), info->passTypes.end(),
                                     [](LevelPassType pass) { return pass == kLevelPassedGold; });
    if (allGold)
    {
        achievements->AddProgress(AchievementSystem::kAllGoldAchievement, 1);
    }
}

// A sparkle waits out its delay, then runs until no emitter is active and restarts with a new
// delay of 2 plus a random share that shrinks for later buttons: button 4 with a draw of 30 waits
// 2 + 30 / 180 ≈ 2.17, and button 0 with the same draw waits 2.5.
void Map::UpdateSparkle(CupSparkle& sparkle, std::size_t button, float dt)
{
    if (sparkle.effect == nullptr)
    {
        return;
    }
    sparkle.delay -= dt;
    if (sparkle.delay >= 0.0f)
    {
        return;
    }
    sparkle.effect->Update(dt);
    if (!sparkle.effect->HasActiveEmitter())
    {
        sparkle.effect->Restart();
        sparkle.delay =
            2.0f + static_cast<float>(mRandom.Next() % 60) / (static_cast<float>(button / 2 + 1) * 60.0f);
    }
}

void Map::UpdateButtons(float dt)
{
    // While any game window is shown, the buttons are updated as blocked.
    const bool blocked = GameGuiManager::IsAnyShown();
    for (std::size_t index = 0; index < mButtons.size(); ++index)
    {
        MapButton& button = *mButtons[index];
        button.UpdateMouse(blocked);
        // Row 0 of mCupSparkles serves gold buttons and row 1 silver ones, one sparkle per button
        // index; buttons past a row's end get none.
        if (button.state == MapButton::kGold && index < mCupSparkles[0].size())
        {
            UpdateSparkle(mCupSparkles[0][index], index, dt);
        }
        else if (button.state == MapButton::kSilver && index < mCupSparkles[1].size())
        {
            UpdateSparkle(mCupSparkles[1][index], index, dt);
        }
    }
}

// Returns true when the click opened the shop instead of a level, because the highest level still
// lacks goods. Otherwise it prepares the story clip and records levelInPlay. When the window
// manager exists, it then opens the start or resume window, and it returns false either way.
bool Map::ClickLevel(std::int32_t level)
{
    Korrin::PlaySoundOnce("click_button");
    Profile* profile = Profile::Peek();
    if (profile != nullptr)
    {
        // Marks the first click, which ends the start hint in UpdateHints.
        profile->mapHint = 1;
    }
    const auto index = static_cast<std::uint32_t>(level);
    if (index == GameInfo::HighestLevelReached() && LacksRequiredGoods(index))
    {
        if (mShop != nullptr)
        {
            mShop->SetActive(true);
        }
        return true;
    }
    GameGuiManager* windows = GameGuiManager::Current();
    auto* start = windows != nullptr
                      ? dynamic_cast<StartNewLevelGui*>(windows->Get(StartNewLevelGui::kWindowId))
                      : nullptr;
    PrepareStoryClip(level, start);
    if (profile != nullptr)
    {
        profile->levelInPlay = level;
    }
    if (windows == nullptr)
    {
        return false;
    }
    OpenLevelWindow(*windows, start, level);
    return false;
}

// The clip to play before a level: when several kStoryLevels entries match, the last one wins;
// with no profile or no match, kNoClip.
std::int32_t Map::StoryClipBefore(std::uint32_t level)
{
    const Profile* profile = Profile::Peek();
    std::int32_t clip = StartNewLevelGui::kNoClip;
    for (const StoryLevel& story : kStoryLevels)
    {
        if (story.level == level && profile != nullptr && profile->storyStage < story.stageBelow)
        {
            clip = story.clip;
        }
    }
    return clip;
}

void Map::PrepareStoryClip(std::int32_t level, StartNewLevelGui* start)
{
    // Both clip fields are written on every click, so that a cancelled start cannot leave a clip (and
    // its level) for the next one.
    const std::int32_t clip = StoryClipBefore(static_cast<std::uint32_t>(level));
    if (start != nullptr)
    {
        start->SetClip(clip);
    }
    if (ClipGui* clips = ClipGui::Peek())
    {
        // The clip gets the level's number as Levels::NumberOf gives it, or kNoLevel when there is
        // no clip.
        clips->levelToStart =
            clip != StartNewLevelGui::kNoClip ? std::int32_t{Levels::NumberOf(level)} : ClipGui::kNoLevel;
    }
}

// A player without a profile or without a saved game (GetSavedGameLevel below 0) starts the level
// anew; otherwise the resume window opens on this index.
void Map::OpenLevelWindow(GameGuiManager& windows, StartNewLevelGui* start, std::int32_t level)
{
    const auto index = static_cast<std::uint32_t>(level);
    Profile* profile = Profile::Peek();
    if (profile == nullptr || profile->GetSavedGameLevel() < 0)
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) %i", level);
        }
        if (start != nullptr)
        {
            start->SetLevelIndex(index);
        }
        windows.Show(StartNewLevelGui::kWindowId);
        return;
    }
    if (auto* resume = dynamic_cast<ContinueLevelGui*>(windows.Get(ContinueLevelGui::kWindowId)))
    {
        resume->SetLevelIndex(index);
    }
    windows.Show(ContinueLevelGui::kWindowId);
}
