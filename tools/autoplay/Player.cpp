/*
 * Plans one level frame by frame. Think records the frame, hands every stage other than Playing to
 * WindowAnswers, and while Playing runs ThinkInLevel under a WantedHold. ThinkInLevel first checks
 * for a loss: the level gone, the clock past the give-up time, or the screen closed. It then
 * recognises the win and waits for the statistics window, and answers open windows. Otherwise it
 * tries the chores in a fixed order, and the first one that queues events ends the frame. All
 * parts share mState, and several share mClicks, so each looks at the same frame and stage.
 */
#include "tools/autoplay/Player.h"

#include "game/GUI/GameGuiManager.h"
#include "game/GUI/LevelStatistics.h"
#include "game/GUI/Store/StoreHouseGUI.h"
#include "game/Game/Education.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Shell/Main.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "tools/autoplay/BuildingChores.h"
#include "tools/autoplay/FieldCounts.h"
#include "tools/autoplay/GardenChores.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/WantedHold.h"
#include "tools/autoplay/WindowAnswers.h"

#include <algorithm>
#include <string>

namespace
{

// Frames from the winning move to the statistics window beyond which the level counts as stuck.
constexpr std::uint64_t kStatisticsWait = 3600;

} // namespace

// On the very first call, frame and stageFrame are both zero, so the stage and progress timers
// start from the first frame seen rather than from 0. Think returns false once the run is Done.
bool Player::Think(std::uint64_t frame, Hands& hands)
{
    if (mState.frame == 0 && mState.stageFrame == 0)
    {
        mState.stageFrame = frame;
        mState.lastProgressFrame = frame;
    }
    mState.frame = frame;
    if (mState.stage == PlayerState::Stage::Done)
    {
        return false;
    }
    if (mState.stage == PlayerState::Stage::Playing)
    {
        // The hold is kept alive across the whole of ThinkInLevel and released when it returns.
        const WantedHold look;
        ThinkInLevel(hands);
        return mState.stage != PlayerState::Stage::Done;
    }
    return WindowAnswers::ThinkOutsideLevel(mState, hands);
}

