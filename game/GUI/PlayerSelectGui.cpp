/*
 * Runs the player selection window over the profile's list of players. Each activation refills the
 * list "PROFILES_LIST" from the profile, and each Update copies the list's selected index back to
 * the profile, so the two stay in step while the window is open. The buttons start the frame's
 * hide animation and record which window should follow. Once the frame has closed, Update disables
 * it and shows the name entry window after Create, the delete window after Delete, and no window
 * otherwise.
 */
#include "game/GUI/PlayerSelectGui.h"

#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "game/GUI/DeleteUserGui.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/TypeNameGui.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/GUI/Window/WindowDialog.h"
#include "game/Game/GameInfo.h"
#include "game/Profile/Profile.h"
#include "game/Shell/RunningGame.h"

#include <vector>

PlayerSelectGui::PlayerSelectGui()
{
    mActive = false;
}

void PlayerSelectGui::Init()
{
    // Created once; it stays disabled until the window is activated.
    if (mFrame == nullptr)
    {
        mFrame = GameWindowFrame::Create("Profiles", "Profiles.gui");
    }
    if (mFrame != nullptr)
    {
        mFrame->SetDisabled(true);
    }
}

Korrin::GuiList* PlayerSelectGui::GetList() const
{
    return mFrame != nullptr ? dynamic_cast<Korrin::GuiList*>(mFrame->GetByName("PROFILES_LIST")) : nullptr;
}

void PlayerSelectGui::SetActive(bool active)
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("PlayerSelectGui::SetEnabled %s", active ? "true" : "false");
    }
    Blank::SetActive(active);
    // A choice left over from an earlier opening must not send this one to the name or delete
    // window.
    mCreate = false;
    mDelete = false;
    if (mFrame == nullptr)
    {
        return;
    }
    mFrame->SetDisabled(!active);
    if (active)
    {
        // The profile keeps the players and no widget of its own: the list is filled from it at each opening.
        ShowPlayers();
        mFrame->Show();
        mShown = true;
    }
}

void PlayerSelectGui::ShowPlayers()
{
    Korrin::GuiList* list = GetList();
    const Profile* profile = Profile::Peek();
    if (list == nullptr || profile == nullptr)
    {
        return;
    }
    // Items are removed from the last one down, so each removal index stays valid.
    while (list->GetCount() > 0)
    {
        list->RemoveItem(list->GetCount() - 1);
    }
    for (const Profile::Player& player : profile->GetPlayers())
    {
        // Items keep the profile's order, which is why the profile's selected index can be applied
        // to the list directly.
        list->AddItem(player.name, player.number);
    }
    list->SetSelected(profile->GetSelectedIndex());
}

bool PlayerSelectGui::Update(float dt)
{
    if (mFrame == nullptr)
    {
        return true;
    }
    mFrame->UpdateAnimation(dt);
    if (mFrame->HasClosed())
    {
        // Runs once per close; mShown is set again by the next frame that finds the frame open.
        if (mShown)
        {
            mFrame->SetDisabled(true);
            mShown = false;
            // Create is checked first. The closing check in HandleClick keeps a second choice from
            // being recorded after the first.
            const std::uint32_t next = mCreate
                                           ? TypeNameGui::kWindowId
                                           : (mDelete ? DeleteUserGui::kWindowId : GameGuiManager::kNoWindow);
            RunningGame::Get().GetGameGuiManager()->Show(next);
        }
        return true;
    }
    mShown = true;
    // The player clicked in the list: the profile's selection follows.
    if (const Korrin::GuiList* list = GetList(); list != nullptr && Profile::Peek() != nullptr)
    {
        // Runs every frame, whether or not the selection moved.
        Profile::GetInstance()->SetSelectedIndex(list->GetSelectedIndex());
    }
    const Korrin::GuiManager* manager = Korrin::GuiManager::Peek();
    if (const Korrin::GuiElement* clicked = manager != nullptr ? manager->GetMessage() : nullptr)
    {
        HandleClick(clicked->GetName());
    }
    return true;
}

void PlayerSelectGui::HandleClick(const std::string& name)
{
    // A window on its way out has its choice: a further click must not replace it with another.
    if (mFrame == nullptr || mFrame->GetState() == GameWindowFrame::kClosing)
    {
        return;
    }
    Profile* profile = Profile::Peek();
    if (name == "Profiles_OK")
    {
        WindowDialog::PlayClick();
        if (profile != nullptr)
        {
            // The selection that the list pushed into the profile is saved first, then everything
            // is read back from the save.
            profile->SaveAll();
            profile->LoadAll();
        }
        Hide();
    }
    else if (name == "Profiles_Cancel")
    {
        WindowDialog::PlayClick();
        SelectCurrentPlayer();
        Hide();
    }
    else if (name == "Profiles_Create")
    {
        // Hide only starts the closing animation. The flag is read in Update once the frame has
        // closed, so setting it after Hide still counts.
        WindowDialog::PlayClick();
        Hide();
        mCreate = true;
    }
    else if (name == "Profiles_Delete")
    {
        WindowDialog::PlayClick();
        Hide();
        mDelete = true;
    }
}

// Cancel leaves the current player selected, however the list's selection was moved.
void PlayerSelectGui::SelectCurrentPlayer()
{
    Korrin::GuiList* list = GetList();
    const GameInfo* info = GameInfo::Peek();
    if (list == nullptr || info == nullptr)
    {
        return;
    }
    // A name that is not in the list leaves both the list and the profile as they are.
    const int index = list->FindItem(info->playerName);
    if (index >= 0 && index != list->GetSelectedIndex())
    {
        list->SetSelected(index);
        if (Profile* profile = Profile::Peek())
        {
            profile->SetSelectedIndex(index);
        }
    }
}

void PlayerSelectGui::Hide()
{
    // This is reached only from HandleClick, after its null check on the frame.
    mFrame->Hide();
}

void PlayerSelectGui::Draw()
{
    if (mShown && mFrame != nullptr)
    {
        mFrame->Draw();
    }
}

PlayerSelectGui* PlayerSelectGui::Registered()
{
    GameGuiManager* windows = GameGuiManager::Current();
    // The result is also null when the registry holds another kind of window under this id.
    return windows != nullptr ? dynamic_cast<PlayerSelectGui*>(windows->Get(kWindowId)) : nullptr;
}
