/*
 * Builds a check box from a layout table and flips it on mouse presses. The constructor reads the
 * name, picture, position and the two parts of the picture. Update toggles mChecked once per press
 * from the base element's mOver and mMouseState, and Draw shows the matching part.
 */
#include "engine/Gui/GuiCheckBox.h"

#include "engine/Gui/GuiDrawing.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"

#include <string>

namespace Korrin
{
struct Colour;

GuiCheckBox::GuiCheckBox(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue name = table.GetField("Name");
    if (name.Expect(LuaValue::Kind::String))
    {
        mName = name.ToString();
    }
    else
    {
        ReportAndBreak("Teg 'Name' not found. (GuiCheckBox::GuiCheckBox)", kEngineModule,
                       "Source\\Gui\\GuiCheckBox", 20);
    }
    const LuaValue image = table.GetField("Image");
    if (image.Expect(LuaValue::Kind::String))
    {
        mImage = GuiDrawing::CreateSprite(image.ToString());
    }
    table.GetField("Pos").GetVector2(mLocalPosition);
    if (GuiDrawing::ReadPart(mImage, table.GetField("Checked"), mCheckedRect))
    {
        mHitRect = SizeOf(mCheckedRect);
    }
    // Read last, the unchecked part sets the hit size when both parts are given.
    if (GuiDrawing::ReadPart(mImage, table.GetField("Unchecked"), mUncheckedRect))
    {
        mHitRect = SizeOf(mUncheckedRect);
    }
}

GuiCheckBox::~GuiCheckBox() = default;

void GuiCheckBox::Update()
{
    // Off the box mLatch is left alone, so a press held while the mouse leaves and returns does
    // not toggle twice.
    if (!mOver)
    {
        return;
    }
    if (mMouseState == kMouseDown)
    {
        if (!mLatch)
        {
            mLatch = true;
            mChecked = !mChecked;
        }
    }
    else
    {
        mLatch = false;
    }
}

void GuiCheckBox::Draw()
{
    // Drawn whether or not visible: its window decides.
    GuiDrawing::DrawPart(mImage, mChecked ? mCheckedRect : mUncheckedRect, mPosition);
}

void GuiCheckBox::SetColour(const Colour& colour)
{
    GuiDrawing::SetColour(mImage, colour);
}

void GuiCheckBox::SetAlpha(float alpha)
{
    GuiDrawing::SetAlpha(mImage, alpha);
}

} // namespace Korrin
