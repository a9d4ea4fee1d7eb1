#pragma once

// The rasterizer's pixel loops. Texel coordinates and colours step along a span in 16.16 fixed point and
// every channel is blended in integers, so the pictures are the same on every machine and build, and
// with any instruction set these loops are compiled for (see SpanKernels.cpp).
//
// Included only through SpanKernelChoice.h: everything here lies in an unnamed namespace, so that each
// file that includes it has its own copy, compiled for its own instruction set.
#include "platform/Raster/SpanPixelGroups.h"

#include <algorithm>
#include <cstdint>

namespace Platform
{

namespace
{

// The general kernel: any sampler, addressing, blend and colours, every texel addressed.
template <Sampler Kind, TextureAddress Address, Blend Mode, SpanColours Colours>
void DrawSpan(const Span& span, const TextureView& texture)
{
    std::uint32_t* dest = span.dest;
    std::int64_t s = span.s;
    std::int64_t t = span.t;
    std::int64_t channel[4] = {span.channel[0], span.channel[1], span.channel[2], span.channel[3]};
    const std::uint32_t reference = span.alphaReference;
    for (int i = 0; i < span.count; ++i)
    {
        std::uint32_t source = Sample<Kind, Address>(texture, s, t);
        if constexpr (Colours == SpanColours::Constant)
        {
            source = Modulate(source, span.colour);
        }
        else if constexpr (Colours == SpanColours::Gradient)
        {
            source = Modulate(source, PackChannels(channel));
            for (int c = 0; c < 4; ++c)
            {
                channel[c] += span.channelStep[c];
            }
        }
        if ((source >> 24) >= reference)
        {
            dest[i] = BlendPixel<Mode>(source, dest[i]);
        }
        if constexpr (Kind != Sampler::None)
        {
            s += span.ds;
            t += span.dt;
        }
    }
}

#if defined(__SSE2__)
// Four consecutive pixels' linear samples times the colour, from the first pixel's coordinates, their
// steps, and the low 32 bits of the four pixels' coordinates (for the weights): the arithmetic of Sample
// and Modulate, across first, then down.
template <TextureAddress Address, SpanColours Colours>
WF_ALWAYS_INLINE __m128i LinearFour(const TextureView& texture, std::int64_t s, std::int64_t t,
                                    std::int64_t ds, std::int64_t dt, __m128i sPositions, __m128i tPositions,
                                    __m128i factors)
{
    const std::int64_t s1 = s + ds;
    const std::int64_t s2 = s1 + ds;
    const std::int64_t s3 = s2 + ds;
    const std::int64_t t1 = t + dt;
    const std::int64_t t2 = t1 + dt;
    const std::int64_t t3 = t2 + dt;
    // Coordinates move in a straight line: the first and last pixels bound the four.
    const bool inside = PairInside(s, texture.width) && PairInside(s3, texture.width) &&
                        PairInside(t, texture.height) && PairInside(t3, texture.height);
    const TexelPairs first =
        inside ? InsidePairs(texture, s, t, s1, t1) : AddressedPairs<Address>(texture, s, t, s1, t1);
    const TexelPairs second =
        inside ? InsidePairs(texture, s2, t2, s3, t3) : AddressedPairs<Address>(texture, s2, t2, s3, t3);
    const __m128i across = Fractions(sPositions);
    const __m128i down = Fractions(tPositions);
    __m128i low = SampleTwo(first, SpreadLow(across), SpreadLow(down));
    __m128i high = SampleTwo(second, SpreadHigh(across), SpreadHigh(down));
    if constexpr (Colours == SpanColours::Constant)
    {
        low = _mm_srli_epi16(_mm_mullo_epi16(low, factors), 8);
        high = _mm_srli_epi16(_mm_mullo_epi16(high, factors), 8);
    }
    return _mm_packus_epi16(low, high);
}

// The general kernel's linear sampling four pixels at a time, for white or one-coloured vertices blended
// alpha or add: the same arithmetic in the same order (across, down, times the colour, the alpha test,
// the blend). The texels are fetched one by one; where the four pixels' texels all lie inside the texture,
// without addressing them.
template <TextureAddress Address, Blend Mode, SpanColours Colours>
void DrawLinearSpanFour(const Span& span, const TextureView& texture)
{
    static_assert(Mode == Blend::Alpha || Mode == Blend::Add);
    static_assert(Colours == SpanColours::White || Colours == SpanColours::Constant);
    std::uint32_t* dest = span.dest;
    std::int64_t s = span.s;
    std::int64_t t = span.t;
    const std::int64_t ds = span.ds;
    const std::int64_t dt = span.dt;
    const __m128i factors = ModulateFactors(span.colour);
    __m128i sPositions = FourPositions(s, ds);
    __m128i tPositions = FourPositions(t, dt);
    const __m128i sAdvance = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(ds * 4)));
    const __m128i tAdvance = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(dt * 4)));
    int i = 0;
    for (; i + 4 <= span.count; i += 4)
    {
        StoreFour<Mode>(dest + i,
                        LinearFour<Address, Colours>(texture, s, t, ds, dt, sPositions, tPositions, factors),
                        span.alphaReference);
        s += ds * 4;
        t += dt * 4;
        sPositions = _mm_add_epi32(sPositions, sAdvance);
        tPositions = _mm_add_epi32(tPositions, tAdvance);
    }
    if (i < span.count)
    {
        // The last one to three pixels, blended in a copy: the pixels past the span are sampled (their
        // texels addressed like any other) but never written.
        const int rest = span.count - i;
        alignas(16) std::uint32_t pixels[4] = {};
        std::copy_n(dest + i, rest, pixels);
        StoreFour<Mode>(pixels,
                        LinearFour<Address, Colours>(texture, s, t, ds, dt, sPositions, tPositions, factors),
                        span.alphaReference);
        std::copy_n(pixels, rest, dest + i);
    }
}
#endif

