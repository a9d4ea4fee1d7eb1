/*
 * Asks for a new player's name in one of two layouts: the first-run one when the player selection
 * lists no one, the normal one otherwise. SetActive picks the layout, clears the edit and opens
 * it. Update hands the layouts the window to show after closing (the player selection after
 * Cancel, none otherwise), checks that the selection and the layout's controls exist, then takes
 * Enter or OK to confirm and Cancel to go back. Confirm rejects blank and already listed names,
 * makes the player in the profile, adds it to the selection's list and hides the window.
 */
#include "game/GUI/TypeNameGui.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/PlayerSelectGui.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/GUI/Window/WindowDialog.h"
#include "game/Profile/Profile.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace
{

// Names used by both layouts; the first-run layout adds "_FIRST" to each.
constexpr const char* kEdit = "TYPENAME_PLAYER_EDIT";
constexpr const char* kHint = "TYPENAME_MAXCHAR_TEXT";

// Also true for an empty name, so an empty edit is rejected just like "   ".
bool IsBlanksOnly(const std::u16string& name)
{
    return std::all_of(name.begin(), name.end(), [](char16_t unit) { return unit == u' '; });
}

} // namespace

TypeNameGui::TypeNameGui()
{
    mActive = false;
}

void TypeNameGui::Init()
{
    // Frames are created only on the first Init; later calls reuse them and only redo the lookups
    // below.
    if (mFrame == nullptr)
    {
        mFrame = GameWindowFrame::Create("TypeNameGui", "TypeNameGui.gui");
        mFirstRunFrame = GameWindowFrame::Create("TypeNameFirstRunGui", "TypeNameFirstRunGui.gui");
    }
    mLayouts.Adopt(mFrame, mFirstRunFrame);
    mControls = ControlsOf(mFrame, "");
    mFirstRunControls = ControlsOf(mFirstRunFrame, "_FIRST");
    // The hint's default caption is kept so it can be restored after a rejected name.
    if (const auto* hint = Find<Korrin::GuiText>(kHint))
    {
        mHintCaption = hint->GetCaptionName();
    }
    ReadWrongUserText();
}

TypeNameGui::Controls TypeNameGui::ControlsOf(const GameWindowFrame* frame, const std::string& suffix)
{
    Controls controls;
    if (frame == nullptr)
    {
        return controls;
    }
    controls.edit = dynamic_cast<Korrin::GuiEdit*>(frame->GetByName(kEdit + suffix));
    controls.hint = dynamic_cast<Korrin::GuiText*>(frame->GetByName(kHint + suffix));
    controls.ok = frame->GetByName("TYPENAME_OK" + suffix);
    // The cancel button has the same name in both layouts, so it takes no suffix.
    controls.cancel = frame->GetByName("TYPENAME_CANCEL");
    return controls;
}

void TypeNameGui::ReadWrongUserText()
{
    Korrin::LuaScript script;
    script.LoadFile("TypeNameGui.gui", Korrin::LuaScript::IfMissing::Report);
    // The guard restores the Lua stack on return. If the global is not a string, the previous
    // wrong-user text stays.
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue text = script.GetGlobal("WrongUserText");
    if (text.Expect(LuaValue::Kind::String))
    {
        mWrongUserText = text.ToString();
    }
}

void TypeNameGui::SetActive(bool active)
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("TypeNameGui::SetEnabled %s", active ? "true" : "false");
    }
    // With no names listed, or no registered player selection, the first-run layout is chosen if
    // it was created.
    const bool firstRun = ListedNames().empty();
    mLayouts.Choose(firstRun && mFirstRunFrame != nullptr ? mFirstRunFrame : mFrame);
    // Both flags are cleared so each opening can report a missing list or missing controls once.
    mMissingListReported = false;
    mMissingControlsReported = false;
    if (auto* edit = Find<Korrin::GuiEdit>(kEdit))
    {
        edit->SetText(u"");
    }
    // Cleared so that this opening leads to no window unless Cancel is pressed again.
    mBack = false;
    Blank::SetActive(active);
    mLayouts.Open(active);
}

