/*
 * Drives the exit question's dialog and ends the program when it is confirmed. A confirmation from
 * Confirm or from the dialog's OK leads to Quit, which destroys the application's window and
 * raises the global quit flag; closing or cancelling shows no window instead.
 */
#include "game/GUI/ExitGui.h"

#include "engine/App/Application.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/GameGlobals.h"
#include "platform/Services/Services.h"
#include "platform/Window/WindowSystem.h"

#include <string>

ExitGui::ExitGui() : mDialog("ExitGui", "ExitGui.gui", "EXIT_GAME_OK", "EXIT_GAME_CANCEL")
{
    mActive = true;
}

void ExitGui::Reset()
{
    // A reset never ends the program: a choice still waiting for its update is dropped first.
    mConfirmed = false;
    mCancelled = false;
    Update(0.0f);
}

void ExitGui::SetActive(bool active)
{
    Blank::SetActive(active);
    mDialog.SetActive(active);
}

void ExitGui::Cancel()
{
    mCancelled = true;
    mDialog.Choose(WindowDialog::Choice::Cancel);
}

bool ExitGui::Quit()
{
    // Cleared so that a later Update does not run the quit a second time.
    mConfirmed = false;
    if (const Korrin::Application* application = Korrin::Application::GetCurrent(); application != nullptr)
    {
        Platform::Services::Current().Window().DestroyWindow(application->GetWindow());
    }
    GameGlobals::quit = true;
    return false;
}

bool ExitGui::Update(float dt)
{
    if (mConfirmed)
    {
        return Quit();
    }
    const bool closed = mDialog.Update(dt);
    if (mDialog.GetChoice() == WindowDialog::Choice::Ok && mDialog.IsShown())
    {
        // Leaving does not wait for the slide-out.
        return Quit();
    }
    // A cancel also closes the window when the dialog has no frame to slide out.
    const bool cancelledWithoutFrame = mCancelled && mDialog.GetFrame() == nullptr;
    if (closed || cancelledWithoutFrame)
    {
        mCancelled = false;
        if (RunningGame* main = RunningGame::Peek(); main != nullptr && main->GetGameGuiManager() != nullptr)
        {
            main->GetGameGuiManager()->Show(GameGuiManager::kNoWindow);
        }
        return false;
    }
    return true;
}