void Player::ThinkInLevel(Hands& hands)
{
    Main* main = Main::Peek();
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (main == nullptr || task == nullptr)
    {
        mState.Lose("the level went away");
        return;
    }
    // A level not won by twice its silver time is lost, unless a limit was given.
    const float giveUp = mState.options.giveUpSeconds > 0.0f
                             ? mState.options.giveUpSeconds
                             : 2.0f * static_cast<float>(std::max(mState.outcome.silverSeconds, 60u));
    if (task->levelTime > giveUp)
    {
        // Minutes are truncated in the message: a give-up time of 150 s reads "2 minutes".
        mState.Lose("not won within " + std::to_string(static_cast<int>(giveUp / 60.0f)) + " minutes" +
                    (mState.options.giveUpSeconds > 0.0f ? "" : " (twice its silver time)"));
        return;
    }
    const std::uint8_t shown = main->GetGameGuiManager()->GetShown();
    // A progress trace is written at most once per 600 frames. lastProgressFrame moves forward
    // each time so the interval restarts.
    if (mState.options.trace && mState.frame - mState.lastProgressFrame > 600)
    {
        mState.lastProgressFrame = mState.frame;
        std::string goals;
        for (std::size_t i = 0; i < task->goals.size(); ++i)
        {
            goals += " " + std::to_string(task->goals[i].goods) + ":" +
                     std::to_string(task->goals[i].remaining) + "/" + std::to_string(task->goals[i].target);
        }
        HintManager* hints = HintManager::Peek();
        std::string tip = "none";
        if (EducationSlot* slot = main->GetEducationSlot(); slot != nullptr && slot->Get() != nullptr)
        {
            if (Education::TipEvent* event = slot->Get()->GetCurrentEvent())
            {
                tip = event->hintName + (slot->IsEventActive() ? " (armed)" : "");
            }
        }
        mState.Trace("%s", FieldCounts::FieldState().c_str());
        mState.Trace("clock %.0f money %d window %d hint %s tip %s locks %d%d%d goals%s",
                     static_cast<double>(task->levelTime), task->money, shown,
                     hints != nullptr && hints->GetCurrent() != nullptr ? "shown" : "none", tip.c_str(),
                     InputLocks::levelInputLocked, InputLocks::fieldClicksLocked, InputLocks::levelFrozen,
                     goals.c_str());
    }
    // Either the statistics window or all goals met counts as the win. The outcome is filled only
    // on the first such frame, so the clock and money are those of the winning moment.
    if (shown == LevelStatistics::kWindowId || task->allGoalsMet != 0)
    {
        if (!mState.outcome.won)
        {
            mState.outcome.won = true;
            mState.outcome.clock = task->levelTime;
            mState.outcome.money = task->money;
            mState.outcome.cup = static_cast<int>(task->RateTime());
            mState.outcome.winFrame = mState.frame;
            mState.Trace("won at %.1f s", static_cast<double>(task->levelTime));
        }
        // Marking Won and finished hands the following frames to WindowAnswers, and it makes any
        // later Lose call a no-op.
        if (shown == LevelStatistics::kWindowId)
        {
            mState.stage = PlayerState::Stage::Won;
            mState.stageFrame = mState.frame;
            mState.finished = true;
        }
        else if (mState.frame - mState.outcome.winFrame > kStatisticsWait)
        {
            // The level clock stops with the win, so the give-up time never comes: a window that keeps
            // the statistics away would hold the run for ever.
            const float clock = mState.outcome.clock;
            mState.Lose("won at " + std::to_string(static_cast<int>(clock)) +
                        " s, but the statistics window did not open within a minute (window " +
                        std::to_string(shown) + " stayed)");
            return;
        }
        else if (shown == StoreHouseGUI::kWindowId)
        {
            // Won while the storehouse window opened (a buyer paid meanwhile): the statistics come once
            // it is closed.
            if (!mStorehouse.TendStorehouseWindow(hands))
            {
                hands.Wait(2);
            }
            return;
        }
        else if (shown < GameGuiManager::kNoWindow)
        {
            // A reward earned with the last move shows before the statistics.
            WindowAnswers::AnswerWindow(mState, shown, hands);
            return;
        }
        hands.Wait(10);
        return;
    }
    // This check comes after the win check, so a screen change after a win does not turn the win
    // into a loss.
    if (main->GetCurrent() != Main::kGameScreen)
    {
        mState.Lose("the level's screen closed");
        return;
    }
    if (shown == StoreHouseGUI::kWindowId)
    {
        if (!mStorehouse.TendStorehouseWindow(hands))
        {
            hands.Wait(2);
        }
        return;
    }
    if (shown < GameGuiManager::kNoWindow)
    {
        WindowAnswers::AnswerWindow(mState, shown, hands);
        return;
    }
    // The chores are tried with short-circuit evaluation: each one returns true when it queued
    // events, and the chores after it are not asked this frame. The order is therefore the
    // priority, so reordering them changes the play.
    if (mTips.AnswerTip(hands) || mThieves.CatchThief(hands) || mThieves.CatchBag(hands) ||
        mStorehouse.UpgradeWhereItPays(hands) || mLinks.TendRopes(hands) || mLinks.UpgradeLinks(hands) ||
        BuildingChores::TendBuildings(mClicks, hands) || mStorehouse.OpenStorehouseWindow(hands) ||
        GardenChores::TendGardens(mClicks, hands) || GardenChores::TendWells(mClicks, hands))
    {
        return;
    }
    // When no chore had anything to do, the cursor is parked out of the way and the player waits
    // six frames before looking again.
    hands.Rest(FieldClicks::kRestPlace.x, FieldClicks::kRestPlace.y);
    hands.Wait(6);
}
