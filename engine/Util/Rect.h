#pragma once

#include "engine/Util/Vector2.h"

namespace Korrin
{

// Four floats: left, top, right, bottom (scripts write it as a list of four numbers, as "SrcRect").
struct Rect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }

    // Whether the point lies inside or on an edge; a coordinate that is not a number lies outside.
    constexpr bool Contains(const Vector2& point) const
    {
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }

    // The smallest rectangle that holds both.
    constexpr Rect United(const Rect& other) const
    {
        return {left < other.left ? left : other.left, top < other.top ? top : other.top,
                right > other.right ? right : other.right, bottom > other.bottom ? bottom : other.bottom};
    }

    bool operator==(const Rect&) const = default;
};

// The hit test of the widgets: the point lies inside the rectangle or on one of its edges.
constexpr bool PointInRect(const Vector2& point, const Rect& rect)
{
    return rect.Contains(point);
}

} // namespace Korrin