// Row kernels: spans whose texel row does not change along them (dt is 0, as on every quad whose sides
// run along the axes) and whose vertices are opaque white. The row is addressed once per span; a point
// sampled column only when it falls outside the texture. Linear filtering blends down the two rows
// first, then across (DrawSpan blends across first: the last bit of a channel may differ between the
// two, which is why the choice depends only on the span itself, never on the band drawing it).
constexpr std::int64_t kRowBufferTexels = 8192;

// Texels 0..count-1 of two texture rows blended down by fy into out.
void BlendRowRun(const std::uint32_t* rowA, const std::uint32_t* rowB, std::uint32_t fy, std::int64_t count,
                 std::uint32_t* out)
{
    std::int64_t x = 0;
#if defined(WF_SPAN_LOOPS_AVX2)
    const __m256i weightEight = _mm256_set1_epi16(static_cast<short>(fy));
    for (; x + 8 <= count; x += 8)
    {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowA + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowB + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            fy == 0 ? a : LerpEight(a, b, weightEight, weightEight));
    }
#endif
#if defined(__SSE2__)
    const __m128i weight = _mm_set1_epi16(static_cast<short>(fy));
    for (; x + 4 <= count; x += 4)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowA + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowB + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), fy == 0 ? a : LerpFour(a, b, weight, weight));
    }
#endif
    for (; x < count; ++x)
    {
        out[x] = fy == 0 ? rowA[x] : Lerp(rowA[x], rowB[x], fy);
    }
}

// The texel columns low..high of two texture rows blended down by fy, addressed, into out. Consecutive
// columns read consecutive texels up to the texture's right edge, where a wrapping row starts again
// from its left (a picture repeated across a span); columns clamped to an edge read it one by one.
template <TextureAddress Address>
void BlendRows(const TextureView& texture, const std::uint32_t* rowA, const std::uint32_t* rowB,
               std::uint32_t fy, std::int64_t low, std::int64_t high, std::uint32_t* out)
{
    std::int64_t column = low;
    while (column <= high)
    {
        const int x = AddressCoordinate<Address>(static_cast<int>(column), texture.width, texture.maskX);
        const bool followsOn = Address == TextureAddress::Wrap || (column >= 0 && column < texture.width);
        const std::int64_t run = followsOn ? std::min<std::int64_t>(high - column + 1, texture.width - x) : 1;
        BlendRowRun(rowA + x, rowB + x, fy, run, out + (column - low));
        column += run;
    }
}

