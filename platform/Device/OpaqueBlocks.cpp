/*
 * Builds a summed table of see-through block counts in one pass over the texels, then answers
 * whether a texel rectangle is wholly opaque from four entries of that table. Build must run
 * before AllOpaqueIn, and the table's first row and column stay zero so every corner lookup needs
 * no bounds check.
 */
#include "platform/Device/OpaqueBlocks.h"

#include <algorithm>

namespace Platform
{

void OpaqueBlocks::Build(const std::uint32_t* pixels, int pitchPixels, int width, int height)
{
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    mColumns = (mWidth + kBlockSide - 1) / kBlockSide;
    mRows = (mHeight + kBlockSide - 1) / kBlockSide;
    const auto stride = static_cast<std::size_t>(mColumns + 1);
    mSums.assign(stride * static_cast<std::size_t>(mRows + 1), 0u);
    mRowFlags.assign(static_cast<std::size_t>(mColumns), 0u);
    for (int blockRow = 0; blockRow < mRows; ++blockRow)
    {
        std::fill(mRowFlags.begin(), mRowFlags.end(), std::uint8_t{0});
        const int endY = std::min((blockRow + 1) * kBlockSide, mHeight);
        for (int y = blockRow * kBlockSide; y < endY; ++y)
        {
            const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
            for (int x = 0; x < mWidth; ++x)
            {
                // A texel whose alpha byte is below 0xFF marks its block see-through; the flags
                // are ORed, so a block counts once however many such texels it holds.
                mRowFlags[static_cast<std::size_t>(x / kBlockSide)] |= row[x] < 0xFF000000u ? 1u : 0u;
            }
        }
        std::uint32_t* above = mSums.data() + static_cast<std::size_t>(blockRow) * stride;
        std::uint32_t* sums = above + stride;
        std::uint32_t runningRow = 0;
        for (int column = 0; column < mColumns; ++column)
        {
            runningRow += mRowFlags[static_cast<std::size_t>(column)];
            sums[column + 1] = above[column + 1] + runningRow;
        }
    }
    mSeeThroughBlocks = mSums.back();
}

bool OpaqueBlocks::AllOpaqueIn(const PixelRect& texels) const
{
    if (texels.IsEmpty() || texels.left < 0 || texels.top < 0 || texels.right > mWidth ||
        texels.bottom > mHeight)
    {
        return false;
    }
    const int left = texels.left / kBlockSide;
    const int top = texels.top / kBlockSide;
    // Corners round outward to whole blocks, so a rectangle touching part of a see-through block
    // answers false; texels 4 to 12 span blocks 0 and 1.
    const int right = (texels.right + kBlockSide - 1) / kBlockSide;
    const int bottom = (texels.bottom + kBlockSide - 1) / kBlockSide;
    return SumAt(right, bottom) + SumAt(left, top) == SumAt(left, bottom) + SumAt(right, top);
}

} // namespace Platform
