/*
 * Draws a textured quad. Each draw call works out the four corners of the quad, stores them in the
 * vertices, and hands the quad on through Submit. Draw and DrawScale place an upright rectangle.
 * DrawEx takes its corners from QuadEx, which scales and rotates them. DrawInRect clips by
 * narrowing the source rectangle before an ordinary Draw.
 */
#include "engine/Render/Sprite.h"

#include "engine/Render/RenderData.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "platform/Device/Vertex.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

class LuaValue;

namespace Korrin
{

Sprite::Sprite() = default;

Sprite::Sprite(const std::string& image)
{
    // For "empty" no picture is loaded and the source rectangle is left at its default.
    if (image == kNoImage)
    {
        mSrcRect = Rect{};
    }
    else
    {
        LoadImage(image);
    }
    // Right and bottom serve as the size, which is the whole picture when left and top are zero.
    BuildQuad(static_cast<float>(CheckedInteger<int>(mSrcRect.right)),
              static_cast<float>(CheckedInteger<int>(mSrcRect.bottom)));
}

Sprite::Sprite(const std::string& table, const std::string& file)
{
    LoadTableOfFile(table, file, "picture", [this](const LuaValue& global) { Load(global); });
}

Sprite::~Sprite() = default;

void Sprite::Draw(int x, int y)
{
    mPosition = Vector2{static_cast<float>(x), static_cast<float>(y)};
    // The quad has the source rectangle's size, so a 64 x 32 source drawn at (10, 20) spans (10,
    // 20) to (74, 52).
    SetCorners(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x) + mSrcRect.Width(),
               static_cast<float>(y) + mSrcRect.Height());
    Submit();
}

void Sprite::DrawScale(int x, int y, int width, int height)
{
    mPosition = Vector2{static_cast<float>(x), static_cast<float>(y)};
    SetCorners(static_cast<float>(x), static_cast<float>(y),
               static_cast<float>(x) + static_cast<float>(width),
               static_cast<float>(y) + static_cast<float>(height));
    Submit();
}

std::array<Vector2, 4> Sprite::QuadEx(const Rect& source, float x, float y, float scaleX, float scaleY,
                                      float angle, float pivotX, float pivotY)
{
    // Wide enough that making an odd size even cannot overflow.
    std::int64_t width = CheckedInteger<int>(source.Width());
    std::int64_t height = CheckedInteger<int>(source.Height());
    width += width % 2 != 0 ? 1 : 0;
    height += height % 2 != 0 ? 1 : 0;
    const float halfWidth = static_cast<float>(width) * 0.5f * scaleX;
    const float halfHeight = static_cast<float>(height) * 0.5f * scaleY;
    // The quad is centred on the pivot, an offset from (x, y). With a 64 x 32 source, a scale of 1
    // and the pivot at (0, 0), it runs from -32 to 32 and from -16 to 16 around (x, y).
    const float left = pivotX - halfWidth;
    const float right = pivotX + halfWidth;
    const float top = pivotY - halfHeight;
    const float bottom = pivotY + halfHeight;
    // An angle of exactly zero skips the sine and cosine.
    if (angle == 0.0f)
    {
        return {Vector2{x + left, y + bottom}, Vector2{x + right, y + bottom}, Vector2{x + right, y + top},
                Vector2{x + left, y + top}};
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float offsets[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    std::array<Vector2, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const float ox = offsets[i][0];
        const float oy = offsets[i][1];
        // Each corner offset is rotated about (x, y); with y growing downwards, a positive angle
        // turns the picture clockwise on screen.
        corners[i] = Vector2{x + ox * c - oy * s, y + ox * s + oy * c};
    }
    return corners;
}

void Sprite::DrawEx(float x, float y, float scaleX, float scaleY, float angle, float pivotX, float pivotY)
{
    mPosition = Vector2{x, y};
    const std::array<Vector2, 4> corners = QuadEx(mSrcRect, x, y, scaleX, scaleY, angle, pivotX, pivotY);
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        // Only the positions change, and the vertices' other fields stay as they were.
        mVertices[i].x = corners[i].x;
        mVertices[i].y = corners[i].y;
    }
    Submit();
}

void Sprite::DrawInRect(const Rect& source, const Rect& clip, float x, float y)
{
    const float width = source.Width();
    const float height = source.Height();
    // Nothing is drawn when the placed rectangle does not overlap clip; rectangles that only touch
    // count as not overlapping.
    if (!(x < clip.right && y < clip.bottom && x + width > clip.left && y + height > clip.top))
    {
        return;
    }
    Rect narrowed = source;
    // Example: a source 100 wide placed at x = 50 with clip.right = 120 loses 30 on the right and
    // shows 70.
    if (x + width > clip.right)
    {
        narrowed.right -= x + width - clip.right;
    }
    if (x < clip.left)
    {
        narrowed.left += clip.left - x;
        // The left edge moves both in the source and on screen, so the part that is kept stays
        // where it was.
        x = clip.left;
    }
    if (y + height > clip.bottom)
    {
        narrowed.bottom -= y + height - clip.bottom;
    }
    if (y < clip.top)
    {
        narrowed.top += clip.top - y;
        y = clip.top;
    }
    SetSrcRectF(narrowed);
    // Draw sizes the quad from the narrowed rectangle just set.
    Draw(CheckedInteger<int>(x), CheckedInteger<int>(y));
}

void Sprite::DrawInRectRestoring(const Rect& clip, float x, float y)
{
    // A copy is passed as the source because DrawInRect overwrites mSrcRect.
    const Rect saved = mSrcRect;
    DrawInRect(saved, clip, x, y);
    mSrcRect = saved;
}

} // namespace Korrin
