/*
 * Plans the automatic player's frames outside the level's field and drives the run's stage:
 * ToLevel becomes Playing once the game screen's task names the chosen level, the statistics
 * window turns it to Won, and the main menu or map after the win turns it to Done.
 * ThinkOutsideLevel waits while the game or its screens are not ready, clicks the logo away, and
 * answers any shown window before looking at the current screen. Both functions share
 * PlayerState's frame counters, whose lastProgressFrame only spaces out traces. Returning false
 * ends the run; every waiting branch returns true so that planning goes on.
 */
#include "tools/autoplay/WindowAnswers.h"

#include "game/Clip/ClipGui.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/EntityManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/LevelStatistics.h"
#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Map/Map.h"
#include "game/Map/MapButton.h"
#include "game/Pers/Pers.h"
#include "game/Shell/GameApplication.h"
#include "game/Shell/LogoScreen.h"
#include "game/Shell/Main.h"
#include "tools/autoplay/FieldAccess.h"
#include "tools/autoplay/FieldClicks.h"
#include "tools/autoplay/GuiScan.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/KindName.h"
#include "tools/autoplay/PlayerState.h"

namespace
{

// A level's opening windows and the statistics window wait this long for a click before the run
// counts as stuck.
constexpr std::uint64_t kStuckFrames = 60 * 60;

// Names are tried in the order given, so an earlier name wins even when a later one lies first in
// the scan. anyContainer widens the scan from window frames to everything clickable. The first
// match is clicked, then 20 frames are waited.
bool ClickWindowButton(PlayerState& state, const std::vector<std::string>& names, Hands& hands,
                       bool anyContainer = false)
{
    const std::vector<GuiScan::Target> targets =
        anyContainer ? GuiScan::Clickable() : GuiScan::ClickableInWindows();
    for (const std::string& name : names)
    {
        for (const GuiScan::Target& target : targets)
        {
            // A name, or the end of one after an underscore ("STARTNEW_OK" answers to "OK").
            const std::string& has = target.name;
            // "STARTNEW_OK" against "OK": its length 11 is above 2, has[8] is '_' and its last two
            // letters are "OK", so it matches. "BOOK" fails, since has[1] is 'O'. The length test
            // keeps the index inside the string.
            const bool matches =
                has == name || (has.size() > name.size() && has[has.size() - name.size() - 1] == '_' &&
                                has.compare(has.size() - name.size(), name.size(), name) == 0);
            if (matches)
            {
                state.Trace("window button %s", has.c_str());
                hands.Click(target.centre.x, target.centre.y);
                hands.Wait(20);
                return true;
            }
        }
    }
    return false;
}

} // namespace

