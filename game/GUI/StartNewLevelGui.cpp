/*
 * Drives the new-level confirmation. The wrapped dialog slides in and out while Update and Draw
 * step mPhase from shown to closed to drawn. A confirmed choice acts only in the drawn phase: it
 * plays the map's story clip or starts the level and opens its character card. A declined dialog
 * closes every window.
 */
#include "game/GUI/StartNewLevelGui.h"

#include "engine/Log/LogManager.h"
#include "game/Clip/ClipGui.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/NewCharacterGui.h"
#include "game/Game/Game.h"
#include "game/Profile/Profile.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/Levels.h"

#include <string>

StartNewLevelGui::StartNewLevelGui()
    : mDialog("StartNewLevelGui", "StartNewLevelGui.gui", "STARTNEW_OK", "STARTNEW_CANCEL")
{
    mActive = false;
    // After the slide-out, Draw still checks IsShown before it moves the phase from closed to
    // drawn.
    mDialog.KeepShownAfterSlideOut();
}

void StartNewLevelGui::Init()
{
    mDialog.Init();
}

void StartNewLevelGui::SetActive(bool active)
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("StartNewLevelGui::SetEnabled");
    }
    Blank::SetActive(active);
    // Every activation, on or off, restarts the phase at shown, so a reopened dialog waits for its
    // own slide-out and draw again.
    mPhase = kPhaseShown;
    mDialog.SetActive(active);
}

void StartNewLevelGui::Draw()
{
    mDialog.Draw();
    if (mDialog.IsShown() && mPhase == kPhaseClosed)
    {
        mPhase = kPhaseDrawn;
    }
}

bool StartNewLevelGui::StartClip()
{
    // Clips 1 to 6 set story stage clip - 1, so clip 3 gives stage 2. Clip 0 plays without
    // touching the stage.
    if (mClip >= 1 && mClip <= 6)
    {
        if (Profile* profile = Profile::Peek())
        {
            profile->SetStoryStage(mClip - 1);
        }
    }
    if (ClipGui* clips = ClipGui::Peek(); clips != nullptr && mClip >= 0 && mClip <= 6)
    {
        clips->StartClip(mClip);
    }
    // Cleared here, so the next confirmation starts the level instead of playing the clip again.
    mClip = kNoClip;
    if (RunningGame* main = RunningGame::Peek())
    {
        main->SetCurrent(RunningGame::kScriptMovieScreen);
    }
    WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
    return false;
}

bool StartNewLevelGui::StartLevel()
{
    Korrin::LogManager::GetInstance()->Write("StartNewLevelGui::Update %i",
                                             static_cast<int>(Levels::NumberOf(mLevelIndex)));
    // The level first: its start resets the panel that the card's goals window holds.
    Game* game = Game::Peek();
    // With no game the card still opens. A level that fails to start closes all windows instead.
    if (game != nullptr && !game->StartLevel(Levels::NumberOf(mLevelIndex)))
    {
        WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
        return false;
    }
    WindowDialog::ShowWindow(NewCharacterGui::kWindowId);
    GameGuiManager* windows = GameGuiManager::Current();
    if (auto* card = windows != nullptr
                         ? dynamic_cast<NewCharacterGui*>(windows->Get(NewCharacterGui::kWindowId))
                         : nullptr)
    {
        card->SetCharacter(static_cast<int>(mLevelIndex));
    }
    return false;
}

bool StartNewLevelGui::Update(float dt)
{
    if (!mDialog.Update(dt))
    {
        return true;
    }
    // Reached once the dialog's update returns true. The next Draw turns closed into drawn, so the
    // choice is read one frame later.
    if (mPhase == kPhaseShown)
    {
        mPhase = kPhaseClosed;
    }
    if (mPhase != kPhaseDrawn)
    {
        return true;
    }
    if (mDialog.GetChoice() != WindowDialog::Choice::Ok)
    {
        WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
        return true;
    }
    return mClip != kNoClip ? StartClip() : StartLevel();
}