// Pixels blended across between neighbouring columns of a texture row (already blended down and
// addressed): columns[x] is column x.
template <Blend Mode>
void DrawBlendedColumns(const Span& span, const std::uint32_t* columns)
{
    std::uint32_t* dest = span.dest;
    std::int64_t s = span.s;
    const std::uint32_t reference = span.alphaReference;
    int i = 0;
#if defined(__SSE2__)
    if (span.ds == 65536)
    {
        // One column per pixel: every pixel weighs its neighbours alike.
        const __m128i weight = _mm_set1_epi16(static_cast<short>((s >> 8) & 0xFF));
        const std::uint32_t* left = columns + (s >> 16);
#if defined(WF_SPAN_LOOPS_AVX2)
        const __m256i weightEight = _mm256_set1_epi16(static_cast<short>((s >> 8) & 0xFF));
        for (; i + 8 <= span.count; i += 8)
        {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(left + i));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(left + i + 1));
            StoreEight<Mode>(dest + i, LerpEight(a, b, weightEight, weightEight), reference);
        }
#endif
        for (; i + 4 <= span.count; i += 4)
        {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left + i + 1));
            StoreFour<Mode>(dest + i, LerpFour(a, b, weight, weight), reference);
        }
        s += span.ds * i;
    }
#if defined(WF_SPAN_LOOPS_AVX2)
    {
        // Eight pixels whose first and last columns lie at most seven apart, as a picture drawn nearly one
        // to one or enlarged has them, read columns among nine consecutive ones: two loads, from which
        // each pixel's pair is picked (seven apart, the loads are the pairs). Only while the ninth column
        // is one the span reads anyway (its last pixel's right neighbour), so nothing is read beyond what
        // the caller provides; the first eight that do not fit go on four at a time.
        const std::int64_t lastRead = ((span.s + span.ds * (span.count - 1)) >> 16) + 1;
        __m256i positions = EightPositions(s, span.ds);
        const __m256i steps = EightPositions(0, span.ds);
        const __m256i advance = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(span.ds * 8)));
        for (; i + 8 <= span.count; i += 8)
        {
            const std::int64_t first = s >> 16;
            const std::int64_t apart = ((s + span.ds * 7) >> 16) - first;
            if (apart < 0 || apart > 7 || first + 8 > lastRead)
            {
                break;
            }
            __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + first));
            __m256i right = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + first + 1));
            if (apart != 7)
            {
                // Each pixel's column counted from the first: its fraction's carry into whole columns.
                const __m256i picks = _mm256_srli_epi32(
                    _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(s & 0xFFFF)), steps), 16);
                left = _mm256_permutevar8x32_epi32(left, picks);
                right = _mm256_permutevar8x32_epi32(right, picks);
            }
            const __m256i weights =
                _mm256_and_si256(_mm256_srli_epi32(positions, 8), _mm256_set1_epi32(0xFF));
            StoreEight<Mode>(dest + i,
                             LerpEight(left, right, SpreadLowEight(weights), SpreadHighEight(weights)),
                             reference);
            s += span.ds * 8;
            positions = _mm256_add_epi32(positions, advance);
        }
    }
