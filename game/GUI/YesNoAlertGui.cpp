/*
 * Runs the confirmation window on a WindowDialog whose buttons are YESNO_OK and YESNO_CANCEL.
 * SetActive shows the warning for mMode and opens the dialog. Update notes that a click in this
 * window started the slide-out. Once the dialog reports the slide-out has ended, CarryOut acts on
 * the mode: leave the level, restart it, or go back to the game menu after Cancel. A close not
 * started by a click here only clears the windows.
 */
#include "game/GUI/YesNoAlertGui.h"

#include "engine/Gui/GuiElement.h"
#include "engine/Log/LogManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/GameMenu.h"
#include "game/GUI/TaskLevelGui.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/Game/Game.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Shell/RunningGame.h"

#include <initializer_list>
#include <string>

YesNoAlertGui::YesNoAlertGui() : mDialog("YesNoAlertGui", "YesNoAlertGui.gui", "YESNO_OK", "YESNO_CANCEL")
{
    mActive = false;
}

void YesNoAlertGui::ShowWarnings()
{
    GameWindowFrame* frame = mDialog.GetFrame();
    if (frame == nullptr)
    {
        return;
    }
    Korrin::GuiElement* leave = frame->GetByName(kLeaveWarning);
    Korrin::GuiElement* restart = frame->GetByName(kRestartWarning);
    // Both warnings are hidden first, so one shown for an earlier mode does not stay.
    for (Korrin::GuiElement* warning : {leave, restart})
    {
        if (warning != nullptr)
        {
            warning->SetVisible(false);
        }
    }
    if (leave != nullptr && mLevelSaved && (mMode == kLeaveToMainMenu || mMode == kLeaveToMap))
    {
        leave->SetVisible(true);
    }
    if (restart != nullptr && mMode == kRestart)
    {
        restart->SetVisible(true);
    }
}

void YesNoAlertGui::SetActive(bool active)
{
    Blank::SetActive(active);
    if (active)
    {
        ShowWarnings();
        // Cleared on each opening, so only a click in this opening leads to CarryOut.
        mClosing = false;
    }
    mDialog.SetActive(active);
}

void YesNoAlertGui::CarryOut()
{
    switch (mMode)
    {
    case kLeaveToMainMenu:
        WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
        if (RunningGame* main = RunningGame::Peek())
        {
            main->SetCurrent(RunningGame::kMainMenuScreen);
        }
        break;
    case kLeaveToMap:
        WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
        if (Game* game = Game::Peek())
        {
            game->ShowMap();
        }
        break;
    case kRestart:
    {
        const LevelTaskInfo* task = LevelTaskInfo::Peek();
        // Without level task info, level 1 is restarted.
        const std::uint16_t level = task != nullptr ? task->level : 1;
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("YesNoAlertGui::Update %i", static_cast<int>(level));
        }
        // A level that cannot be started leaves the player on the map, with no window over it.
        Game* game = Game::Peek();
        if (game != nullptr && !game->StartLevel(level))
        {
            WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
            break;
        }
        // After the start, whose panel reset would otherwise undo the goals window's hold on it.
        WindowDialog::ShowWindow(TaskLevelGui::kWindowId);
        break;
    }
    case kBackToGameMenu:
        WindowDialog::ShowWindow(GameMenu::kWindowId);
        break;
    default:
        break;
    }
}

bool YesNoAlertGui::Update(float dt)
{
    if (mDialog.Update(dt))
    {
        // Set only by a click in this window; otherwise no mode is carried out.
        if (mClosing)
        {
            CarryOut();
        }
        else
        {
            WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
        }
        return true;
    }
    const std::string& clicked = mDialog.GetClicked();
    if (clicked.empty())
    {
        // No click this frame, or the window is already on its way out.
        return true;
    }
    if (clicked == "YESNO_CANCEL")
    {
        // The dialog has chosen Cancel; switching the mode makes CarryOut return to the game menu
        // instead of doing the confirmed action.
        mMode = kBackToGameMenu;
    }
    else if (clicked != "YESNO_OK")
    {
        // Any other element of the layout confirms, without the click.
        mDialog.Choose(WindowDialog::Choice::Ok);
    }
    // On YESNO_OK, the dialog has already chosen Ok and mMode stays as the game menu set it.
    mClosing = true;
    return true;
}
