/*
 * Runs one loading step as a series of passes, each a frame of its own, timed from the clock that
 * the constructor resets.
 */
#include "game/Shell/LoadingFrame.h"

#include "engine/App/TimerManager.h"
#include "engine/Render/RenderSystem.h"
#include "game/Shell/GameApplication.h"
#include "platform/Services/Services.h"

#include <algorithm>

LoadingFrame::LoadingFrame()
{
    if (Korrin::TimerManager* timer = Korrin::TimerManager::Peek())
    {
        timer->Reset();
    }
    if (Korrin::RenderSystem* render = Korrin::RenderSystem::Peek())
    {
        render->BeginFrame();
    }
}

void LoadingFrame::BeginPass()
{
    ++mPasses;
    GameApplication* game = GameApplication::GetCurrentGame();
    if (Platform::Services::Exists())
    {
        // A loading pass is a frame: a fixed-step clock moves on and scripted input plays.
        Platform::Services::Current().FrameStarted();
    }
    if (game != nullptr)
    {
        game->PumpWindowMessages();
    }
    Korrin::TimerManager* timer = Korrin::TimerManager::Peek();
    if (timer != nullptr)
    {
        timer->Update();
        // Clamped so a clock going backwards never gives a negative dt.
        mDt = std::max(timer->GetDelta(), 0.0f);
        mElapsed = timer->GetElapsed();
    }
    else
    {
        mDt = 0.0f;
    }
    // A step ends when its time is up, when there is no timer (so the first pass is the last), or
    // at the pass cap even if the clock stalls.
    if (mElapsed >= kStepSeconds || timer == nullptr || mPasses >= kMostPasses)
    {
        mElapsed = kStepSeconds;
        mLastPass = true;
    }
    Korrin::RenderSystem* render = Korrin::RenderSystem::Peek();
    if (render != nullptr && game != nullptr)
    {
        render->BeginScene(game->GetFrameTarget());
    }
}

void LoadingFrame::Present()
{
    GameApplication* game = GameApplication::GetCurrentGame();
    if (game == nullptr)
    {
        return;
    }
    // Passes true for noCursor, so loading frames are presented without the drawn cursor.
    game->PresentFrame(true);
    game->PresentBackBuffer();
    if (Platform::Services::Exists())
    {
        Platform::Services::Current().FrameEnded();
    }
}
