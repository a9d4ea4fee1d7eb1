#pragma once

// SpanPixel.h's arithmetic on four pixels at a time (SSE2) and on eight (AVX2, where the loops are
// compiled for it): the same integer steps, lane by lane, so that every path gives the same pixels.
//
// Included only through SpanKernelLoops.h, in an unnamed namespace as SpanPixel.h is.
#include "platform/Raster/SpanPixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform
{

namespace
{

#if defined(__SSE2__)
// Four pixels a x (256 - weight) + b x weight per channel, weights 0 to 256 given per pixel in 16-bit lanes
// (pixels 0 and 1 in low, 2 and 3 in high): the same arithmetic as Lerp.
WF_ALWAYS_INLINE __m128i LerpFour(__m128i a, __m128i b, __m128i weightLow, __m128i weightHigh)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    const __m128i low = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(full, weightLow)),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), weightLow)),
        8);
    const __m128i high = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(full, weightHigh)),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), weightHigh)),
        8);
    return _mm_packus_epi16(low, high);
}

// The source alpha of each of four pixels as a blend weight (alpha + alpha / 128), spread over its lanes.
WF_ALWAYS_INLINE __m128i AlphaWeights(__m128i pixels16)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF);
    return _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
}

// BlendPixel for four pixels whose alpha test passes (or changes nothing): alpha, add or replace.
template <Blend Mode>
WF_ALWAYS_INLINE __m128i BlendFour(__m128i source, __m128i destination)
{
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    if constexpr (Mode == Blend::Replace)
    {
        return _mm_or_si128(source, opaque);
    }
    else
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i weightLow = AlphaWeights(_mm_unpacklo_epi8(source, zero));
        const __m128i weightHigh = AlphaWeights(_mm_unpackhi_epi8(source, zero));
        if constexpr (Mode == Blend::Alpha)
        {
            return _mm_or_si128(LerpFour(destination, source, weightLow, weightHigh), opaque);
        }
        else
        {
            const __m128i scaled = _mm_packus_epi16(
                _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), weightLow), 8),
                _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), weightHigh), 8));
            return _mm_or_si128(_mm_adds_epu8(destination, scaled), opaque);
        }
    }
}

// Four pixels blended into dest where the alpha test passes (a reference of 0 passes all); the others keep
// the destination as it is, as BlendPixel's caller does pixel by pixel.
template <Blend Mode>
WF_ALWAYS_INLINE void StoreFour(std::uint32_t* dest, __m128i source, std::uint32_t reference)
{
    if constexpr (Mode == Blend::InverseColour)
    {
        // No four-pixel blend of its own: pixel by pixel.
        alignas(16) std::uint32_t sources[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sources), source);
        for (int k = 0; k < 4; ++k)
        {
            if ((sources[k] >> 24) >= reference)
            {
                dest[k] = BlendPixel<Mode>(sources[k], dest[k]);
            }
        }
    }
    else
    {
        const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
        __m128i blended;
        if (Mode == Blend::Alpha &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, alphaMask), alphaMask)) == 0xFFFF)
        {
            blended = source; // weight 256: every channel is the source's
        }
        else
        {
            blended = BlendFour<Mode>(source, destination);
        }
        if (reference != 0)
        {
            const __m128i passes =
                _mm_cmpgt_epi32(_mm_srli_epi32(source, 24), _mm_set1_epi32(static_cast<int>(reference) - 1));
            if (_mm_movemask_epi8(passes) == 0)
            {
                return;
            }
            blended = _mm_or_si128(_mm_and_si128(passes, blended), _mm_andnot_si128(passes, destination));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), blended);
    }
}

// Each 32-bit lane's low 16 bits repeated over four 16-bit lanes, pixels 0 and 1 (Low) or 2 and 3 (High):
// per-pixel weights laid out as the widened channels of two pixels.
WF_ALWAYS_INLINE __m128i SpreadLow(__m128i weights)
{
    const __m128i doubled = _mm_or_si128(weights, _mm_slli_epi32(weights, 16));
    return _mm_unpacklo_epi32(doubled, doubled);
}

