#pragma once

#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <array>

namespace Korrin
{

// A framed picture cut into nine for a frame of any size: the four corners of the corner's size stay
// whole, the edges between them and the centre are tiled.
struct NineSlice
{
    enum Piece
    {
        kTopLeft,
        kTopRight,
        kBottomLeft,
        kBottomRight,
        kTopEdge,
        kBottomEdge,
        kLeftEdge,
        kRightEdge,
        kCentre,
        kPieceCount
    };

    // The pieces of the source rectangle, by Piece.
    static constexpr std::array<Rect, kPieceCount> Cut(const Rect& source, const Vector2& corner)
    {
        const float x1 = source.left;
        const float y1 = source.top;
        const float x2 = source.right;
        const float y2 = source.bottom;
        const float cw = corner.x;
        const float ch = corner.y;
        std::array<Rect, kPieceCount> pieces{};
        pieces[kTopLeft] = {x1, y1, x1 + cw, y1 + ch};
        pieces[kTopRight] = {x2 - cw, y1, x2, y1 + ch};
        pieces[kBottomLeft] = {x1, y2 - ch, x1 + cw, y2};
        pieces[kBottomRight] = {x2 - cw, y2 - ch, x2, y2};
        pieces[kTopEdge] = {x1 + cw, y1, x2 - cw, y1 + ch};
        pieces[kBottomEdge] = {x1 + cw, y2 - ch, x2 - cw, y2};
        pieces[kLeftEdge] = {x1, y1 + ch, x1 + cw, y2 - ch};
        pieces[kRightEdge] = {x2 - cw, y1 + ch, x2, y2 - ch};
        pieces[kCentre] = {x1 + cw, y1 + ch, x2 - cw, y2 - ch};
        return pieces;
    }
};

} // namespace Korrin
