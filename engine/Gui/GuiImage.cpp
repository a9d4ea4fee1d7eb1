/*
 * A static picture widget that reads its name and sprite from a layout table and draws the sprite
 * at its absolute position. Colour and alpha go straight to the sprite, and it opts out of the
 * mouse test.
 */
#include "engine/Gui/GuiImage.h"

#include "engine/Gui/GuiDrawing.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <cmath>
#include <string>

namespace Korrin
{
struct Colour;

GuiImage::GuiImage(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue name = table.GetField("Name");
    if (name.Expect(LuaValue::Kind::String))
    {
        mName = name.ToString();
    }
    else
    {
        ReportAndBreak("Teg 'Name' not found. (GuiText::GuiText)", kEngineModule, "Source\\Gui\\GuiImage",
                       18);
    }
    mSprite = GuiDrawing::CreateSpriteFromTable(table);
    // The local position comes from the sprite the table described, not from a field of its own.
    mLocalPosition = GuiDrawing::GetSpritePosition(mSprite);
}

GuiImage::~GuiImage() = default;

bool GuiImage::CheckMouse()
{
    // Never hit, so an image never becomes the frame's message.
    return false;
}

void GuiImage::Draw()
{
    if (mVisible)
    {
        GuiDrawing::Draw(mSprite, mPosition);
    }
}

void GuiImage::SetColour(const Colour& colour)
{
    GuiDrawing::SetColour(mSprite, colour);
}

void GuiImage::SetAlpha(float alpha)
{
    GuiDrawing::SetAlpha(mSprite, alpha);
}

void GuiImage::SetSrcRect(const Rect& source)
{
    // Truncation goes toward zero: 3.7 becomes 3 and -1.5 becomes -1.
    GuiDrawing::SetSourceRect(mSprite, Rect{std::trunc(source.left), std::trunc(source.top),
                                            std::trunc(source.right), std::trunc(source.bottom)});
}

} // namespace Korrin