WF_ALWAYS_INLINE __m128i SpreadHigh(__m128i weights)
{
    const __m128i doubled = _mm_or_si128(weights, _mm_slli_epi32(weights, 16));
    return _mm_unpackhi_epi32(doubled, doubled);
}

// Lerp's arithmetic on channels already widened to 16 bits: (a x (256 - weight) + b x weight) >> 8.
WF_ALWAYS_INLINE __m128i LerpWide(__m128i a, __m128i b, __m128i weight)
{
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), weight);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, inverse), _mm_mullo_epi16(b, weight)), 8);
}

// The texels under two pixels p and q, per texel row: p's left, q's left, p's right, q's right.
struct TexelPairs
{
    __m128i top;
    __m128i bottom;
};

// Two pixels' bilinear samples widened to 16 bits per channel: across first, then down, as Sample does.
WF_ALWAYS_INLINE __m128i SampleTwo(const TexelPairs& pairs, __m128i across, __m128i down)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i top =
        LerpWide(_mm_unpacklo_epi8(pairs.top, zero), _mm_unpackhi_epi8(pairs.top, zero), across);
    const __m128i bottom =
        LerpWide(_mm_unpacklo_epi8(pairs.bottom, zero), _mm_unpackhi_epi8(pairs.bottom, zero), across);
    return LerpWide(top, bottom, down);
}

template <TextureAddress Address>
WF_ALWAYS_INLINE TexelPairs AddressedPairs(const TextureView& texture, std::int64_t sp, std::int64_t tp,
                                           std::int64_t sq, std::int64_t tq)
{
    std::uint32_t p[4];
    std::uint32_t q[4];
    AddressedTexels<Address>(texture, sp, tp, p);
    AddressedTexels<Address>(texture, sq, tq, q);
    auto lanes = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        return _mm_set_epi32(static_cast<int>(d), static_cast<int>(c), static_cast<int>(b),
                             static_cast<int>(a));
    };
    return {lanes(p[0], q[0], p[1], q[1]), lanes(p[2], q[2], p[3], q[3])};
}

// The same texels for two pixels whose columns and rows all lie inside the texture: each row's two
// neighbours are one 8-byte load.
WF_ALWAYS_INLINE TexelPairs InsidePairs(const TextureView& texture, std::int64_t sp, std::int64_t tp,
                                        std::int64_t sq, std::int64_t tq)
{
    const std::uint32_t* p = texture.pixels + (tp >> 16) * texture.pitch + (sp >> 16);
    const std::uint32_t* q = texture.pixels + (tq >> 16) * texture.pitch + (sq >> 16);
    auto pair = [](const std::uint32_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); };
    return {_mm_unpacklo_epi32(pair(p), pair(q)),
            _mm_unpacklo_epi32(pair(p + texture.pitch), pair(q + texture.pitch))};
}

// Whether a texel coordinate's column (or row) and the next one lie inside a texture side of this size.
WF_ALWAYS_INLINE bool PairInside(std::int64_t fixed, int size)
{
    const std::int64_t whole = fixed >> 16;
    return whole >= 0 && whole < size - 1;
}

// The per-channel factors of Modulate (channel + 1) for two pixels of one colour.
WF_ALWAYS_INLINE __m128i ModulateFactors(std::uint32_t colour)
{
    auto factor = [colour](int shift) { return static_cast<short>(Channel(colour, shift) + 1); };
    return _mm_set_epi16(factor(24), factor(16), factor(8), factor(0), factor(24), factor(16), factor(8),
                         factor(0));
}

// The low 32 bits of a coordinate at four consecutive pixels: enough for the fractions that weigh texels.
WF_ALWAYS_INLINE __m128i FourPositions(std::int64_t start, std::int64_t step)
{
    return _mm_set_epi32(static_cast<int>(static_cast<std::uint32_t>(start + step * 3)),
                         static_cast<int>(static_cast<std::uint32_t>(start + step * 2)),
                         static_cast<int>(static_cast<std::uint32_t>(start + step)),
                         static_cast<int>(static_cast<std::uint32_t>(start)));
}

