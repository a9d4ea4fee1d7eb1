#pragma once

// One pixel's arithmetic in the span loops: texel addressing, point and linear sampling, the vertex
// colour's modulation and the blends. Texel coordinates step in 16.16 fixed point and every channel is
// blended in integers, so the pictures are the same on every machine and build.
//
// Included only through SpanKernelLoops.h: everything here lies in an unnamed namespace, so that each
// file that includes it has its own copy, compiled for its own instruction set.
#include "platform/Raster/SpanKernels.h"

#include <algorithm>
#include <cstdint>

namespace Platform
{

namespace
{

enum class Sampler
{
    None, // no texture: the texel is opaque white
    Point,
    Linear,
};

enum class Blend
{
    Replace, // blending off
    Alpha,
    InverseColour,
    Add,
};

#define WF_ALWAYS_INLINE inline __attribute__((always_inline))

template <TextureAddress Address>
WF_ALWAYS_INLINE int AddressCoordinate(int coordinate, int size, int mask)
{
    if constexpr (Address == TextureAddress::Clamp)
    {
        return coordinate < 0 ? 0 : (coordinate >= size ? size - 1 : coordinate);
    }
    else
    {
        if (mask != 0)
        {
            return coordinate & mask;
        }
        if (static_cast<unsigned>(coordinate) < static_cast<unsigned>(size))
        {
            return coordinate;
        }
        const int wrapped = coordinate % size;
        return wrapped < 0 ? wrapped + size : wrapped;
    }
}

// a x (256 - weight) + b x weight, per channel, for a weight of 0 to 256.
WF_ALWAYS_INLINE std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    const std::uint32_t inverse = 256 - weight;
    const std::uint32_t redBlue =
        (((a & 0x00FF00FFu) * inverse + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen =
        (((a >> 8) & 0x00FF00FFu) * inverse + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

// The four texels one pixel samples linearly (top-left, top-right, bottom-left, bottom-right), each
// addressed by the sampler's rule.
template <TextureAddress Address>
WF_ALWAYS_INLINE void AddressedTexels(const TextureView& texture, std::int64_t s, std::int64_t t,
                                      std::uint32_t texels[4])
{
    // The neighbours are counted before the coordinates narrow to int: a column far out wraps around the
    // int range rather than overflowing it.
    const std::int64_t x0 = s >> 16;
    const std::int64_t y0 = t >> 16;
    const int xa = AddressCoordinate<Address>(static_cast<int>(x0), texture.width, texture.maskX);
    const int xb = AddressCoordinate<Address>(static_cast<int>(x0 + 1), texture.width, texture.maskX);
    const int ya = AddressCoordinate<Address>(static_cast<int>(y0), texture.height, texture.maskY);
    const int yb = AddressCoordinate<Address>(static_cast<int>(y0 + 1), texture.height, texture.maskY);
    const std::uint32_t* rowA = texture.pixels + static_cast<std::ptrdiff_t>(ya) * texture.pitch;
    const std::uint32_t* rowB = texture.pixels + static_cast<std::ptrdiff_t>(yb) * texture.pitch;
    texels[0] = rowA[xa];
    texels[1] = rowA[xb];
    texels[2] = rowB[xa];
    texels[3] = rowB[xb];
}

template <Sampler Kind, TextureAddress Address>
WF_ALWAYS_INLINE std::uint32_t Sample(const TextureView& texture, std::int64_t s, std::int64_t t)
{
    if constexpr (Kind == Sampler::None)
    {
        return 0xFFFFFFFFu;
    }
    else if constexpr (Kind == Sampler::Point)
    {
        const int x = AddressCoordinate<Address>(static_cast<int>(s >> 16), texture.width, texture.maskX);
        const int y = AddressCoordinate<Address>(static_cast<int>(t >> 16), texture.height, texture.maskY);
        return texture.pixels[static_cast<std::ptrdiff_t>(y) * texture.pitch + x];
    }
    else
    {
        std::uint32_t texels[4];
        AddressedTexels<Address>(texture, s, t, texels);
        const std::uint32_t fx = static_cast<std::uint32_t>((s >> 8) & 0xFF);
        const std::uint32_t fy = static_cast<std::uint32_t>((t >> 8) & 0xFF);
        const std::uint32_t top = Lerp(texels[0], texels[1], fx);
        const std::uint32_t bottom = Lerp(texels[2], texels[3], fx);
        return Lerp(top, bottom, fy);
    }
}

WF_ALWAYS_INLINE std::uint32_t Channel(std::uint32_t argb, int shift)
{
    return (argb >> shift) & 0xFFu;
}

// Texel times colour per channel; 255 leaves a channel as it is, 0 clears it.
WF_ALWAYS_INLINE std::uint32_t Modulate(std::uint32_t texel, std::uint32_t colour)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        result |= ((Channel(texel, shift) * (Channel(colour, shift) + 1)) >> 8) << shift;
    }
    return result;
}

inline std::uint32_t SaturatedChannel(std::uint32_t value)
{
    return value > 255 ? 255 : value;
}

template <Blend Mode>
WF_ALWAYS_INLINE std::uint32_t BlendPixel(std::uint32_t source, std::uint32_t destination)
{
    const std::uint32_t alpha = source >> 24;
    const std::uint32_t weight = alpha + (alpha >> 7); // 0 to 256
    if constexpr (Mode == Blend::Replace)
    {
        return source | 0xFF000000u;
    }
    else if constexpr (Mode == Blend::Alpha)
    {
        return Lerp(destination, source, weight) | 0xFF000000u;
    }
    else if constexpr (Mode == Blend::Add)
    {
        std::uint32_t result = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
        {
            const std::uint32_t value =
                Channel(destination, shift) + ((Channel(source, shift) * weight) >> 8);
            result |= SaturatedChannel(value) << shift;
        }
        return result;
    }
    else
    {
        std::uint32_t result = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
        {
            const std::uint32_t sourceChannel = Channel(source, shift);
            const std::uint32_t inverse = 256 - (sourceChannel + (sourceChannel >> 7));
            const std::uint32_t value =
                ((sourceChannel * weight) >> 8) + ((Channel(destination, shift) * inverse) >> 8);
            result |= SaturatedChannel(value) << shift;
        }
        return result;
    }
}

inline std::uint32_t PackChannels(const std::int64_t channel[4])
{
    std::uint32_t result = 0;
    const int shifts[4] = {24, 16, 8, 0};
    for (int i = 0; i < 4; ++i)
    {
        const std::int64_t value = channel[i] >> 16;
        result |= static_cast<std::uint32_t>(value < 0 ? 0 : (value > 255 ? 255 : value)) << shifts[i];
    }
    return result;
}

} // namespace

} // namespace Platform
