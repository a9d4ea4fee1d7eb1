#include "platform/Device/OpaqueBlocks.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using Platform::OpaqueBlocks;
using Platform::PixelRect;

// A picture of 42 x 26 texels (its last blocks cut short), opaque but for the texels listed.
OpaqueBlocks Picture(const std::vector<std::pair<int, int>>& seeThrough)
{
    constexpr int kWidth = 42;
    constexpr int kHeight = 26;
    constexpr int kPitch = 48;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPitch * kHeight), 0xFF102030u);
    for (const auto& [x, y] : seeThrough)
    {
        pixels[static_cast<std::size_t>(y * kPitch + x)] = 0xFE102030u;
    }
    // The padding past each row is never looked at.
    for (int y = 0; y < kHeight; ++y)
    {
        pixels[static_cast<std::size_t>(y * kPitch + kWidth)] = 0u;
    }
    OpaqueBlocks blocks;
    blocks.Build(pixels.data(), kPitch, kWidth, kHeight);
    return blocks;
}

TEST(OpaqueBlocks, ARectangleIsOpaqueOnlyWhenNoBlockItTouchesHoldsASeeThroughTexel)
{
    const OpaqueBlocks opaque = Picture({});
    EXPECT_TRUE(opaque.AllOpaque());
    EXPECT_TRUE(opaque.AllOpaqueIn({0, 0, 42, 26}));

    // One texel in block (2, 1), and one in the cut-short corner block.
    const OpaqueBlocks holed = Picture({{20, 10}, {41, 25}});
    EXPECT_FALSE(holed.AllOpaque());
    struct Case
    {
        PixelRect texels;
        bool opaque;
    };
    const Case cases[] = {
        {{0, 0, 16, 26}, true},    // the block columns left of the texel
        {{0, 0, 17, 26}, false},   // reaching into its block, though not to the texel: blocks decide
        {{24, 0, 40, 24}, true},   // right of it, above the corner
        {{24, 0, 42, 26}, false},  // the corner block
        {{0, 16, 40, 24}, true},   // the rows below its block
        {{20, 10, 21, 11}, false}, // the texel itself
        {{0, 0, 43, 8}, false},    // past the picture's side
        {{-1, 0, 8, 8}, false},    // before it
        {{5, 5, 5, 9}, false},     // empty
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(holed.AllOpaqueIn(test.texels), test.opaque)
            << test.texels.left << "," << test.texels.top << " - " << test.texels.right << ","
            << test.texels.bottom;
    }
}

} // namespace
