/*
 * A slider widget holding a value from 0 to 1. Its Update follows the mouse while CheckMouse
 * reports it held down, then places the thumb and sets the fill length for that value. SetValue
 * sets the value from code and places the thumb at once. Draw paints the track, the filled part
 * and the thumb, all from one image.
 */
#include "engine/Gui/GuiSlider.h"

#include "engine/Gui/GuiDrawing.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"

#include <algorithm>
#include <string>

namespace Korrin
{

namespace
{

constexpr const char* kGuiSliderSource = "Source\\Gui\\GuiSlider";

} // namespace

GuiSlider::GuiSlider(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue name = table.GetField("Name");
    if (name.Expect(LuaValue::Kind::String))
    {
        mName = name.ToString();
    }
    else
    {
        ReportAndBreak("Teg 'Name' not found. (GuiSlider::GuiSlider)", kEngineModule, kGuiSliderSource, 22);
    }
    const LuaValue image = table.GetField("Image");
    if (image.Expect(LuaValue::Kind::String))
    {
        mImage = GuiDrawing::CreateSprite(image.ToString());
    }
    table.GetField("Pos").GetVector2(mLocalPosition);
    if (table.GetField("Track").GetRect(mTrack))
    {
        // The track's size is both the hit area and the length the thumb travels along.
        mHitRect = SizeOf(mTrack);
    }
    table.GetField("Full").GetRect(mFull);
    table.GetField("Thumb").GetRect(mThumb);
    const LuaValue horizontal = table.GetField("Horizontal");
    if (horizontal.Expect(LuaValue::Kind::Number))
    {
        // Any non-zero number makes the slider horizontal.
        mHorizontal = horizontal.ToFloat() != 0.0f;
    }
    // The value follows the mouse over the track's length less the thumb's; without any, there is
    // nothing to slide along.
    const float travel =
        mHorizontal ? mHitRect.Width() - mThumb.Width() : mHitRect.Height() - mThumb.Height();
    if (!(travel > 0.0f))
    {
        mUsable = false;
        ReportAndBreak("Slider " + mName + ": track not longer than its thumb (GuiSlider::GuiSlider)",
                       kEngineModule, kGuiSliderSource, 60);
    }
    mValue = 0.0f;
    mShownValue = 0.0f;
    // Places the thumb for value 0; an unusable slider skips this.
    Update();
}

GuiSlider::~GuiSlider() = default;

void GuiSlider::SetValue(float value)
{
    mValue = std::clamp(value, 0.0f, 1.0f);
    // Setting the shown value too keeps a change made by code apart from a drag, which GuiList
    // tells apart by comparing the two.
    mShownValue = mValue;
    Update();
}

void GuiSlider::Update()
{
    if (!mVisible || !mUsable)
    {
        return;
    }
    const float width = mHitRect.Width();
    const float height = mHitRect.Height();
    const float thumbWidth = mThumb.Width();
    const float thumbHeight = mThumb.Height();
    // The state stays kMouseDown while the button is held, even off the track, so a drag continues
    // outside it. E.g. width 100, thumb 20, slider at x 0 and mouse at 50 give (50 - 10) / 80 =
    // 0.5.
    if (mMouseState == kMouseDown)
    {
        const Vector2 mouse = MousePosition();
        const float value = mHorizontal
                                ? (mouse.x - mPosition.x - thumbWidth / 2.0f) / (width - thumbWidth)
                                : (mouse.y - mPosition.y - thumbHeight / 2.0f) / (height - thumbHeight);
        mValue = std::clamp(value, 0.0f, 1.0f);
    }
    if (mHorizontal)
    {
        mThumbPosition = Vector2{mPosition.x + mValue * (width - thumbWidth),
                                 mPosition.y + height / 2.0f - thumbHeight / 2.0f};
        // The fill reaches the thumb's centre: with the numbers above, the thumb's left edge is at
        // 40 and the fill is 80 × 0.5 + 10 = 50 long.
        mFillLength = (width - thumbWidth) * mValue + thumbWidth / 2.0f;
    }
    else
    {
        mThumbPosition = Vector2{mPosition.x + width / 2.0f - thumbWidth / 2.0f,
                                 mPosition.y + mValue * (height - thumbHeight)};
        mFillLength = (height - thumbHeight) * mValue + thumbHeight / 2.0f;
    }
}

void GuiSlider::Draw()
{
    if (!mVisible || !mUsable || mImage == nullptr)
    {
        return;
    }
    GuiDrawing::DrawPart(mImage, mTrack, mPosition);
    // Only the leading fill-length part of the Full rectangle is drawn, along the slider's axis.
    const Rect filled = mHorizontal ? Rect{mFull.left, mFull.top, mFull.left + mFillLength, mFull.bottom}
                                    : Rect{mFull.left, mFull.top, mFull.right, mFull.top + mFillLength};
    GuiDrawing::DrawPart(mImage, filled, mPosition);
    GuiDrawing::DrawPart(mImage, mThumb, mThumbPosition);
}

void GuiSlider::SetAlpha(float alpha)
{
    GuiDrawing::SetAlpha(mImage, alpha);
}

} // namespace Korrin
