/*
 * Runs the delete-player window through two layouts, a normal one and a warning one, chosen when
 * it opens. SetActive picks the layout by how many players are listed; Update lets the layouts
 * animate and hand over to the player selection once closed, and otherwise passes the clicked
 * control's name to HandleClick. OK asks the profile to delete the user and Cancel only closes;
 * both slide the current layout out.
 */
#include "game/GUI/DeleteUserGui.h"

#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "game/GUI/PlayerSelectGui.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/GUI/Window/WindowDialog.h"
#include "game/Profile/Profile.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

DeleteUserGui::DeleteUserGui()
{
    mActive = false;
}

void DeleteUserGui::Init()
{
    // Frames are created once; repeated Init calls only adopt them again.
    if (mFrame == nullptr)
    {
        mFrame = GameWindowFrame::Create("DeleteUserGui", "DeleteUser.gui");
        mWarningFrame = GameWindowFrame::Create("DeleteUserWarningGui", "DeleteUserWarning.gui");
    }
    mLayouts.Adopt(mFrame, mWarningFrame);
}

void DeleteUserGui::Reset()
{
    for (GameWindowFrame* frame : {mFrame, mWarningFrame})
    {
        if (frame != nullptr)
        {
            frame->UpdateAnimation(0.0f);
        }
    }
}

void DeleteUserGui::SetActive(bool active)
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("DeleteUserGui::SetEnabled");
    }
    // Chosen before opening: with two or more players listed, or without a warning layout, the
    // normal layout opens; with one or none, the warning.
    mLayouts.Choose(ListedPlayers() > 1 || mWarningFrame == nullptr ? mFrame : mWarningFrame);
    Blank::SetActive(active);
    mLayouts.Open(active);
}

bool DeleteUserGui::Update(float dt)
{
    if (mLayouts.UpdateUntilClosed(dt, PlayerSelectGui::kWindowId))
    {
        return true;
    }
    const Korrin::GuiManager* manager = Korrin::GuiManager::Peek();
    if (const Korrin::GuiElement* clicked = manager != nullptr ? manager->GetMessage() : nullptr)
    {
        HandleClick(clicked->GetName());
    }
    return true;
}

void DeleteUserGui::HandleClick(const std::string& name)
{
    GameWindowFrame* current = mLayouts.Current();
    // A window on its way out has its choice: a further click must not replace it with another.
    if (current == nullptr || current->GetState() == GameWindowFrame::kClosing)
    {
        return;
    }
    // In the warning layout the OK control is "DELETE_USER_OK_WARNING"; Cancel has the same name
    // in both.
    const std::string suffix = IsWarning() ? "_WARNING" : "";
    if (name == "DELETE_USER_OK" + suffix)
    {
        WindowDialog::PlayClick();
        // The profile deletes nothing while only one player is listed.
        if (Profile* profile = Profile::Peek())
        {
            profile->DeleteUser();
        }
        Hide();
    }
    else if (name == "DELETE_USER_CANCEL")
    {
        WindowDialog::PlayClick();
        Hide();
    }
}

std::size_t DeleteUserGui::ListedPlayers()
{
    // The player selection's list, which the player sees; the profile's players when that list is missing.
    const PlayerSelectGui* players = PlayerSelectGui::Registered();
    if (const Korrin::GuiList* list = players != nullptr ? players->GetList() : nullptr)
    {
        // A negative count is read as no players.
        return static_cast<std::size_t>(std::max(list->GetCount(), 0));
    }
    const Profile* profile = Profile::Peek();
    // Without a profile as well, no players are counted, which opens the warning.
    return profile != nullptr ? profile->GetPlayers().size() : 0;
}

void DeleteUserGui::Hide()
{
    mLayouts.Current()->Hide();
}

void DeleteUserGui::Draw()
{
    mLayouts.Draw();
}
