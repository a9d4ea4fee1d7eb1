/*
 * Builds a hint window from a Lua table and draws it. Two constructors get the animated corner
 * sprite, one from a script file and one from a table, and then hand over to the third. That
 * constructor reads the window style and sizes, the anchor, the corner options and the data items,
 * cuts the style picture into nine pieces, then places the window. SetPosition uses the sizes set
 * by ComputePieces, so it must follow it. Draw tints everything, draws the corners, with one of
 * them replaced by the pointer, then the tiled edges and centre, and last the items offset by the
 * window position.
 */
#include "game/Util/Hint.h"

#include "engine/Gui/Text.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{

// The anchor is compared with these to choose the corner type when none is fixed.
constexpr float kScreenMiddleX = 512.0f;
constexpr float kScreenMiddleY = 384.0f;
// Used as the open sides of the clip rectangles, so an edge run is clipped along one axis only.
constexpr float kFar = std::numeric_limits<float>::max();
// More pieces than this along one edge come only from a broken window size; drawing them would stall.
constexpr std::uint32_t kMostRuns = 4096;

// Where the pointer piece stands relative to the window corner it replaces, by corner type.
constexpr Korrin::Vector2 kPointerShift[4] = {
    {-3.0f, -2.0f}, {-21.0f, -2.0f}, {-3.0f, -28.0f}, {-21.0f, -28.0f}};
// The window's extra offset on the map screen, by corner type.
constexpr Korrin::Vector2 kMapOffset[4] = {{2.0f, 0.0f}, {5.0f, -5.0f}, {1.0f, -2.0f}, {7.0f, -2.0f}};

bool ReadPair(const LuaValue& table, const char* key, Korrin::Vector2& out)
{
    // The guard pops the field that GetField pushes.
    Korrin::LuaStackGuard guard(table.GetState());
    return table.GetField(key).GetFloat2(out.x, out.y);
}

// How many pieces of a run of `length` pixels are drawn: one more than fit whole. A piece without
// size draws nothing (and cannot be counted out).
std::uint32_t RunCount(float length, float piece)
{
    // The negated comparisons also catch NaN, so a NaN or zero piece size, or a NaN or negative
    // length, gives 0.
    if (!(piece > 0.0f) || !(length >= 0.0f))
    {
        return 0;
    }
    // For a length of 100 and a piece of 30, 100 / 30 gives 3, plus 1 is 4 pieces, and the last
    // one is clipped by the rectangle it is drawn in; the cap bounds the result at kMostRuns + 1.
    return std::min(Korrin::CheckedInteger<std::uint32_t>(length / piece), kMostRuns) + 1;
}

} // namespace

// Without a sprite manager, mCorners is null and the pointer corner is left empty.
Hint::Hint(const LuaValue& table, const std::string& scriptFile)
    : Hint(table, Korrin::SpriteManager::Peek() != nullptr
                      ? Korrin::SpriteManager::Peek()->LoadAnimatedSprite("hintCorners", scriptFile)
                      : nullptr)
{
}

Hint::Hint(const LuaValue& table, const LuaValue& corners)
    : Hint(table, Korrin::SpriteManager::Peek() != nullptr
                      ? Korrin::SpriteManager::Peek()->CreateAnimatedSpriteFromTable(corners)
                      : nullptr)
{
}

// The style is read before ComputePieces, which takes its source rectangle. ComputePieces in turn
// runs before SetPosition, which needs mWidth and mHeight.
Hint::Hint(const LuaValue& table, Korrin::AnimatedSprite* corners) : mCorners(corners)
{
    Korrin::LuaStackGuard guard(table.GetState());
    const LuaValue style = table.GetField("windowStyle");
    const LuaValue data = table.GetField("data");
    // A top-level windowStyle wins; data.windowStyle is read only when there is no top-level one.
    if (style.Expect(LuaValue::Kind::Table))
    {
        ReadWindowStyle(style);
    }
    else if (data.Expect(LuaValue::Kind::Table))
    {
        const LuaValue inner = data.GetField("windowStyle");
        if (inner.Expect(LuaValue::Kind::Table))
        {
            ReadWindowStyle(inner);
        }
    }
    ReadPair(table, "pos", mAnchor);
    if (const LuaValue corner = table.GetField("cornerType"); corner.Expect(LuaValue::Kind::Number))
    {
        // Taken within the four corners: a type past them would place and draw the pointer from nothing.
        mCornerType = Korrin::CheckedInteger<std::uint32_t>(corner.ToFloat()) % 4u;
        // A fixed corner keeps SetPosition from choosing the type from the anchor on each move.
        mFixedCorner = 1;
    }
    if (const LuaValue clickable = table.GetField("isClickable"); clickable.Expect(LuaValue::Kind::Number))
    {
        mClickable = Korrin::CheckedInteger<std::uint32_t>(clickable.ToFloat());
    }
    if (const LuaValue cornered = table.GetField("isCornered");
        cornered.Expect(LuaValue::Kind::Number) && cornered.ToFloat() == 0.0f)
    {
        // Only an exact 0 turns the pointer off; any other number, or none, leaves mCornered as it
        // was.
        mCornered = 0;
    }
    if (data.Expect(LuaValue::Kind::Table))
    {
        ReadData(data);
    }
    ComputePieces();
    SetPosition(mAnchor.x, mAnchor.y);
}

