/*
 * Keeps the queue of buyer kinds behind the portrait row and moves that row. AddPers fills the
 * queue, and when it reaches four entries it lays four portraits out on rest slots 1 to 4 of kRow.
 * StartSlide raises the flag that Update turns into Slide. Slide eases each portrait k from slot
 * k+1 toward slot k while the front one fades out and the fourth fades in. At the end Advance
 * moves the head one place, wrapping, and lays the row out at rest again. Reset must fill mSlots
 * before Update, because Hover and Slide read it, and GetPlace, IsPlace and SetPlace carry the
 * head through a save.
 */
#include "game/Game/GamePanelPers.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Util/HintManager.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace
{
// Slot 0 is where the front portrait goes as it leaves, the largest and at the top; slots 1 to 4
// are the rest places of the four portraits, each smaller and further left.
constexpr GamePanelPers::PortraitSlot kRow[GamePanelPers::kSlots] = {{86.0f, 0.0f, 1.5f, 1.5f},
                                                                     {86.0f, 52.0f, 1.0f, 1.0f},
                                                                     {49.0f, 50.0f, 0.8f, 0.8f},
                                                                     {18.0f, 48.0f, 0.7f, 0.7f},
                                                                     {-10.0f, 45.0f, 0.5f, 0.5f}};
// Offset of the hint from the hovered slot's centre, on both axes.
constexpr float kHintShift = 15.0f;
constexpr std::uint32_t kPortraitPriority = 1;
} // namespace

void GamePanelPers::Load()
{
    // Without a sprite manager mSprite stays null and Draw shows nothing.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mSprite = sprites->LoadAnimatedSprite("PersPanelAnimSprite", "panel.gui");
    }
}

void GamePanelPers::Reset()
{
    mProgress = 0.0f;
    mFade = 1.0f;
    mAnimating = 0;
    mHead = 0;
    mHoveredBefore = 0;
    // Slide and Hover read these copies, while PlaceItem reads kRow directly.
    mSlots.assign(std::begin(kRow), std::end(kRow));
}

void GamePanelPers::Clear()
{
    // Lets Update report a short queue again after the next filling.
    mShortQueueReported = false;
    mQueue.clear();
    mItems.clear();
    mHead = 0;
}

void GamePanelPers::PlaceItem(std::size_t k, std::uint32_t id, const PortraitSlot& slot)
{
    PortraitItem& item = mItems[k];
    item.id = id;
    item.x = slot.x;
    item.y = slot.y;
    item.scaleX = slot.scaleX;
    item.scaleY = slot.scaleY;
}

void GamePanelPers::AddPers(std::uint8_t type)
{
    // Stored relative to kFirstBuyerType, which GetCurrentKind adds back.
    mQueue.push_back(static_cast<std::int32_t>(type) - kFirstBuyerType);
    // The row is laid out only once, when the fourth buyer arrives; later buyers only lengthen the
    // queue, and a queue of three never gets items.
    if (mQueue.size() == kShown)
    {
        mItems.assign(kShown, PortraitItem{});
        for (std::size_t k = 0; k < kShown; ++k)
        {
            PlaceItem(k, static_cast<std::uint32_t>(mQueue[k]), kRow[k + 1]);
        }
    }
}

void GamePanelPers::Advance()
{
    if (mQueue.empty() || mItems.size() < kShown)
    {
        return;
    }
    // Wraps to the start, e.g. with five buyers a head of 4 becomes 0.
    mHead = mHead + 1 >= mQueue.size() ? 0 : mHead + 1;
    for (std::size_t k = 0; k < kShown; ++k)
    {
        // The modulo wraps the row past the queue's end: five buyers with head 3 show entries 3,
        // 4, 0 and 1.
        PlaceItem(k, static_cast<std::uint32_t>(mQueue[(mHead + k) % mQueue.size()]), kRow[k + 1]);
    }
}

std::uint32_t GamePanelPers::GetPlace() const
{
    if (mAnimating == 0 || mQueue.empty() || mItems.size() < kShown)
    {
        return mHead;
    }
    // Mid-slide the head has not moved yet, so the place Advance will give is returned and a
    // restore starts from the finished slide.
    return mHead + 1 >= mQueue.size() ? 0 : mHead + 1;
}

bool GamePanelPers::IsPlace(std::uint32_t place) const
{
    // Advance never moves a queue that fills no row.
    if (mQueue.empty() || mItems.size() < kShown)
    {
        // A short queue is never advanced, so its head can only be 0.
        return place == 0;
    }
    return place < mQueue.size();
}

void GamePanelPers::SetPlace(std::uint32_t place)
{
    if (!IsPlace(place))
    {
        return;
    }
    // Any slide under way is dropped, so the row comes back at rest.
    mProgress = 0.0f;
    mFade = 1.0f;
    mAnimating = 0;
    mHead = place;
    for (std::size_t k = 0; k < mItems.size(); ++k)
    {
        PlaceItem(k, static_cast<std::uint32_t>(mQueue[(mHead + k) % mQueue.size()]), kRow[k + 1]);
    }
}

