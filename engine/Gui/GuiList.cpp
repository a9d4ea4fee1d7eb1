/*
 * A scrolling list of text rows built from a layout table. The constructor files the list, then
 * its optional arrow buttons and slider, in the container, and works out how many rows fit. The
 * list keeps a scroll offset into its items from 0 to count minus rows. UpdateVisibleItems mirrors
 * that offset onto the slider and shows the arrows only when the items overflow. Each frame Update
 * applies arrow repeat, slider drags, the wheel, hover and selection; Draw paints the background,
 * the highlights and the visible rows.
 */
#include "engine/Gui/GuiList.h"

#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiDrawing.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"

#include <algorithm>
#include <memory>

namespace Korrin
{

namespace
{

constexpr const char* kGuiListSource = "Source\\Gui\\GuiList";
// Rows of a list beyond this come only from a broken layout.
constexpr int kMostRows = 10000;

const GuiList::Item& EmptyItem()
{
    // A static shared empty item, so the reference returned for no selection stays valid for the
    // program's life.
    static const GuiList::Item empty;
    return empty;
}

float FrameDelta()
{
    const TimerManager* timer = TimerManager::Peek();
    // With no timer the delta is zero, so a held arrow scrolls on its first frame and then stops
    // repeating.
    return timer != nullptr ? timer->GetDelta() : 0.0f;
}

} // namespace

GuiList::GuiList(const LuaValue& table, GuiContainer* container)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue name = table.GetField("Name");
    if (name.Expect(LuaValue::Kind::String))
    {
        mName = name.ToString();
    }
    else
    {
        ReportAndBreak("Teg 'Name' not found. (GuiList::GuiList)", kEngineModule, kGuiListSource, 28);
    }
    if (container != nullptr)
    {
        container->AddGuiElement(this, "list", container, mName);
    }
    const LuaValue up = table.GetField("But_Top");
    if (up.Expect(LuaValue::Kind::Table))
    {
        mUpButton = new GuiButton(up);
        if (container != nullptr)
        {
            container->AddGuiElement(mUpButton, "button", container, mUpButton->GetName());
        }
    }
    const LuaValue down = table.GetField("But_Bottom");
    if (down.Expect(LuaValue::Kind::Table))
    {
        mDownButton = new GuiButton(down);
        if (container != nullptr)
        {
            container->AddGuiElement(mDownButton, "button", container, mDownButton->GetName());
        }
    }
    const LuaValue slider = table.GetField("Slider");
    if (slider.Expect(LuaValue::Kind::Table))
    {
        mSlider = new GuiSlider(slider);
        if (container != nullptr)
        {
            container->AddGuiElement(mSlider, "slider", container, mSlider->GetName());
        }
    }
    const LuaValue image = table.GetField("Image");
    if (image.Expect(LuaValue::Kind::String))
    {
        mImage = GuiDrawing::CreateSprite(image.ToString());
    }
    const LuaValue font = table.GetField("Font");
    if (font.Expect(LuaValue::Kind::String))
    {
        if (FontManager* fonts = FontManager::GetInstance())
        {
            mFont = fonts->GetFont(font.ToString());
        }
    }
    table.GetField("Pos").GetVector2(mLocalPosition);
    table.GetField("ListRect").GetRect(mListRect);
    GuiDrawing::ReadPart(mImage, table.GetField("SrcRect"), mSrcRect);
    // The hit area is the background part's size, or the list rectangle's size when no background
    // part is given.
    mHitRect = mSrcRect == Rect{} ? SizeOf(mListRect) : SizeOf(mSrcRect);
    table.GetField("Hover").GetRect(mHoverRect);
    const bool hasSelect = table.GetField("Select").GetRect(mSelectRect);
    // Select, when given, sets the row size; otherwise Hover does.
    const Rect& row = hasSelect ? mSelectRect : mHoverRect;
    mRowWidth = row.Width();
    mRowHeight = row.Height();
    const LuaValue spacing = table.GetField("SRatio");
    if (spacing.Expect(LuaValue::Kind::Number))
    {
        mSpacing = spacing.ToFloat();
    }
    // The rows are counted by dividing the list's height by a row's; a list whose rows have no
    // height (neither Hover nor Select given) has no rows to count.
    if (!(mRowHeight > 0.0f))
    {
        mUsable = false;
        ReportAndBreak("List " + mName + ": rows without height, neither Hover nor Select (GuiList::GuiList)",
                       kEngineModule, kGuiListSource, 80);
    }
    else
    {
        // E.g. a list 200 high with rows 20 high gives 10 rows; the count is then kept within 0 to
        // kMostRows.
        mRows = std::clamp(CheckedInteger<int>(mListRect.Height() / mRowHeight), 0, kMostRows);
    }
    // Sets arrow visibility and the slider for the still empty list.
    UpdateVisibleItems();
}

