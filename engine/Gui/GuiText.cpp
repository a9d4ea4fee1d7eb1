/*
 * Builds a window caption from a script table: the required Name, then the shared text fields
 * through ReadScript. The area read there is kept as the caption's place within its window, and
 * each Update shifts the drawn area by the element's position. Drawing happens only while the
 * element is visible.
 */
#include "engine/Gui/GuiText.h"

#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"

#include <string>

namespace Korrin
{

GuiText::GuiText(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue name = table.GetField("Name");
    if (name.Expect(LuaValue::Kind::String))
    {
        mName = name.ToString();
    }
    else
    {
        ReportAndBreak("Teg 'Name' not found. (GuiText::GuiText)", kEngineModule, "Source\\Gui\\GuiText", 16);
    }
    ReadScript(table);
    // ReadScript fills mTextArea with the window-relative area, and Update overwrites mTextArea
    // each frame, so the relative area must be saved here.
    mRelativeArea = mTextArea;
}

GuiText::~GuiText() = default;

void GuiText::Update()
{
    // Offsets every edge by the position: relative area (10,5,110,25) at position (200,100) gives
    // (210,105,310,125).
    mTextArea = Rect{mRelativeArea.left + mPosition.x, mRelativeArea.top + mPosition.y,
                     mRelativeArea.right + mPosition.x, mRelativeArea.bottom + mPosition.y};
}

void GuiText::Draw()
{
    if (mVisible)
    {
        Text::Draw();
    }
}

void GuiText::SetColour(const Colour& colour)
{
    mColour = colour;
}

void GuiText::SetAlpha(float alpha)
{
    // Only alpha changes; red, green and blue are kept.
    mColour.alpha = alpha;
}

void GuiText::SetColourV(const Colour& colour)
{
    SetColour(colour);
}

} // namespace Korrin