#endif
    __m128i positions = FourPositions(s, span.ds);
    const __m128i advance = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(span.ds * 4)));
    for (; i + 4 <= span.count; i += 4)
    {
        const std::int64_t s1 = s + span.ds;
        const std::int64_t s2 = s1 + span.ds;
        const std::int64_t s3 = s2 + span.ds;
        const std::int64_t first = s >> 16;
        const std::int64_t last = s3 >> 16;
        // Coordinates move in a straight line: four pixels whose first and last columns lie three apart
        // read four consecutive columns (about a texel per pixel, as a picture copied one to one nearly
        // is), and their neighbours are two loads; backwards on a mirrored picture.
        __m128i left;
        __m128i right;
        if (last - first == 3)
        {
            left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + first));
            right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + first + 1));
        }
        else if (last - first == -3)
        {
            left = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + last)), 0x1B);
            right = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + last + 1)),
                                      0x1B);
        }
        else
        {
            const std::int64_t x1 = s1 >> 16;
            const std::int64_t x2 = s2 >> 16;
            left = _mm_set_epi32(static_cast<int>(columns[last]), static_cast<int>(columns[x2]),
                                 static_cast<int>(columns[x1]), static_cast<int>(columns[first]));
            right = _mm_set_epi32(static_cast<int>(columns[last + 1]), static_cast<int>(columns[x2 + 1]),
                                  static_cast<int>(columns[x1 + 1]), static_cast<int>(columns[first + 1]));
        }
        const __m128i weights = Fractions(positions);
        StoreFour<Mode>(dest + i, LerpFour(left, right, SpreadLow(weights), SpreadHigh(weights)), reference);
        s = s3 + span.ds;
        positions = _mm_add_epi32(positions, advance);
    }
#endif
    for (; i < span.count; ++i, s += span.ds)
    {
        const std::int64_t x0 = s >> 16;
        const std::uint32_t source =
            Lerp(columns[x0], columns[x0 + 1], static_cast<std::uint32_t>((s >> 8) & 0xFF));
        if ((source >> 24) >= reference)
        {
            dest[i] = BlendPixel<Mode>(source, dest[i]);
        }
    }
}

template <TextureAddress Address, Blend Mode>
void DrawPointRowSpan(const Span& span, const TextureView& texture)
{
    std::uint32_t* dest = span.dest;
    std::int64_t s = span.s;
    const std::uint32_t reference = span.alphaReference;
    const int lastColumn = texture.width - 1;
    const int y = AddressCoordinate<Address>(static_cast<int>(span.t >> 16), texture.height, texture.maskY);
    const std::uint32_t* row = texture.pixels + static_cast<std::ptrdiff_t>(y) * texture.pitch;
    for (int i = 0; i < span.count; ++i, s += span.ds)
    {
        const int column = static_cast<int>(s >> 16);
        const std::uint32_t source =
            row[static_cast<unsigned>(column) <= static_cast<unsigned>(lastColumn)
                    ? column
                    : AddressCoordinate<Address>(column, texture.width, texture.maskX)];
        if ((source >> 24) >= reference)
        {
            dest[i] = BlendPixel<Mode>(source, dest[i]);
        }
    }
}

// Pixels from..to of a row span, as a span of their own.
Span PartOf(const Span& span, int from, int to)
{
    Span part = span;
    part.dest = span.dest + from;
    part.count = to - from;
    part.s = span.s + span.ds * from;
    return part;
}