GuiList::~GuiList() = default;

int GuiList::GetVisibleCount() const
{
    // E.g. 4 items, offset 0 and 10 rows give 4; 12 items, offset 2 and 10 rows give 10.
    return std::clamp(GetCount() - mScrollOffset, 0, mRows);
}

int GuiList::LastOffset() const
{
    // E.g. 12 items in 10 rows allow offsets 0 to 2; with no more items than rows only 0 is
    // allowed.
    return std::max(0, GetCount() - mRows);
}

void GuiList::PlaceSlider(float value)
{
    if (mSlider != nullptr)
    {
        mSlider->SetValue(value);
    }
}

void GuiList::UpdateVisibleItems()
{
    if (Scrolls())
    {
        // Reached only when the items overflow, so the divisor is at least 1; offset 1 of 12 items
        // in 10 rows puts the slider at 0.5.
        PlaceSlider(static_cast<float>(mScrollOffset) / static_cast<float>(GetCount() - mRows));
    }
    // The arrows show only while there is something to scroll.
    const bool arrows = Scrolls();
    if (mUpButton != nullptr)
    {
        mUpButton->SetVisible(arrows);
    }
    if (mDownButton != nullptr)
    {
        mDownButton->SetVisible(arrows);
    }
}

void GuiList::ScrollTo(int offset)
{
    mScrollOffset = std::clamp(offset, 0, LastOffset());
    UpdateVisibleItems();
}

void GuiList::AddItem(const std::u16string& text, std::uint32_t value)
{
    mItems.push_back(Item{text, value});
    // With a slider and an overflow, a new item scrolls the list to its end; without a slider the
    // offset stays where it was.
    if (mSlider != nullptr && Scrolls())
    {
        PlaceSlider(1.0f);
        mScrollOffset = GetCount() - mRows;
    }
    UpdateVisibleItems();
}

void GuiList::RemoveItem(int index)
{
    if (index >= 0 && index < GetCount())
    {
        mItems.erase(mItems.begin() + index);
    }
    // Selection and scroll go back to the top even when the index was out of range.
    mSelected = 0;
    mScrollOffset = 0;
    UpdateVisibleItems();
}

bool GuiList::GetItem(int index, Item& item) const
{
    if (index < 0 || index >= GetCount())
    {
        return false;
    }
    // Copies the item out; an out-of-range index leaves the item untouched and returns false.
    item = mItems[static_cast<std::size_t>(index)];
    return true;
}

const GuiList::Item& GuiList::GetSelectedItem() const
{
    if (mSelected < 0 || mSelected >= GetCount())
    {
        return EmptyItem();
    }
    return mItems[static_cast<std::size_t>(mSelected)];
}

void GuiList::SetSelected(int index)
{
    // An out-of-range index is ignored and the selection stays as it was.
    if (index >= 0 && index < GetCount())
    {
        mSelected = index;
    }
}