Hint::~Hint() = default;

void Hint::ReadWindowStyle(const LuaValue& style)
{
    ReadPair(style, "WinSize", mWinSize);
    ReadPair(style, "AngleScrSize", mAngleSize);
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mStyle = sprites->CreateSpriteFromTable(style);
        // The style sprite's own position is kept apart because only the corners add it.
        if (mStyle != nullptr)
        {
            mStylePosition = mStyle->GetPosition();
        }
    }
}

std::string Hint::NextItemName()
{
    // The counter is shared by every Hint, so unnamed items get "0", "1", and so on across all
    // hints in the order they are read.
    static std::uint32_t counter = 0;
    return std::to_string(counter++);
}

void Hint::ReadData(const LuaValue& data)
{
    Korrin::LuaStackGuard guard(data.GetState());
    if (const LuaValue delay = data.GetField("delay"); delay.Expect(LuaValue::Kind::Number))
    {
        mDelay = delay.ToFloat();
    }
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    data.ForEachEntry(
        [this, sprites](const LuaValue& /*key*/, const LuaValue& item)
        {
            if (!item.IsTable())
            {
                return;
            }
            Korrin::LuaStackGuard itemGuard(item.GetState());
            const std::string type = item.GetField("dataType").ToString();
            const LuaValue nameValue = item.GetField("name");
            // Items of any other dataType are dropped before a generated name is used up.
            if (type != "image" && type != "text")
            {
                return;
            }
            const std::string name =
                nameValue.Expect(LuaValue::Kind::String) ? nameValue.ToString() : NextItemName();
            if (type == "image")
            {
                if (sprites != nullptr)
                {
                    // A later item with the same name replaces the earlier one. The entry may hold
                    // null if creation fails, and DrawItems then skips it.
                    mImages[name] = sprites->CreateSpriteFromTable(item);
                }
                return;
            }
            auto text = std::make_unique<Korrin::Text>();
            text->ReadScript(item);
            // As with images, a text with a repeated name replaces the one before it.
            mTexts[name] = std::move(text);
        });
}

void Hint::ComputePieces()
{
    // The sizes are rounded to whole pixels, so 120.4 becomes 120.
    mWidth = Korrin::CheckedInteger<std::uint32_t>(std::round(mWinSize.x));
    mHeight = Korrin::CheckedInteger<std::uint32_t>(std::round(mWinSize.y));
    if (mStyle != nullptr)
    {
        mStyleRect = mStyle->GetSrcRect();
    }
    // Cuts the style's source rectangle around corners of mAngleSize; mPieces is then indexed by
    // the Piece values used below.
    mPieces = Korrin::NineSlice::Cut(mStyleRect, mAngleSize);
}

std::uint32_t Hint::CornerTypeOf(const Korrin::Vector2& anchor)
{
    // An anchor exactly on the middle counts as right horizontally, but as upper vertically,
    // because the y test is strict: (512, 384) gives upper right.
    const bool right = anchor.x >= kScreenMiddleX;
    if (anchor.y > kScreenMiddleY)
    {
        return right ? kLowerRight : kLowerLeft;
    }
    return right ? kUpperRight : kUpperLeft;
}

