/*
 * Runs the dialog protocol shared by the modal windows. Init builds the frame once, and SetActive
 * enables it and starts the slide-in with the choice cleared. Update, called every frame, moves
 * the animation on and reads the widget manager's clicked element. A click on a named control
 * becomes a choice and starts the slide-out. The owning window learns the result when Update
 * returns true after the frame has closed, and then reads GetChoice or GetControl.
 */
#include "game/GUI/Window/WindowDialog.h"

#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/Game/GamePanel.h"
#include "game/Shell/RunningGame.h"

#include <algorithm>
#include <utility>

WindowDialog::WindowDialog(std::string container, std::string layout, std::string okName,
                           std::string cancelName, std::vector<std::string> otherControls)
    : mContainer(std::move(container)), mLayout(std::move(layout)), mOkName(std::move(okName)),
      mCancelName(std::move(cancelName)), mOtherControls(std::move(otherControls))
{
}

void WindowDialog::Init()
{
    // Calling Init again reuses the frame instead of giving the widget manager a second container.
    if (mFrame == nullptr)
    {
        mFrame = GameWindowFrame::Create(mContainer, mLayout);
    }
    if (mFrame != nullptr)
    {
        // Disabled until SetActive(true), so the frame takes no input before it is opened.
        mFrame->SetDisabled(true);
    }
}

void WindowDialog::SetActive(bool active)
{
    mShown = active;
    mClicked.clear();
    if (mFrame == nullptr)
    {
        return;
    }
    mFrame->SetDisabled(!active);
    if (active)
    {
        // A reopened window starts without the previous choice or control.
        mChoice = Choice::None;
        mControl.clear();
        mFrame->Show();
    }
}

void WindowDialog::PlayClick()
{
    Korrin::PlaySoundOnce("click_button");
}

void WindowDialog::ShowWindow(std::uint8_t id)
{
    GameGuiManager::ShowCurrent(id);
}

namespace
{

GamePanel* PanelOfRunningLevel()
{
    const RunningGame* main = RunningGame::Peek();
    // Only the game screen has an in-level panel; any other screen gives null.
    return main != nullptr && main->GetCurrent() == RunningGame::kGameScreen ? GamePanel::Peek() : nullptr;
}

} // namespace

void WindowDialog::LockPanel()
{
    if (GamePanel* panel = PanelOfRunningLevel())
    {
        panel->LockForWindow();
    }
}

void WindowDialog::UnlockPanel()
{
    if (GamePanel* panel = PanelOfRunningLevel())
    {
        panel->UnlockAfterWindow();
    }
}

bool WindowDialog::IsControl(const std::string& name) const
{
    // An empty name never matches, so an empty okName or cancelName matches no element.
    if (name.empty())
    {
        return false;
    }
    return name == mOkName || name == mCancelName ||
           std::find(mOtherControls.begin(), mOtherControls.end(), name) != mOtherControls.end();
}

void WindowDialog::Choose(Choice choice)
{
    mChoice = choice;
    // During the slide-out, Choose only replaces the choice and does not restart the hide sound.
    if (mFrame != nullptr && mFrame->GetState() != GameWindowFrame::kClosing)
    {
        mFrame->Hide();
    }
}

void WindowDialog::ChooseControl(const std::string& name)
{
    mControl = name;
    Choose(Choice::Other);
}

bool WindowDialog::Update(float dt)
{
    mClicked.clear();
    if (mFrame == nullptr)
    {
        return false;
    }
    mFrame->UpdateAnimation(dt);
    if (mFrame->HasClosed())
    {
        // The closed frame was already handled in an earlier frame and the window was not kept
        // shown.
        if (!mShown)
        {
            return false;
        }
        mFrame->SetDisabled(true);
        // Without KeepShownAfterSlideOut, the next frame takes the branch above and returns false.
        // With it, every later frame returns true.
        mShown = mKeepShown;
        return true;
    }
    mShown = true;
    const Korrin::GuiManager* manager = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = manager != nullptr ? manager->GetMessage() : nullptr;
    // A window on its way out has its choice: a further click must not replace it with another.
    if (clicked == nullptr || mFrame->GetState() == GameWindowFrame::kClosing)
    {
        return false;
    }
    mClicked = clicked->GetName();
    // Clicks on other elements stay in mClicked for the window to read but choose nothing.
    if (!IsControl(mClicked))
    {
        return false;
    }
    PlayClick();
    if (mClicked == mOkName)
    {
        mControl = mClicked;
        Choose(Choice::Ok);
    }
    else if (mClicked == mCancelName)
    {
        mControl = mClicked;
        Choose(Choice::Cancel);
    }
    else
    {
        ChooseControl(mClicked);
    }
    // A choice only starts the slide-out; true comes when it has ended.
    return false;
}

void WindowDialog::Draw()
{
    if (mShown && mFrame != nullptr)
    {
        mFrame->Draw();
    }
}