namespace WindowAnswers
{

bool AnswerWindow(PlayerState& state, std::uint8_t shown, Hands& hands)
{
    // While playing, the statistics window is left alone and nothing is queued.
    if (shown == LevelStatistics::kWindowId && state.stage == PlayerState::Stage::Playing)
    {
        return false;
    }
    // Only reached outside Playing, where the statistics window means the level was won.
    if (shown == LevelStatistics::kWindowId && state.stage != PlayerState::Stage::Won)
    {
        state.stage = PlayerState::Stage::Won;
    }
    // The achievements' reward window stands in a container of its own, not in a window frame.
    const bool rewards = shown == RewardAlertSystemGui::kWindowId;
    if (ClickWindowButton(state, {"OK", "OK_BUTTON", "YES", "CLOSE", "CONTINUE"}, hands, rewards))
    {
        return true;
    }
    // At most one trace every 120 frames. Resetting lastProgressFrame here also holds back
    // ThinkOutsideLevel's own 300-frame trace.
    if (state.frame - state.lastProgressFrame > 120)
    {
        state.lastProgressFrame = state.frame;
        state.Trace("window %d offers:\n%s", shown, GuiScan::Describe(GuiScan::ClickableInWindows()).c_str());
    }
    // A window that shows nothing to click yet (it is still sliding in): wait.
    hands.Wait(10);
    return true;
}

bool ThinkOutsideLevel(PlayerState& state, Hands& hands)
{
    GameApplication* app = GameApplication::GetCurrentGame();
    // Looks up Main by itself, since app may still be null here.
    if (state.frame - state.lastProgressFrame > 300)
    {
        state.lastProgressFrame = state.frame;
        Main* shownMain = Main::Peek();
        state.Trace("outside: screen %d window %d", shownMain != nullptr ? shownMain->GetCurrent() : -1,
                    shownMain != nullptr ? shownMain->GetGameGuiManager()->GetShown() : -1);
    }
    if (app == nullptr)
    {
        hands.Wait(1);
        return true;
    }
    if (LogoScreen* logo = app->GetLogo(); logo != nullptr && logo->IsRunning())
    {
        // A click at the middle of the 1024 x 768 screen.
        hands.Click(512.0f, 384.0f);
        return true;
    }
    Main* main = Main::Peek();
    if (main == nullptr || !app->IsStarted())
    {
        hands.Wait(5);
        return true;
    }
    // 3 × 3600 = 10800 frames since the stage last changed count as stuck.
    if (state.frame - state.stageFrame > kStuckFrames * 3)
    {
        state.Lose("stuck outside the level (screen " + std::to_string(main->GetCurrent()) + ")");
        return false;
    }
    GameGuiManager* windows = main->GetGameGuiManager();
    const std::uint8_t shown = windows != nullptr ? windows->GetShown() : GameGuiManager::kNoWindow;
    // A shown window is answered before the screen below it is looked at.
    if (shown < GameGuiManager::kNoWindow)
    {
        return AnswerWindow(state, shown, hands);
    }
    switch (main->GetCurrent())
    {
    case Main::kMainMenuScreen:
        // The main menu after a win also ends the run, as the map does.
        if (state.stage == PlayerState::Stage::Won)
        {
            state.stage = PlayerState::Stage::Done;
            return false;
        }
        if (!ClickWindowButton(state, {"MAINMENU_PLAY"}, hands, true))
        {
            hands.Wait(10);
        }
        return true;
    case Main::kScriptMovieScreen:
        state.sawClip = true;
        // With watchClips the clip plays to its end. Otherwise its skip button is clicked, with a
        // wait while it is not there yet.
        if (state.options.watchClips || !ClickWindowButton(state, {ClipGui::kSkipButton}, hands, true))
        {
            hands.Wait(10);
        }
        return true;
    case Main::kMapScreen:
    {
        if (state.stage == PlayerState::Stage::Won)
        {
            // Back on the map after the win: the game has banked and saved.
            state.stage = PlayerState::Stage::Done;
            return false;
        }
        auto* map = dynamic_cast<Map*>(main->GetByIndex(Main::kMapScreen));
        // options.level counts from 1 and buttons from 0: level 1 is button 0.
        MapButton* button =
            map != nullptr ? map->GetButton(static_cast<std::uint32_t>(state.options.level - 1)) : nullptr;
        if (button == nullptr)
        {
            hands.Wait(10);
            return true;
        }
        // A locked button or one waiting for goods cannot start the level, so the run is lost
        // rather than waited on.
        if (button->state == MapButton::kLocked || button->state == MapButton::kWaitingForGoods)
        {
            state.Lose(button->state == MapButton::kLocked
                           ? "its map button is locked"
                           : "its map button waits for goods of the map shop");
            return false;
        }
        state.Trace("map: level %d", state.options.level);
        hands.Click(button->pos.x + 17.0f, button->pos.y + 25.0f);
        hands.Wait(30);
        return true;
    }
    case Main::kGameScreen:
    {
        const LevelTaskInfo* task = LevelTaskInfo::Peek();
        // Only the task of the chosen level, met while still heading to it, starts play. Any other
        // game screen just waits.
        if (task != nullptr && task->level == state.options.level &&
            state.stage == PlayerState::Stage::ToLevel)
        {
            state.Trace("level %d running", state.options.level);
            if (Level* level = FieldAccess::RunningLevel(); level != nullptr && state.options.trace)
            {
                for (const auto& [type, entity] : level->GetEntityManager()->GetEntities())
                {
                    const auto* building = dynamic_cast<const EntityBuilding*>(entity);
                    state.Trace("  %s at %.0f,%.0f level %d%s%s", KindName(type).c_str(),
                                static_cast<double>(entity->GetX()), static_cast<double>(entity->GetY()),
                                entity->GetUpgradeLevel(),
                                building != nullptr && building->IsForSale() ? " for sale" : "",
                                entity->GetWorker() != nullptr && entity->GetWorker()->IsActive() ? " manned"
                                                                                                  : "");
                }
            }
            state.stage = PlayerState::Stage::Playing;
            // Restarting stageFrame makes stuck counting begin at the level's start.
            state.stageFrame = state.frame;
            // goldMinutes 3 and goldSeconds 20 give 3 × 60 + 20 = 200 seconds.
            state.outcome.goldSeconds = task->goldMinutes * 60u + task->goldSeconds;
            state.outcome.silverSeconds = task->silverMinutes * 60u + task->silverSeconds;
            hands.Rest(FieldClicks::kRestPlace.x, FieldClicks::kRestPlace.y);
            return true;
        }
        hands.Wait(10);
        return true;
    }
    default:
        hands.Wait(10);
        return true;
    }
}

} // namespace WindowAnswers