void Hint::SetPosition(float x, float y)
{
    mAnchor = {x, y};
    if (mFixedCorner == 0)
    {
        // Without a fixed corner, the type is worked out again at every move.
        mCornerType = GetCornerType();
    }
    const RunningGame* main = RunningGame::Peek();
    if (main != nullptr && main->GetCurrent() == RunningGame::kMapScreen)
    {
        // On the map screen, the window takes the extra offset for its corner type.
        mExtraOffset = kMapOffset[mCornerType];
    }
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    const float ox = mExtraOffset.x;
    const float oy = mExtraOffset.y;
    switch (mCornerType)
    {
    case kLowerRight:
        // For example, with an anchor at (600, 500), a 200 by 100 window and no offset, the
        // window's top-left is (600 - 200 - 13, 500 - 100 - 13) = (387, 387).
        mWindowPos = {x - width - 13.0f + ox, y - height - 13.0f + oy};
        break;
    case kLowerLeft:
        mWindowPos = {x + 7.0f + ox, y - height - 7.0f + oy};
        break;
    case kUpperRight:
        mWindowPos = {x - width - 13.0f + ox, y + 13.0f + oy};
        break;
    default:
        mWindowPos = {x + 6.0f + ox, y + 13.0f + oy};
        break;
    }
}

// The area is measured from the anchor, not from mWindowPos: it is a window-sized rectangle on the
// side the corner type faces, so it ignores the 7 to 13 pixel gaps and the map offset.
bool Hint::IsPointOver(const Korrin::Vector2& point) const
{
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    const float x = mAnchor.x;
    const float y = mAnchor.y;
    Korrin::Rect area;
    switch (mCornerType)
    {
    case kLowerRight:
        area = {x - width, y - height, x, y};
        break;
    case kLowerLeft:
        area = {x, y - height, x + width, y};
        break;
    case kUpperRight:
        area = {x - width, y, x, y + height};
        break;
    default:
        area = {x, y, x + width, y + height};
        break;
    }
    return area.Contains(point);
}

bool Hint::IsMouseOver() const
{
    Korrin::Vector2 mouse;
    // Reports false when the virtual mouse position cannot be had.
    return VirtualMousePosition(mouse) && IsPointOver(mouse);
}

void Hint::SetText(const std::string& name, const std::u16string& text)
{
    if (const auto found = mTexts.find(name); found != mTexts.end())
    {
        // An unknown name is ignored.
        found->second->mCaption = text;
    }
}

void Hint::ShowItem(const std::string& name, const Korrin::Rect& source)
{
    if (const auto found = mImages.find(name); found != mImages.end() && found->second != nullptr)
    {
        // A missing or null image is ignored.
        found->second->SetSrcRectF(source);
    }
}

void Hint::Draw(const Korrin::Colour& colour)
{
    if (mStyle != nullptr)
    {
        mStyle->SetColourV(colour);
    }
    if (mCorners != nullptr)
    {
        mCorners->SetColourV(colour);
        // Mirroring is cleared on every draw; DrawCorners sets it again only for the pointer
        // corner.
        mCorners->SetMirrorH(false);
        mCorners->SetMirrorV(false);
    }
    // Items are drawn last, so they lie over the frame and the centre.
    DrawCorners();
    DrawEdges();
    DrawItems(colour);
}

void Hint::DrawCorners()
{
    const float cw = mAngleSize.x;
    const float ch = mAngleSize.y;
    const float left = mWindowPos.x + mStylePosition.x;
    const float top = mWindowPos.y + mStylePosition.y;
    // right and bottom are the top-left of the far corner pieces, so each piece's outer side meets
    // the window's edge.
    const float right = left + static_cast<float>(mWidth) - cw;
    const float bottom = top + static_cast<float>(mHeight) - ch;
    // Window corners by corner type of the anchor nearest them: bottom-right, bottom-left, top-right,
    // top-left.
    const struct
    {
        Piece piece;
        float x;
        float y;
    } corners[4] = {{kBottomRight, right, bottom},
                    {kBottomLeft, left, bottom},
                    {kTopRight, right, top},
                    {kTopLeft, left, top}};
    for (std::uint32_t type = 0; type < 4; ++type)
    {
        const auto& corner = corners[type];
        // The corner of the current type becomes the pointer. Right-side types mirror it
        // horizontally and upper types vertically, so upper right mirrors both ways and lower left
        // neither.
        if (mCornered != 0 && type == mCornerType)
        {
            if (mCorners != nullptr)
            {
                mCorners->SetMirrorH(type == kLowerRight || type == kUpperRight);
                mCorners->SetMirrorV(type == kUpperRight || type == kUpperLeft);
                // The pointer shows frame mCornerFrame, shifted from the corner by kPointerShift
                // for its type.
                mCorners->DrawFrame(static_cast<std::uint16_t>(mCornerFrame),
                                    Korrin::CheckedInteger<int>(corner.x + kPointerShift[type].x),
                                    Korrin::CheckedInteger<int>(corner.y + kPointerShift[type].y));
            }
            // The style's corner piece is skipped here even when there is no pointer sprite to
            // draw instead.
            continue;
        }
        if (mStyle != nullptr)
        {
            // The style sprite's source rectangle changes for every piece and is left at the last
            // one drawn.
            mStyle->SetSrcRectF(mPieces[corner.piece]);
            mStyle->Draw(Korrin::CheckedInteger<int>(corner.x), Korrin::CheckedInteger<int>(corner.y));
        }
    }
}