bool TypeNameGui::Update(float dt)
{
    if (mLayouts.UpdateUntilClosed(dt, mBack ? PlayerSelectGui::kWindowId : GameGuiManager::kNoWindow))
    {
        return true;
    }
    // The player selection is one of the game's windows; without it no name can be checked. Told once
    // per opening, as the window stays open every frame meanwhile.
    const PlayerSelectGui* players = PlayerSelectGui::Registered();
    if (players == nullptr)
    {
        if (!mMissingListReported)
        {
            mMissingListReported = true;
            Korrin::ReportAndBreak("PlayerSelectGui access error: null gui.", Korrin::kGameModule,
                                   "Source\\GUI\\TypeNameGui", 93);
        }
        return true;
    }
    // Looked up once, by name, when the layouts were made: a frame compares pointers only.
    const Controls& controls = IsFirstRun() ? mFirstRunControls : mControls;
    if (controls.edit == nullptr || controls.hint == nullptr)
    {
        // The window's file lacks them: that file has already asked once, and the log is told once per
        // opening rather than every frame the window stays open.
        if (!mMissingControlsReported)
        {
            mMissingControlsReported = true;
            const Korrin::ReportFileScope scope(IsFirstRun() ? "TypeNameFirstRunGui.gui" : "TypeNameGui.gui");
            Korrin::ReportAndBreak("PlayerSelectGui access error: null controller.", Korrin::kGameModule,
                                   "Source\\GUI\\TypeNameGui", 101);
        }
        return true;
    }
    if (players->GetList() == nullptr && !mMissingListReported)
    {
        // The selection's file lacks its list: told once, and the names are checked against the profile's
        // players, so that a player can still be made.
        mMissingListReported = true;
        const Korrin::ReportFileScope scope("Profiles.gui");
        Korrin::ReportAndBreak("PlayerSelectGui access error: null controller.", Korrin::kGameModule,
                               "Source\\GUI\\TypeNameGui", 101);
    }
    // The hint keeps the wrong-user text only while the edit still holds the rejected name; any
    // change restores the default caption.
    if (controls.edit->GetText() != mRejectedName)
    {
        controls.hint->SetCaptionName(mHintCaption);
    }
    // On its way out the window takes no more keys: Enter would offer the name just made once more.
    if (mLayouts.Current()->GetState() == GameWindowFrame::kClosing)
    {
        return true;
    }
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    const Korrin::GuiManager* manager = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = manager != nullptr ? manager->GetMessage() : nullptr;
    // Enter counts as OK and is tested before the clicks, so at most one Confirm or Cancel runs
    // per frame.
    if ((input != nullptr && input->IsKeyPressed(kEnterKey)) ||
        (clicked != nullptr && clicked == controls.ok))
    {
        Confirm();
    }
    else if (clicked != nullptr && clicked == controls.cancel)
    {
        Cancel();
    }
    return true;
}

void TypeNameGui::Confirm()
{
    // The click sounds even when the name is then rejected.
    WindowDialog::PlayClick();
    const auto* edit = Find<Korrin::GuiEdit>(kEdit);
    Profile* profile = Profile::Peek();
    if (edit == nullptr || profile == nullptr || IsBlanksOnly(edit->GetText()))
    {
        return;
    }
    const std::u16string name = edit->GetText();
    // Names are compared code unit by code unit, so "Ann" and "ann " are different names.
    const std::vector<std::u16string> listed = ListedNames();
    if (std::find(listed.begin(), listed.end(), name) != listed.end())
    {
        mRejectedName = name;
        if (auto* hint = Find<Korrin::GuiText>(kHint))
        {
            hint->SetCaptionName(mWrongUserText);
        }
        return;
    }
    // The profile gives the number: one above every number that has files, so no one's files are lost.
    const std::size_t before = profile->GetPlayers().size();
    profile->CreateUser(name);
    const PlayerSelectGui* players = PlayerSelectGui::Registered();
    Korrin::GuiList* list = players != nullptr ? players->GetList() : nullptr;
    if (list != nullptr && profile->GetPlayers().size() > before)
    {
        const Profile::Player& created = profile->GetPlayers().back();
        list->AddItem(created.name, created.number);
        list->SetSelected(list->GetCount() - 1);
    }
    Hide();
}

std::vector<std::u16string> TypeNameGui::ListedNames()
{
    std::vector<std::u16string> names;
    const PlayerSelectGui* players = PlayerSelectGui::Registered();
    // The selection's own list is used first. Without it, but with a registered selection, the
    // profile's players stand in; with no selection at all the result is empty.
    if (const Korrin::GuiList* list = players != nullptr ? players->GetList() : nullptr)
    {
        Korrin::GuiList::Item item;
        for (int index = 0; list->GetItem(index, item); ++index)
        {
            names.push_back(item.text);
        }
    }
    else if (const Profile* profile = Profile::Peek(); profile != nullptr && players != nullptr)
    {
        for (const Profile::Player& player : profile->GetPlayers())
        {
            names.push_back(player.name);
        }
    }
    return names;
}

void TypeNameGui::Cancel()
{
    // mBack is read by the next Update, after the slide-out has started.
    Hide();
    mBack = true;
}

void TypeNameGui::Hide()
{
    GameWindowFrame* current = mLayouts.Current();
    // A frame already closing is left alone, so a second OK or Cancel does not restart its hide.
    if (current != nullptr && current->GetState() != GameWindowFrame::kClosing)
    {
        current->Hide();
    }
}

void TypeNameGui::Draw()
{
    mLayouts.Draw();
}
