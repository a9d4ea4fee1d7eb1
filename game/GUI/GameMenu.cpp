/*
 * Runs the in-game menu, where clicks on its controls decide where the player goes once the menu
 * has slid out. OnClick records the choice, saving the level first for the map and main menu, and
 * Update calls CloseAfterSlideOut when the dialog reports it closed. That then opens no window,
 * the leave confirmation or the options, which are told to return to this menu.
 */
#include "game/GUI/GameMenu.h"

#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Options.h"
#include "game/GUI/YesNoAlertGui.h"
#include "game/Profile/Profile.h"

// Continue is the dialog's OK control and there is no cancel name.
GameMenu::GameMenu()
    : mDialog("GameMenu", "GameMenu.gui", kContinue, "", {kMap, kMainMenu, kRestart, kSettings})
{
    mActive = false;
}

void GameMenu::SetActive(bool active)
{
    Blank::SetActive(active);
    // Choices from an earlier opening are cleared on every activation and deactivation.
    mLeaving = false;
    mSettings = false;
    if (active)
    {
        WindowDialog::LockPanel();
    }
    mDialog.SetActive(active);
}

void GameMenu::CloseAfterSlideOut()
{
    if (!mLeaving)
    {
        WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
        return;
    }
    if (!mSettings)
    {
        WindowDialog::ShowWindow(YesNoAlertGui::kWindowId);
        return;
    }
    WindowDialog::ShowWindow(Options::kWindowId);
    GameGuiManager* windows = GameGuiManager::Current();
    if (auto* options =
            windows != nullptr ? dynamic_cast<Options*>(windows->Get(Options::kWindowId)) : nullptr)
    {
        options->SetReturnToGameMenu();
    }
}

void GameMenu::Leave(std::int32_t mode, bool save)
{
    GameGuiManager* windows = GameGuiManager::Current();
    // "The level is saved" is said only when it was.
    Profile* profile = Profile::Peek();
    // Restart passes no save, so it never saves; a failed save is recorded as not saved.
    const bool saved = save && profile != nullptr && profile->SaveGame();
    if (auto* alert = windows != nullptr
                          ? dynamic_cast<YesNoAlertGui*>(windows->Get(YesNoAlertGui::kWindowId))
                          : nullptr)
    {
        alert->mMode = mode;
        alert->mLevelSaved = saved;
    }
    mLeaving = true;
}

void GameMenu::OnClick(const std::string& name)
{
    if (name == kContinue)
    {
        WindowDialog::UnlockPanel();
    }
    else if (name == kMap)
    {
        Leave(YesNoAlertGui::kLeaveToMap, true);
    }
    else if (name == kMainMenu)
    {
        Leave(YesNoAlertGui::kLeaveToMainMenu, true);
    }
    else if (name == kRestart)
    {
        Leave(YesNoAlertGui::kRestart, false);
    }
    else if (name == kSettings)
    {
        mSettings = true;
        // Settings counts as leaving too, so the slide-out leads to the options rather than the
        // leave confirmation.
        mLeaving = true;
    }
}

bool GameMenu::Update(float dt)
{
    if (mDialog.Update(dt))
    {
        CloseAfterSlideOut();
        return true;
    }
    const std::string& clicked = mDialog.GetClicked();
    if (clicked.empty())
    {
        return true;
    }
    // Every element of the menu clicks; the dialog already did for its own controls.
    if (!mDialog.IsControl(clicked))
    {
        WindowDialog::PlayClick();
    }
    OnClick(clicked);
    return true;
}
