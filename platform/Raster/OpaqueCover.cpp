#include "platform/Raster/OpaqueCover.h"

#include "platform/Raster/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{

bool Contains(const PixelRect& outer, const PixelRect& inner)
{
    return !outer.IsEmpty() && outer.left <= inner.left && outer.top <= inner.top &&
           outer.right >= inner.right && outer.bottom >= inner.bottom;
}

bool AllFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

} // namespace

OpaqueCover OpaqueCover::Of(const RasterState& state, const ScreenVertex* vertices, std::size_t vertexCount,
                            const std::uint16_t* indices, std::size_t primitives)
{
    OpaqueCover cover;
    // The rasterizer blends alpha under every destination factor but add and inverse colour.
    const bool blendsAlpha = state.destinationBlend != BlendFactor::One &&
                             state.destinationBlend != BlendFactor::InverseSourceColour;
    if ((state.blendEnabled && !blendsAlpha) || primitives < 2)
    {
        return cover;
    }
    const std::uint16_t* first = indices;
    const std::uint16_t* second = first + 3;
    const bool quad = second[0] == first[2] && second[2] == first[0];
    if (!quad || std::max({first[0], first[1], first[2], second[1]}) >= vertexCount)
    {
        return cover;
    }
    const ScreenVertex& p0 = vertices[first[0]];
    const ScreenVertex& p1 = vertices[first[1]];
    const ScreenVertex& p2 = vertices[first[2]];
    const ScreenVertex& p3 = vertices[second[1]];
    const bool alignedSides = p0.y == p1.y && p2.y == p3.y && p0.x == p3.x && p1.x == p2.x;
    constexpr double kFar = 1.0e9;
    if (!alignedSides ||
        !AllFinite({p0.x, p0.y, p2.x, p2.y, p0.u, p0.v, p1.u, p1.v, p2.u, p2.v, p3.u, p3.v}) ||
        std::fabs(p0.x) > kFar || std::fabs(p0.y) > kFar || std::fabs(p2.x) > kFar || std::fabs(p2.y) > kFar)
    {
        return cover;
    }
    // Its two triangles share the diagonal and cover each pixel whose centre lies inside exactly once.
    const PixelRect covered = {
        static_cast<int>(std::ceil(std::min(p0.x, p2.x))), static_cast<int>(std::ceil(std::min(p0.y, p2.y))),
        static_cast<int>(std::ceil(std::max(p0.x, p2.x))), static_cast<int>(std::ceil(std::max(p0.y, p2.y)))};
    // Blending off and no alpha test: every pixel it covers takes its texel or colour as it is.
    if (!state.blendEnabled && !state.alphaTest)
    {
        cover.mCovered = covered;
        cover.mWhole = covered;
        return cover;
    }
    // Otherwise its source must be opaque: one opaque colour over opaque texels (a render target reads
    // so), which passes any alpha test and blends alpha as a copy. Only a quad that can hold a whole tile
    // is worth looking at the texture's pixels for.
    const std::uint32_t colour = p0.colour;
    const bool oneOpaqueColour =
        colour >= 0xFF000000u && p1.colour == colour && p2.colour == colour && p3.colour == colour;
    const bool bigEnough =
        covered.Width() >= FrameDamage::kTileSide && covered.Height() >= FrameDamage::kTileSide;
    if (!oneOpaqueColour || !bigEnough)
    {
        return cover;
    }
    cover.mCovered = covered;
    if (state.texture == nullptr || state.texture->IsOpaque())
    {
        cover.mWhole = covered;
        return cover;
    }
    // Texels upright with the pixels: u follows the columns alone and v the rows alone.
    const bool uprightTexels =
        p0.u == p3.u && p1.u == p2.u && p0.v == p1.v && p2.v == p3.v && p0.x != p1.x && p0.y != p3.y;
    if (!uprightTexels)
    {
        cover.mCovered = {};
        return cover;
    }
    const auto width = static_cast<double>(state.texture->Width());
    const auto height = static_cast<double>(state.texture->Height());
    cover.mTexture = state.texture;
    cover.mClamps = state.address == TextureAddress::Clamp;
    cover.mSPerPixel = (p1.u - p0.u) * width / (p1.x - p0.x);
    cover.mS0 = p0.u * width - p0.x * cover.mSPerPixel;
    cover.mTPerPixel = (p3.v - p0.v) * height / (p3.y - p0.y);
    cover.mT0 = p0.v * height - p0.y * cover.mTPerPixel;
    return cover;
}

bool OpaqueCover::Hides(const PixelRect& pixels) const
{
    if (Contains(mWhole, pixels))
    {
        return true;
    }
    return mTexture != nullptr && Contains(mCovered, pixels) && mTexture->IsOpaqueIn(TexelsRead(pixels));
}

PixelRect OpaqueCover::TexelsRead(const PixelRect& pixels) const
{
    // Pixel centres lie at whole coordinates; a sample reads texels up to a texel and a half from its
    // coordinate, filtered or not.
    constexpr double kReach = 1.5;
    const double sFirst = mS0 + pixels.left * mSPerPixel;
    const double sLast = mS0 + (pixels.right - 1) * mSPerPixel;
    const double tFirst = mT0 + pixels.top * mTPerPixel;
    const double tLast = mT0 + (pixels.bottom - 1) * mTPerPixel;
    constexpr double kFar = 1.0e6;
    if (!AllFinite({sFirst, sLast, tFirst, tLast}) || std::fabs(sFirst) > kFar || std::fabs(sLast) > kFar ||
        std::fabs(tFirst) > kFar || std::fabs(tLast) > kFar)
    {
        return {};
    }
    PixelRect texels = {static_cast<int>(std::floor(std::min(sFirst, sLast) - kReach)),
                        static_cast<int>(std::floor(std::min(tFirst, tLast) - kReach)),
                        static_cast<int>(std::ceil(std::max(sFirst, sLast) + kReach)),
                        static_cast<int>(std::ceil(std::max(tFirst, tLast) + kReach))};
    if (mClamps)
    {
        // A clamped sampler reads the edge's texels past the edge.
        texels = {std::clamp(texels.left, 0, mTexture->Width() - 1),
                  std::clamp(texels.top, 0, mTexture->Height() - 1),
                  std::clamp(texels.right, 1, mTexture->Width()),
                  std::clamp(texels.bottom, 1, mTexture->Height())};
    }
    return texels;
}

} // namespace Platform