WF_ALWAYS_INLINE __m128i Fractions(__m128i positions)
{
    return _mm_and_si128(_mm_srli_epi32(positions, 8), _mm_set1_epi32(0xFF));
}
#endif

#if defined(WF_SPAN_LOOPS_AVX2)
// LerpFour's arithmetic on eight pixels, four in each 128-bit half.
WF_ALWAYS_INLINE __m256i LerpEight(__m256i a, __m256i b, __m256i weightLow, __m256i weightHigh)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i low = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_sub_epi16(full, weightLow)),
                         _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), weightLow)),
        8);
    const __m256i high =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero),
                                                              _mm256_sub_epi16(full, weightHigh)),
                                           _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), weightHigh)),
                          8);
    return _mm256_packus_epi16(low, high);
}

WF_ALWAYS_INLINE __m256i AlphaWeightsEight(__m256i pixels16)
{
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels16, 0xFF), 0xFF);
    return _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7));
}

// BlendFour for eight pixels: alpha or add.
template <Blend Mode>
WF_ALWAYS_INLINE __m256i BlendEight(__m256i source, __m256i destination)
{
    static_assert(Mode == Blend::Alpha || Mode == Blend::Add);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weightLow = AlphaWeightsEight(_mm256_unpacklo_epi8(source, zero));
    const __m256i weightHigh = AlphaWeightsEight(_mm256_unpackhi_epi8(source, zero));
    if constexpr (Mode == Blend::Alpha)
    {
        return _mm256_or_si256(LerpEight(destination, source, weightLow, weightHigh), opaque);
    }
    else
    {
        const __m256i scaled = _mm256_packus_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(source, zero), weightLow), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(source, zero), weightHigh), 8));
        return _mm256_or_si256(_mm256_adds_epu8(destination, scaled), opaque);
    }
}

// StoreFour for eight pixels.
template <Blend Mode>
WF_ALWAYS_INLINE void StoreEight(std::uint32_t* dest, __m256i source, std::uint32_t reference)
{
    if constexpr (Mode == Blend::Alpha || Mode == Blend::Add)
    {
        const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        const __m256i destination = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest));
        __m256i blended;
        if (Mode == Blend::Alpha &&
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(source, alphaMask), alphaMask)) == -1)
        {
            blended = source; // weight 256: every channel is the source's
        }
        else
        {
            blended = BlendEight<Mode>(source, destination);
        }
        if (reference != 0)
        {
            const __m256i passes = _mm256_cmpgt_epi32(_mm256_srli_epi32(source, 24),
                                                      _mm256_set1_epi32(static_cast<int>(reference) - 1));
            if (_mm256_movemask_epi8(passes) == 0)
            {
                return;
            }
            blended =
                _mm256_or_si256(_mm256_and_si256(passes, blended), _mm256_andnot_si256(passes, destination));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), blended);
    }
    else
    {
        StoreFour<Mode>(dest, _mm256_castsi256_si128(source), reference);
        StoreFour<Mode>(dest + 4, _mm256_extracti128_si256(source, 1), reference);
    }
}

WF_ALWAYS_INLINE __m256i EightPositions(std::int64_t start, std::int64_t step)
{
    int positions[8];
    for (int k = 0; k < 8; ++k)
    {
        positions[k] = static_cast<int>(static_cast<std::uint32_t>(start + step * k));
    }
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(positions));
}

// SpreadLow and SpreadHigh in each 128-bit half: pixels 0, 1 and 4, 5 (Low), 2, 3 and 6, 7 (High).
WF_ALWAYS_INLINE __m256i SpreadLowEight(__m256i weights)
{
    const __m256i doubled = _mm256_or_si256(weights, _mm256_slli_epi32(weights, 16));
    return _mm256_unpacklo_epi32(doubled, doubled);
}

WF_ALWAYS_INLINE __m256i SpreadHighEight(__m256i weights)
{
    const __m256i doubled = _mm256_or_si256(weights, _mm256_slli_epi32(weights, 16));
    return _mm256_unpackhi_epi32(doubled, doubled);
}
#endif

} // namespace

} // namespace Platform
