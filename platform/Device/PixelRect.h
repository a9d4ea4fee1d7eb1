#pragma once

#include <limits>

namespace Platform
{

// The pixels a call may touch: columns [left, right) of rows [top, bottom), cut to the target.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Whole rows [top, bottom).
    static PixelRect Rows(int top, int bottom) { return {0, top, std::numeric_limits<int>::max(), bottom}; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return left >= right || top >= bottom; }
};

} // namespace Platform
