/*
 * Shows the card for a new character. Init loads MapSettings.lua once and keeps, for each level
 * entry, the character's description key and three source rectangles, or a null entry when there
 * is none. SetCharacter then fills the dialog's text and images from the entry at an index. When
 * the dialog's Update reports true, or the entry is null, control moves to the level's goals
 * window.
 */
#include "game/GUI/NewCharacterGui.h"

#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiText.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Rect.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/TaskLevelGui.h"
#include "game/GUI/Window/GameWindowFrame.h"

#include <string>
#include <utility>

namespace
{

// Leaves rect unchanged when the field is missing, is not a table or cannot be read as a
// rectangle, so a new description keeps its default rectangle.
void ReadRect(const LuaValue& table, const char* key, Korrin::Rect& rect)
{
    Korrin::Rect read;
    if (const LuaValue value = table.GetField(key);
        value.Expect(LuaValue::Kind::Table) && value.GetRect(read))
    {
        rect = read;
    }
}

} // namespace

NewCharacterGui::NewCharacterGui() : mDialog("NewCharacterGui", "NewCharacterGui.gui", "NC_OK_BUTTON", "")
{
    mActive = false;
}

void NewCharacterGui::Init()
{
    mDialog.Init();
    Korrin::LuaScript script;
    script.LoadFile("MapSettings.lua", Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    ReadDescriptions(script.GetGlobal("MapSettings"));
}

void NewCharacterGui::ReadDescriptions(const LuaValue& levels)
{
    // Rebuilt from scratch on each read; a root that is not a table leaves the list empty, so
    // every SetCharacter index is then ignored.
    mDescriptions.clear();
    if (!levels.IsTable())
    {
        return;
    }
    levels.ForEachElement(
        [this](int /*position*/, const LuaValue& level)
        {
            // Entries that are not tables add nothing, so every later entry moves down one index.
            if (!level.IsTable())
            {
                return;
            }
            const LuaValue character = level.GetField("newCharacter");
            if (!character.Expect(LuaValue::Kind::Table))
            {
                // A null entry keeps the index in line with the level and marks a level with no
                // new character.
                mDescriptions.push_back(nullptr);
                return;
            }
            auto description = std::make_unique<NewCharacterDescription>();
            // A missing description keeps an empty key.
            if (const LuaValue text = character.GetField("description"); text.Require(LuaValue::Kind::String))
            {
                description->description = text.ToString();
            }
            ReadRect(character, "iconRect", description->iconRect);
            ReadRect(character, "walkTypeRect", description->walkTypeRect);
            ReadRect(character, "maxStuffRect", description->maxStuffRect);
            mDescriptions.push_back(std::move(description));
        });
}

void NewCharacterGui::SetCharacter(int index)
{
    // Indexes outside the list are ignored, leaving the window as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= mDescriptions.size())
    {
        return;
    }
    const NewCharacterDescription* description = mDescriptions[static_cast<std::size_t>(index)].get();
    // A level without a new character moves straight on to the goals window.
    if (description == nullptr)
    {
        GameGuiManager::ShowCurrent(TaskLevelGui::kWindowId);
        return;
    }
    GameWindowFrame* frame = mDialog.GetFrame();
    if (frame == nullptr)
    {
        return;
    }
    if (auto* text = dynamic_cast<Korrin::GuiText*>(frame->GetByName("NC_DESCRIPTION_TEXT")))
    {
        const Korrin::LocaleManager* locale = Korrin::LocaleManager::Peek();
        // The key is stored as the caption name and its localised text is shown; without a locale
        // the text is empty.
        text->SetCaptionName(description->description);
        text->mCaption = locale != nullptr
                             ? std::u16string(locale->getStringByNameAsUtf16(description->description))
                             : std::u16string();
    }
    // Each image shows its part of its source by the matching rectangle; missing elements and
    // non-image elements are skipped.
    const std::pair<const char*, const Korrin::Rect*> images[] = {
        {"NC_CHARACTER", &description->iconRect},
        {"NC_MAXSTUFF", &description->maxStuffRect},
        {"NC_WALK_TYPE", &description->walkTypeRect}};
    for (const auto& [name, rect] : images)
    {
        if (auto* image = dynamic_cast<Korrin::GuiImage*>(frame->GetByName(name)))
        {
            image->SetSrcRect(*rect);
        }
    }
}

void NewCharacterGui::SetActive(bool active)
{
    Blank::SetActive(active);
    // The dialog follows this window's active state.
    mDialog.SetActive(active);
}

bool NewCharacterGui::Update(float dt)
{
    // The level's goals follow the card.
    if (mDialog.Update(dt))
    {
        GameGuiManager::ShowCurrent(TaskLevelGui::kWindowId);
    }
    return true;
}
