#pragma once

#include "platform/Device/PixelRect.h"

#include <cstdint>
#include <vector>

namespace Platform
{

// Which blocks of a picture's texels are wholly opaque, asked of any rectangle of texels at once: the
// count of blocks holding a see-through texel, summed over every rectangle from the top-left corner. A
// backdrop with a transparent sky hides what lies under its opaque part, and a draw over that part need
// not count what was drawn before it.
class OpaqueBlocks
{
public:
    static constexpr int kBlockSide = 8;

    // Looks at every texel once; the memory is kept when the picture keeps its size.
    void Build(const std::uint32_t* pixels, int pitchPixels, int width, int height);
    bool AllOpaque() const { return mSeeThroughBlocks == 0; }
    // Whether every texel of the rectangle is opaque: false where it reaches outside the picture.
    bool AllOpaqueIn(const PixelRect& texels) const;

private:
    std::uint32_t SumAt(int column, int row) const
    {
        return mSums[static_cast<std::size_t>(row) * static_cast<std::size_t>(mColumns + 1) +
                     static_cast<std::size_t>(column)];
    }

    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    std::uint32_t mSeeThroughBlocks = 0;
    std::vector<std::uint8_t> mRowFlags; // one block row's see-through flags while building
    std::vector<std::uint32_t> mSums;    // (columns + 1) x (rows + 1), the first row and column 0
};

} // namespace Platform