void GamePanelPers::Update(float dt)
{
    // A queue of four or more that was filled also has items, so this catches both a short queue
    // and one never laid out.
    if (mQueue.size() < kShown || mItems.size() < kShown)
    {
        // With no row on show there is nothing to hover or slide. Said once for the queue the level
        // filled, not again each frame.
        if (mShortQueueReported)
        {
            return;
        }
        mShortQueueReported = true;
        // The report names the queue's data file as its cause.
        const Korrin::ReportFileScope cause(mQueueFile);
        Korrin::ReportAndBreak("queue's size is less than 4!.", Korrin::kGameModule,
                               "Source\\Game\\GamePanelPers", 112);
        return;
    }
    Hover();
    if (mAnimating != 0)
    {
        Slide(dt);
    }
}

void GamePanelPers::Hover()
{
    Korrin::Vector2 mouse;
    if (!VirtualMousePosition(mouse))
    {
        return;
    }
    // Only slots 1 to 3, which hold items 0 to 2 at rest; the fourth portrait is invisible at
    // rest.
    for (std::uint32_t n = 1; n <= 3; ++n)
    {
        const PortraitSlot& slot = mSlots[n];
        const Korrin::Rect square{slot.x - kHoverHalf, slot.y - kHoverHalf, slot.x + kHoverHalf,
                                  slot.y + kHoverHalf};
        if (!square.Contains(mouse))
        {
            continue;
        }
        HintManager* hints = HintManager::Peek();
        // Moving onto a different portrait drops the hint on show first; staying on the same one
        // shows it again without dropping.
        if (n != mHoveredBefore)
        {
            Korrin::LogManager::GetInstance()->Write("!!! GamePanelPers::Update(Real eltime)");
            if (hints != nullptr)
            {
                hints->DropCurrent();
            }
        }
        // The low 16 bits index the character names; an id past the end of the list shows no hint.
        const std::uint32_t id = mItems[n - 1].id & 0xFFFFu;
        if (hints != nullptr && id < hints->GetCharacterNames().size())
        {
            hints->Show(hints->GetCharacterNames()[id], kPortraitPriority,
                        {slot.x + kHintShift, slot.y + kHintShift});
        }
        mHoveredBefore = n;
        // The first slot under the mouse wins.
        break;
    }
}

void GamePanelPers::Slide(float dt)
{
    mProgress += dt;
    // The fade falls by 2 per second, so it reaches 0 just as the progress reaches kSlideTime.
    mFade = std::max(mFade - 2.0f * dt, 0.0f);
    if (mProgress <= kSlideTime)
    {
        // After 0.25 s u is 0.5, so item 0 sits halfway between slot 1 (86, 52, scale 1.0) and
        // slot 0 (86, 0, scale 1.5), at (86, 26) with scale 1.25.
        const float u = mProgress / kSlideTime;
        for (std::size_t k = 0; k < kShown; ++k)
        {
            const PortraitSlot& to = mSlots[k];
            const PortraitSlot& from = mSlots[k + 1];
            PortraitItem& item = mItems[k];
            item.x = u * to.x + (1.0f - u) * from.x;
            item.y = u * to.y + (1.0f - u) * from.y;
            item.scaleX = u * to.scaleX + (1.0f - u) * from.scaleX;
            item.scaleY = u * to.scaleY + (1.0f - u) * from.scaleY;
        }
        return;
    }
    // Past the slide time the row snaps back to rest with ids moved on by one: item k now holds
    // what item k+1 showed, at slot k+1 where that one had arrived, so nothing jumps on screen.
    Advance();
    mProgress = 0.0f;
    mAnimating = 0;
    mFade = 1.0f;
}

void GamePanelPers::DrawItem(const PortraitItem& item)
{
    const std::size_t count = mSprite->GetFrameCount();
    // Clamps to the last frame; Draw has checked that count is above 0, so count - 1 cannot wrap.
    const auto frame = static_cast<std::uint16_t>(std::min<std::size_t>(item.id & 0xFFFFu, count - 1));
    mSprite->SetSrcRectF(mSprite->GetFrameRect(frame));
    mSprite->DrawEx(item.x, item.y, item.scaleX, item.scaleY, 0.0f, 0.0f, 0.0f);
}

void GamePanelPers::Draw()
{
    if (mSprite == nullptr || mSprite->GetFrameCount() == 0 || mItems.size() < kShown)
    {
        return;
    }
    // The sprite's own colour is put back once all four are drawn.
    const Korrin::Colour own = mSprite->GetColour();
    // Items 1 and 2 are drawn in the sprite's own colour first, so the front portrait lands over
    // them.
    DrawItem(mItems[1]);
    DrawItem(mItems[2]);
    // The front portrait darkens and turns transparent together as mFade falls.
    mSprite->SetColour(mFade, mFade, mFade, mFade);
    DrawItem(mItems[0]);
    // The fourth portrait gets alpha 1 - mFade: invisible at rest and fully shown when a slide
    // ends.
    mSprite->SetColour(own.red, own.green, own.blue, 1.0f - mFade);
    DrawItem(mItems[3]);
    mSprite->SetColourV(own);
}