template <TextureAddress Address, Blend Mode>
void DrawAddressedRowSpan(const Span& span, const TextureView& texture)
{
    const std::int64_t y0 = span.t >> 16;
    const std::uint32_t fy = static_cast<std::uint32_t>((span.t >> 8) & 0xFF);
    const std::uint32_t* rowA = texture.pixels + static_cast<std::ptrdiff_t>(AddressCoordinate<Address>(
                                                     static_cast<int>(y0), texture.height, texture.maskY)) *
                                                     texture.pitch;
    const std::uint32_t* rowB =
        texture.pixels + static_cast<std::ptrdiff_t>(AddressCoordinate<Address>(
                             static_cast<int>(y0 + 1), texture.height, texture.maskY)) *
                             texture.pitch;
    // The texel columns the span reads, blended down the rows once each; every pixel then blends two
    // neighbours across. Columns are addressed while the row is built.
    const std::int64_t lastS = span.s + span.ds * (span.count - 1);
    const std::int64_t low = std::min(span.s, lastS) >> 16;
    const std::int64_t high = (std::max(span.s, lastS) >> 16) + 1;
    if (fy == 0 && low >= 0 && high < texture.width)
    {
        // On a texel row, inside the texture: the blended columns are the row's own texels.
        DrawBlendedColumns<Mode>(span, rowA);
        return;
    }
    thread_local std::uint32_t blended[kRowBufferTexels];
    if (high - low < kRowBufferTexels)
    {
        BlendRows<Address>(texture, rowA, rowB, fy, low, high, blended);
        // The buffer starts at column low: the span's columns are counted from there (a pointer moved
        // before the buffer's start would be undefined).
        Span fromLow = span;
        fromLow.s -= low * 65536;
        DrawBlendedColumns<Mode>(fromLow, blended);
        return;
    }
    std::uint32_t* dest = span.dest;
    std::int64_t s = span.s;
    for (int i = 0; i < span.count; ++i, s += span.ds)
    {
        const std::int64_t x0 = s >> 16;
        const std::uint32_t fx = static_cast<std::uint32_t>((s >> 8) & 0xFF);
        const int xa = AddressCoordinate<Address>(static_cast<int>(x0), texture.width, texture.maskX);
        const int xb = AddressCoordinate<Address>(static_cast<int>(x0 + 1), texture.width, texture.maskX);
        const std::uint32_t left = fy == 0 ? rowA[xa] : Lerp(rowA[xa], rowB[xa], fy);
        const std::uint32_t right = fy == 0 ? rowA[xb] : Lerp(rowA[xb], rowB[xb], fy);
        const std::uint32_t source = Lerp(left, right, fx);
        if ((source >> 24) >= span.alphaReference)
        {
            dest[i] = BlendPixel<Mode>(source, dest[i]);
        }
    }
}

// The first pixel of a span stepping forwards (ds > 0) whose coordinate reaches a fixed-point limit, or
// the span's length if none does.
int FirstPixelReaching(const Span& span, std::int64_t limit)
{
    if (span.s >= limit)
    {
        return 0;
    }
    const std::int64_t pixels = (limit - span.s + span.ds - 1) / span.ds;
    return static_cast<int>(std::min<std::int64_t>(pixels, span.count));
}

template <TextureAddress Address, Blend Mode>
void DrawLinearRowSpan(const Span& span, const TextureView& texture)
{
    const bool onTexelRow = ((span.t >> 8) & 0xFF) == 0;
    if (span.ds > 0 && onTexelRow && span.count >= 8)
    {
        // On a texel row, the pixels whose two columns lie inside the texture read its row as it stands;
        // only those at its edges need their columns addressed.
        const int begin = FirstPixelReaching(span, 0);
        const int end =
            std::max(begin, FirstPixelReaching(span, static_cast<std::int64_t>(texture.width - 1) << 16));
        if (end - begin >= 4 && (begin > 0 || end < span.count))
        {
            if (begin > 0)
            {
                DrawAddressedRowSpan<Address, Mode>(PartOf(span, 0, begin), texture);
            }
            DrawAddressedRowSpan<Address, Mode>(PartOf(span, begin, end), texture);
            if (end < span.count)
            {
                DrawAddressedRowSpan<Address, Mode>(PartOf(span, end, span.count), texture);
            }
            return;
        }
    }
    DrawAddressedRowSpan<Address, Mode>(span, texture);
}

template <Sampler Kind, TextureAddress Address, Blend Mode>
void DrawRowSpan(const Span& span, const TextureView& texture)
{
    if constexpr (Kind == Sampler::Point)
    {
        DrawPointRowSpan<Address, Mode>(span, texture);
    }
    else
    {
        DrawLinearRowSpan<Address, Mode>(span, texture);
    }
}

// Contiguous kernel: one texel per pixel along a texture row that the span never leaves, blended alpha
// or add with an alpha test of at most 1 (which these blends pass through unchanged: a texel of alpha 0
// leaves the pixel as it was), or replacing where every texel passes. Same arithmetic as BlendPixel, four
// pixels at a time where SSE2 is there.