int GuiList::FindItem(const std::u16string& text) const
{
    // Returns the index of the first item whose text matches exactly, or -1.
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        if (mItems[index].text == text)
        {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void GuiList::RepeatScroll(GuiButton* button, int step)
{
    if (button == nullptr)
    {
        return;
    }
    // Both arrows share one timer. While a button is held, frame times add up, and each time they
    // pass kRepeatDelay the list scrolls one step. The timer's start at 1000 makes the first held
    // frame scroll at once.
    if (button->GetMouseState() == kMouseDown)
    {
        mRepeatTimer += FrameDelta();
        if (mRepeatTimer > kRepeatDelay)
        {
            mRepeatTimer = 0.0f;
            ScrollTo(mScrollOffset + step);
        }
    }
    const GuiManager* manager = GuiManager::Peek();
    if (manager != nullptr && manager->GetMessage() == button)
    {
        // Released: the next press scrolls at once.
        mRepeatTimer = 1000.0f;
    }
}

Rect GuiList::RowRect(int row) const
{
    const float left = mListRect.left + mPosition.x;
    // Row n lies n row heights below the list rectangle's top, shifted by the list's absolute
    // position.
    const float top = mListRect.top + mPosition.y + static_cast<float>(row) * mRowHeight;
    return Rect{left, top, left + mRowWidth, top + mRowHeight};
}

void GuiList::TrackMouse()
{
    // Not over the list, no row is hovered (the highlight would otherwise stay where the mouse left).
    mHovered = -1;
    if (!mOver)
    {
        return;
    }
    const InputManager* input = InputManager::Peek();
    const float wheel = input != nullptr ? input->GetWheel() : 0.0f;
    if (wheel != 0.0f && Scrolls())
    {
        // A positive wheel scrolls up. E.g. 100 units at offset 5 give 3, while 30 units give 4.4,
        // which the cast truncates to 4; ScrollTo clamps the result.
        ScrollTo(static_cast<int>(static_cast<float>(mScrollOffset) - wheel / kWheelStep));
    }
    const Vector2 mouse = MousePosition();
    for (int row = 0; row < GetVisibleCount(); ++row)
    {
        const Rect rect = RowRect(row);
        // Left and top edges count as inside the row, right and bottom ones do not, so adjacent
        // rows never share a point.
        if (mouse.x >= rect.left && mouse.x < rect.right && mouse.y >= rect.top && mouse.y < rect.bottom)
        {
            mHovered = row;
            if (IsLeftButtonHeld())
            {
                // Holding the button selects the item under the row, the visible row plus the
                // scroll offset.
                mSelected = mScrollOffset + row;
            }
            return;
        }
    }
}

void GuiList::Update()
{
    if (!mVisible || !mUsable)
    {
        return;
    }
    RepeatScroll(mUpButton, -1);
    RepeatScroll(mDownButton, 1);
    // PlaceSlider goes through SetValue, which sets both values, so the list's own moves of the
    // slider do not come back here as a scroll. E.g. 12 items, 10 rows and value 0.7 give offset 1
    // (1.4 truncated).
    if (mSlider != nullptr && mSlider->GetValue() != mSlider->GetShownValue())
    {
        mSlider->SetShownValue(mSlider->GetValue());
        if (Scrolls())
        {
            mScrollOffset = static_cast<int>(static_cast<float>(GetCount() - mRows) * mSlider->GetValue());
            UpdateVisibleItems();
        }
    }
    TrackMouse();
    // Without an overflow the slider is parked at its start.
    if (!Scrolls() && mSlider != nullptr)
    {
        PlaceSlider(0.0f);
    }
}

void GuiList::Draw()
{
    if (!mVisible || !mUsable)
    {
        return;
    }
    GuiDrawing::DrawPart(mImage, mSrcRect, mPosition);
    if (mFont == nullptr)
    {
        return;
    }
    const Colour colour{1.0f, 1.0f, 1.0f, mAlpha};
    for (int row = 0; row < GetVisibleCount(); ++row)
    {
        const Rect rect = RowRect(row);
        const Vector2 corner{rect.left, rect.top};
        // The selection highlight shows only when the selected item is among the visible rows; the
        // hover highlight is drawn after it, on top.
        if (row == mSelected - mScrollOffset)
        {
            GuiDrawing::DrawPart(mImage, mSelectRect, corner);
        }
        if (row == mHovered)
        {
            GuiDrawing::DrawPart(mImage, mHoverRect, corner);
        }
        // The text box reaches 10 units left of the row, so centred text sits 5 units left of the
        // row's centre.
        mFont->DrawAligned(Rect{rect.left - 10.0f, rect.top, rect.right, rect.bottom},
                           GetVisibleItem(row).text, Font::kAlignCentreX | Font::kAlignCentreY, colour,
                           mSpacing);
    }
}

void GuiList::SetAlpha(float alpha)
{
    if (mUpButton != nullptr)
    {
        mUpButton->SetAlpha(alpha);
    }
    if (mDownButton != nullptr)
    {
        mDownButton->SetAlpha(alpha);
    }
    if (mSlider != nullptr)
    {
        mSlider->SetAlpha(alpha);
    }
    GuiDrawing::SetAlpha(mImage, alpha);
    // Kept for the row text, which Draw colours white with this alpha each frame.
    mAlpha = alpha;
}

} // namespace Korrin
