/*
 * Small shared helpers for the layout checks: they sort tile codes into floors and walkable cells,
 * pass cell corners through to FieldGeometry, test box overlap with a kTouch allowance, format
 * fault text, and find the columns a box covers.
 */
#include "tools/levelgen/FieldBoxes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace FieldLayout
{

bool InRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

bool IsFloor(std::uint16_t code)
{
    return InRange(code, 2, 6) || InRange(code, 180, 184) || InRange(code, 196, 200) ||
           InRange(code, 212, 216) || code == kLadderTopTile || code == kLinkTopTile;
}

bool IsWalkable(std::uint16_t code)
{
    return IsFloor(code) || InRange(code, 34, 38) || InRange(code, 65, 67) || InRange(code, 69, 72) ||
           InRange(code, 145, 147) || code == 97 || code == 98;
}

float CellX(int i)
{
    return FieldGeometry::CellX(i);
}

float CellY(int j)
{
    return FieldGeometry::CellY(j);
}

bool Overlap(const Box& a, const Box& b)
{
    // Both shared extents must exceed kTouch: boxes spanning x 0..10 and 7..20 share 3, so they
    // don't count as overlapping.
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kTouch &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTouch;
}

std::string Where(int i, int j)
{
    return "column " + std::to_string(i) + ", row " + std::to_string(j);
}

std::string Number(float value)
{
    // lround rounds halves away from zero, so 2.5 prints "3".
    return std::to_string(static_cast<int>(std::lround(value)));
}

std::pair<int, int> Columns(const Box& box)
{
    const int first = static_cast<int>(std::floor((box.left + kClimbInset) / FieldGeometry::kCellWidth));
    // The extra pixel keeps a right edge that lies exactly on a column boundary out of the next
    // column.
    const int last =
        static_cast<int>(std::floor((box.right - kClimbInset - 1.0f) / FieldGeometry::kCellWidth));
    // Clamping turns off-field boxes into edge columns; a box too narrow for both insets can give
    // last below first, so loops over it run zero times.
    return {std::clamp(first, 0, FieldGeometry::kColumns - 1),
            std::clamp(last, 0, FieldGeometry::kColumns - 1)};
}

} // namespace FieldLayout