template <Blend Mode>
void DrawContiguousSpan(const std::uint32_t* source, std::uint32_t* dest, int count)
{
    if constexpr (Mode == Blend::Replace)
    {
        // A copy made opaque: a frame drawn into a render target and put on the screen one to one.
        for (int i = 0; i < count; ++i)
        {
            dest[i] = source[i] | 0xFF000000u;
        }
        return;
    }
    int i = 0;
#if defined(WF_SPAN_LOOPS_AVX2)
    if constexpr (Mode == Blend::Alpha || Mode == Blend::Add)
    {
        const __m256i alphaMaskEight = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 8 <= count; i += 8)
        {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
            const __m256i alpha = _mm256_and_si256(s, alphaMaskEight);
            if (_mm256_testz_si256(s, alphaMaskEight))
            {
                continue; // eight texels of alpha 0
            }
            if constexpr (Mode == Blend::Alpha)
            {
                if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMaskEight)) == -1)
                {
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + i), s);
                    continue;
                }
            }
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest + i));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + i), BlendEight<Mode>(s, d));
        }
    }
#endif
#if defined(__SSE2__)
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        // Four texels of alpha 0 change nothing; four opaque ones blended alpha are copied.
        const int transparent =
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), _mm_setzero_si128()));
        if (transparent == 0xFFFF)
        {
            continue;
        }
        if constexpr (Mode == Blend::Alpha)
        {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xFFFF)
            {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), s);
                continue;
            }
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), BlendFour<Mode>(s, d));
    }
#endif
    for (; i < count; ++i)
    {
        dest[i] = BlendPixel<Mode>(source[i], dest[i]);
    }
}

template <Blend Mode>
void DrawContiguousRow(const Span& span, const TextureView& texture)
{
    const int y = static_cast<int>(span.t >> 16);
    DrawContiguousSpan<Mode>(texture.pixels + static_cast<std::ptrdiff_t>(y) * texture.pitch + (span.s >> 16),
                             span.dest, span.count);
}

// The contiguous kernel under one vertex colour: each texel times the colour, then blended. The same
// arithmetic as Modulate and BlendPixel; a texel that the colour leaves at alpha 0 changes nothing.
template <Blend Mode>
void DrawContiguousTintedRow(const Span& span, const TextureView& texture)
{
    const std::uint32_t* source =
        texture.pixels + static_cast<std::ptrdiff_t>(span.t >> 16) * texture.pitch + (span.s >> 16);
    std::uint32_t* dest = span.dest;
    const std::uint32_t colour = span.colour;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    auto factor = [colour](int shift) { return static_cast<short>(Channel(colour, shift) + 1); };
    const __m128i factors = _mm_set_epi16(factor(24), factor(16), factor(8), factor(0), factor(24),
                                          factor(16), factor(8), factor(0));
    for (; i + 4 <= span.count; i += 4)
    {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), factors), 8);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), factors), 8);
        const __m128i tinted = _mm_packus_epi16(low, high);
        const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), BlendFour<Mode>(tinted, destination));
    }
#endif
    for (; i < span.count; ++i)
    {
        dest[i] = BlendPixel<Mode>(Modulate(source[i], colour), dest[i]);
    }
}

// Spans without a texture under one colour (a dimming veil, a filled box): the same source pixel all
// along, blended four pixels at a time where SSE2 is there. The same arithmetic as DrawSpan.
template <Blend Mode, SpanColours Colours>
void DrawSolidSpan(const Span& span, const TextureView& /*texture*/)
{
    const std::uint32_t source =
        Colours == SpanColours::Constant ? Modulate(0xFFFFFFFFu, span.colour) : 0xFFFFFFFFu;
    if ((source >> 24) < span.alphaReference)
    {
        return;
    }
    std::uint32_t* dest = span.dest;
    int i = 0;
#if defined(__SSE2__)
    const __m128i sources = _mm_set1_epi32(static_cast<int>(source));
    for (; i + 4 <= span.count; i += 4)
    {
        const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), BlendFour<Mode>(sources, destination));
    }
#endif
    for (; i < span.count; ++i)
    {
        dest[i] = BlendPixel<Mode>(source, dest[i]);
    }
}

} // namespace

} // namespace Platform