void Hint::DrawEdges()
{
    if (mStyle == nullptr)
    {
        return;
    }
    const float cw = mAngleSize.x;
    const float ch = mAngleSize.y;
    // Only the corners take the style picture's own position; the edges and the centre keep to the window.
    const float left = mWindowPos.x;
    const float top = mWindowPos.y;
    const float innerLeft = left + cw;
    const float innerTop = top + ch;
    const float innerRight = left + static_cast<float>(mWidth) - cw;
    const float innerBottom = top + static_cast<float>(mHeight) - ch;
    // The top edge's width and the left edge's height set the tiling step, for the edges and the
    // centre alike.
    const float ew = mPieces[kTopEdge].Width();
    const float eh = mPieces[kLeftEdge].Height();
    // The counts come from the whole window size, not the inner span, so the extra pieces fall
    // outside the clip rectangles and are cut away.
    const std::uint32_t across = RunCount(mWinSize.x, ew);
    const std::uint32_t down = RunCount(mWinSize.y, eh);
    // Horizontal runs are clipped to the inner span across and are open up and down; the vertical
    // runs are the reverse.
    const Korrin::Rect horizontal{innerLeft, -kFar, innerRight, kFar};
    const Korrin::Rect vertical{-kFar, innerTop, kFar, innerBottom};
    const Korrin::Rect inner{innerLeft, innerTop, innerRight, innerBottom};
    for (std::uint32_t i = 0; i < across; ++i)
    {
        const float x = innerLeft + ew * static_cast<float>(i);
        mStyle->DrawInRect(mPieces[kTopEdge], horizontal, x, top);
        mStyle->DrawInRect(mPieces[kBottomEdge], horizontal, x, innerBottom);
    }
    for (std::uint32_t j = 0; j < down; ++j)
    {
        const float y = innerTop + eh * static_cast<float>(j);
        mStyle->DrawInRect(mPieces[kLeftEdge], vertical, left, y);
        mStyle->DrawInRect(mPieces[kRightEdge], vertical, innerRight, y);
    }
    // The centre is tiled as a down by across grid, clipped to the inner rectangle.
    for (std::uint32_t j = 0; j < down; ++j)
    {
        for (std::uint32_t i = 0; i < across; ++i)
        {
            mStyle->DrawInRect(mPieces[kCentre], inner, innerLeft + ew * static_cast<float>(i),
                               innerTop + eh * static_cast<float>(j));
        }
    }
}

void Hint::DrawItems(const Korrin::Colour& colour)
{
    for (const auto& [name, image] : mImages)
    {
        if (image == nullptr)
        {
            continue;
        }
        // Each image is drawn at the window position plus its own position plus any offset kept
        // for its name, and its own position is put back afterwards so the next draw starts from
        // the same offset.
        const Korrin::Vector2 own = image->GetPosition();
        Korrin::Vector2 extra;
        if (const auto found = mOffsets.find(name); found != mOffsets.end())
        {
            // A name without an entry in mOffsets adds the default-built vector.
            extra = found->second;
        }
        image->SetColourV(colour);
        image->Draw(Korrin::CheckedInteger<int>(mWindowPos.x + own.x + extra.x),
                    Korrin::CheckedInteger<int>(mWindowPos.y + own.y + extra.y));
        image->SetPosition(own);
    }
    for (const auto& [name, text] : mTexts)
    {
        const Korrin::Rect area = text->mTextArea;
        const Korrin::Colour own = text->mColour;
        // The text area is shifted into the window only for this draw and restored after it. The
        // colour keeps the text's own red, green and blue and takes only the alpha from the hint's
        // colour.
        text->mTextArea = {area.left + mWindowPos.x, area.top + mWindowPos.y, area.right + mWindowPos.x,
                           area.bottom + mWindowPos.y};
        text->mColour = {own.red, own.green, own.blue, colour.alpha};
        text->Draw();
        text->mTextArea = area;
        text->mColour = own;
    }
}
