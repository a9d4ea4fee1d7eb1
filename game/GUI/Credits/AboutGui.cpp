/*
 * Fills the credits window from the globals of "AboutGui.lua" and draws its items scrolled by the
 * window's slider. Init builds the dialog, then ReadContent turns each table of "AboutViewData"
 * into a sprite, animation or text item with its offset and data, and reads the clip and objects
 * rectangles. Draw shifts every item by the frame's anchor and the scroll, fades it with the
 * frame's progress and restores its offset afterwards. Update only switches to no window once the
 * dialog reports it closed.
 */
#include "game/GUI/Credits/AboutGui.h"

#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/Credits/AnimatedSpriteItem.h"
#include "game/GUI/Credits/SpriteItem.h"
#include "game/GUI/Credits/TextItem.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/Shell/RunningGame.h"

#include <string>
#include <utility>

namespace
{

// An unknown or missing type yields null, and the entry is skipped.
std::unique_ptr<ViewItem> MakeItem(const std::string& type)
{
    if (type == "Sprite")
    {
        return std::make_unique<SpriteItem>();
    }
    if (type == "AnimatedSprite")
    {
        return std::make_unique<AnimatedSpriteItem>();
    }
    if (type == "Text")
    {
        return std::make_unique<TextItem>();
    }
    return nullptr;
}

void ReadArea(const LuaValue& value, Korrin::Rect& area)
{
    Korrin::Rect read;
    // The rectangle keeps its previous value, the full 1024 by 768 screen by default, unless the
    // value is a table whose four numbers read.
    if (value.IsTable() && value.GetFloat4(read.left, read.top, read.right, read.bottom))
    {
        area = read;
    }
}

} // namespace

AboutGui::AboutGui() : mDialog("AboutGui", "AboutGui.lua", "ABOUT_OK_BUTTON", "")
{
    mActive = false;
}

void AboutGui::Init()
{
    mDialog.Init();
    Korrin::LuaScript script;
    script.LoadFile("AboutGui.lua", Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    if (!script.GetGlobal("AboutViewData").Expect(LuaValue::Kind::Table))
    {
        script.ReportMissingTable("AboutViewData", "the credits stay empty");
    }
    // The two rectangles are read even when the items table is missing, so they can still be set.
    ReadContent(script.GetGlobal("AboutViewData"), script.GetGlobal("ViewClipArea"),
                script.GetGlobal("ObjectsArea"));
}

void AboutGui::ReadContent(const LuaValue& items, const LuaValue& clipArea, const LuaValue& objectsArea)
{
    if (items.IsTable())
    {
        items.ForEachElement(
            [this](int /*position*/, const LuaValue& entry)
            {
                if (!entry.IsTable())
                {
                    return;
                }
                const LuaValue type = entry.GetField("Type");
                std::unique_ptr<ViewItem> item =
                    MakeItem(type.Expect(LuaValue::Kind::String) ? type.ToString() : std::string());
                if (item == nullptr)
                {
                    return;
                }
                if (const LuaValue position = entry.GetField("Pos"); position.Expect(LuaValue::Kind::Table))
                {
                    position.GetFloat2(item->position.x, item->position.y);
                }
                if (const LuaValue data = entry.GetField("Data"); data.Expect(LuaValue::Kind::Table))
                {
                    item->LoadData(data);
                }
                mItems.push_back(std::move(item));
            });
    }
    ReadArea(clipArea, mViewClipArea);
    ReadArea(objectsArea, mObjectsArea);
}

std::uint32_t AboutGui::ScrollRange() const
{
    // An area whose bottom lies above its top would wrap to some four thousand million pixels.
    const float height = mObjectsArea.Height();
    // An objects area 1500 pixels high gives a range of 1500.
    return height > 0.0f ? Korrin::CheckedInteger<std::uint32_t>(height) : 0u;
}

void AboutGui::SetActive(bool active)
{
    Blank::SetActive(active);
    mDialog.SetActive(active);
}

bool AboutGui::Update(float dt)
{
    if (mDialog.Update(dt))
    {
        RunningGame::Get().GetGameGuiManager()->Show(GameGuiManager::kNoWindow);
    }
    return true;
}

void AboutGui::Draw()
{
    mDialog.Draw();
    GameWindowFrame* frame = mDialog.GetFrame();
    if (!mDialog.IsShown() || frame == nullptr)
    {
        return;
    }
    const auto* slider = dynamic_cast<Korrin::GuiSlider*>(frame->GetByName("ABOUT_SLIDER"));
    const float value = slider != nullptr ? slider->GetValue() : 0.0f;
    // Computed once, at the first draw, so later changes to the objects area do not alter it.
    if (!mScrollRange)
    {
        mScrollRange = ScrollRange();
    }
    Korrin::Vector2 anchor;
    frame->GetAnchorPos(anchor);
    // With a range of 1500 and the slider at 0.5, every item moves up by 750 pixels.
    const float scroll = static_cast<float>(*mScrollRange) * value;
    for (const std::unique_ptr<ViewItem>& item : mItems)
    {
        const Korrin::Vector2 own = item->position;
        // The stored offset is swapped for a screen position only for this draw and put back
        // below, so offsets never accumulate between frames.
        item->position = Korrin::Vector2{anchor.x + own.x, anchor.y - scroll + own.y};
        Korrin::Colour colour;
        item->GetColour(colour);
        // The frame's progress becomes each item's alpha, so the content fades with the window.
        colour.alpha = frame->GetProgress();
        item->SetColour(colour);
        item->Draw(mViewClipArea);
        item->position = own;
    }
}
