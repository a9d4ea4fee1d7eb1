/*
 * Checks that the AVX2 span loops write exactly the pixels the baseline loops write. Three
 * textures (a 64 x 32 picture, a 50 x 27 picture and a render target) are filled with random
 * texels and crossed with every state from StatesOf and each colour mode. For each combination,
 * ExpectSamePixels asks SpanKernels::SelectWith for both function sets and pairs them slot by slot
 * through KernelsOf. It runs each pair on its span cases into two copies of one start buffer and
 * compares the copies. One generator with a fixed seed feeds all texels and start pixels, so a
 * failure repeats on every run.
 */
#include "platform/Raster/SpanKernels.h"

#include "platform/Device/DeviceTexture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{

using Platform::BlendFactor;
using Platform::DeviceTexture;
using Platform::RasterState;
using Platform::Span;
using Platform::SpanColours;
using Platform::SpanFunction;
using Platform::SpanFunctions;
using Platform::SpanInstructions;
using Platform::SpanKernels;
using Platform::TextureAddress;
using Platform::TextureFilter;
using Platform::TextureUsage;
using Platform::TextureView;
using ::testing::Test;

// Texels in runs of one alpha (0, 255 or any), so that the loops' shortcuts for whole groups of
// transparent or opaque texels are taken as well as the blends.
void FillTexels(DeviceTexture& texture, std::mt19937& random)
{
    // Alpha carries over from texel to texel and row to row, so runs continue across row ends; it
    // starts at 0, so the first run is transparent.
    std::uint32_t alpha = 0;
    for (int y = 0; y < texture.Height(); ++y)
    {
        for (int x = 0; x < texture.Width(); ++x)
        {
            // About one texel in eleven starts a new run.
            if (random() % 11 == 0)
            {
                // 256 lies outside a byte on purpose: it marks a run whose texels each take their
                // own random alpha.
                const std::uint32_t kinds[3] = {0u, 255u, 256u};
                alpha = kinds[random() % 3];
            }
            const std::uint32_t a = alpha == 256u ? random() % 256 : alpha;
            // Alpha goes in the top byte over random low 24 bits; for example, a = 255 gives 0xFF
            // in the top byte whatever the colour bits are.
            texture.Row(y)[x] = (a << 24) | (random() & 0x00FFFFFFu);
        }
    }
}

// Wraps the texture's memory, from the pointer to row 0 with its pitch in pixels, size and wrap
// masks, as the view the kernels read.
TextureView ViewOf(const DeviceTexture& texture)
{
    return {texture.Row(0),   texture.PitchPixels(), texture.Width(),
            texture.Height(), texture.WrapMaskX(),   texture.WrapMaskY()};
}

// One span to draw, with coordinates in 16.16 fixed point: 3 << 16 is texel 3, and a step of 65536
// moves one texel a pixel.
struct SpanCase
{
    const char* name;
    // Texel coordinates of the first pixel; s runs along a row, t across rows.
    std::int64_t s;
    std::int64_t t;
    // Steps added each pixel; for example, 93000 is about 1.42 texels a pixel (scaled down), 8192
    // is an eighth (enlarged eightfold) and a negative ds walks leftwards.
    std::int64_t ds;
    std::int64_t dt;
    // Pixels drawn; the cases run up to 70.
    int count;
};

// Spans of each kernel's kind: along a row one texel a pixel from a texel centre (what the contiguous
// kernels take), along a row at other steps and offsets, and across rows; counts past the loops' widths
// with tails.
const SpanCase kRowSpans[] = {
    {"row on centres", 3 << 16, 5 << 16, 65536, 0, 45},
    {"row a texel a pixel off centre", (3 << 16) + 0x5A00, (5 << 16) + 0x8000, 65536, 0, 43},
    {"row a hair short of a texel", (1 << 16) + 0x1200, 7 << 16, 65535, 0, 52},
    {"row scaled down", 2 << 16, (9 << 16) + 0x3300, 93000, 0, 29},
    {"row scaled up", (10 << 16) + 0x7700, 2 << 16, 41000, 0, 60},
    {"row mirrored", (40 << 16) + 0x2000, 4 << 16, -65536, 0, 37},
    {"row past the edges", -(6 << 16), 30 << 16, 70000, 0, 61},
    {"row enlarged eightfold", (4 << 16) + 0x3100, (6 << 16) + 0x4000, 8192, 0, 70},
    // On the last row, its last pixel reading the row's last texels: a read past them leaves the picture.
    {"row enlarged to the last texels", (44 << 16) + 0x0800, 31 << 16, 30000, 0, 40},
};
// The same and spans across rows, as a turned picture draws.
const SpanCase kAllSpans[] = {
    kRowSpans[0],
    kRowSpans[1],
    kRowSpans[2],
    kRowSpans[3],
    kRowSpans[4],
    kRowSpans[5],
    kRowSpans[6],
    kRowSpans[7],
    kRowSpans[8],
    {"turned", (5 << 16) + 0x1100, (3 << 16) + 0x2200, 60000, 23000, 47},
    {"turned backwards", (50 << 16) + 0x4000, (20 << 16) + 0x0800, -50000, -17000, 33},
};

// Names the failing combination; enums print as their integer values, and the alpha reference
// prints as 0 when the test is off, which matches what MakeSpan is given.
std::string Describe(const RasterState& state, SpanColours colours, const char* kernel, const char* span)
{
    return std::string(kernel) + ", " + span + ": blend " + (state.blendEnabled ? "on" : "off") + " factor " +
           std::to_string(static_cast<int>(state.destinationBlend)) + ", filter " +
           std::to_string(static_cast<int>(state.filter)) + ", address " +
           std::to_string(static_cast<int>(state.address)) + ", alpha reference " +
           std::to_string(state.alphaTest ? state.alphaReference : 0) + ", colours " +
           std::to_string(static_cast<int>(colours));
}

// Fills every Span field but dest, which the caller points at its own buffer for each run.
Span MakeSpan(const SpanCase& spanCase, int reference)
{
    Span span;
    span.count = spanCase.count;
    span.s = spanCase.s;
    span.t = spanCase.t;
    span.ds = spanCase.ds;
    span.dt = spanCase.dt;
    span.colour = 0xC080FF40u;
    // Gradient channels use the same fixed point; with mixed signs some rise and some fall, so
    // over 70 pixels channel 0 drops by 70 * 70000 / 65536, about 75, from 200 to near 125.
    const std::int64_t channels[4] = {200 << 16, 30 << 16, 250 << 16, 90 << 16};
    const std::int64_t steps[4] = {-70000, 90000, -20000, 45000};
    for (int c = 0; c < 4; ++c)
    {
        span.channel[c] = channels[c];
        span.channelStep[c] = steps[c];
    }
    span.alphaReference = static_cast<std::uint8_t>(reference);
    return span;
}

// Every raster state a texture can be drawn with: blends, filters, addressing and alpha references.
std::vector<RasterState> StatesOf(const DeviceTexture& texture)
{
    struct Blend
    {
        bool enabled;
        BlendFactor factor;
    };
    // Four blends times two filters, two addressings and three references make 48 states a
    // texture.
    const Blend blends[] = {{false, BlendFactor::InverseSourceAlpha},
                            {true, BlendFactor::InverseSourceAlpha},
                            {true, BlendFactor::InverseSourceColour},
                            {true, BlendFactor::One}};
    std::vector<RasterState> states;
    for (const Blend& blend : blends)
    {
        for (TextureFilter filter : {TextureFilter::Point, TextureFilter::Linear})
        {
            for (TextureAddress address : {TextureAddress::Wrap, TextureAddress::Clamp})
            {
                for (int reference : {0, 1, 128})
                {
                    RasterState state;
                    state.texture = &texture;
                    state.blendEnabled = blend.enabled;
                    state.destinationBlend = blend.factor;
                    state.filter = filter;
                    state.address = address;
                    // A reference of 0 stands for the alpha test being off; 1 and 128 turn it on.
                    state.alphaTest = reference != 0;
                    state.alphaReference = static_cast<std::uint8_t>(reference);
                    states.push_back(state);
                }
            }
        }
    }
    return states;
}

// One slot of SpanFunctions with both builds of it and the half-open range of span cases it is run
// on.
struct Kernel
{
    const char* name;
    SpanFunction baseline;
    SpanFunction avx2;
    const SpanCase* spansBegin;
    const SpanCase* spansEnd;
};

// Each kernel with the spans it is given: the contiguous ones only spans inside one row on centres.
std::vector<Kernel> KernelsOf(const SpanFunctions& baseline, const SpanFunctions& avx2)
{
    // The row kernels get only kRowSpans, whose dt is 0. The contiguous kernel gets only the first
    // of them, one texel a pixel from a centre. The main and on-texel-centres kernels also get the
    // turned spans.
    const SpanCase* rows = std::begin(kRowSpans);
    return {
        {"main", baseline.main, avx2.main, std::begin(kAllSpans), std::end(kAllSpans)},
        {"on texel centres", baseline.onTexelCentres, avx2.onTexelCentres, std::begin(kAllSpans),
         std::end(kAllSpans)},
        {"row", baseline.row, avx2.row, rows, std::end(kRowSpans)},
        {"row on texel centres", baseline.rowOnTexelCentres, avx2.rowOnTexelCentres, rows,
         std::end(kRowSpans)},
        {"contiguous", baseline.contiguous, avx2.contiguous, rows, rows + 1},
    };
}

// ASSERTs here leave only this helper, which is why the caller checks HasFatalFailure after each
// call.
void ExpectSamePixels(const RasterState& state, SpanColours colours, const std::vector<std::uint32_t>& start)
{
    SpanFunctions baseline;
    SpanFunctions avx2;
    ASSERT_TRUE(SpanKernels::SelectWith(SpanInstructions::Baseline, state, colours, baseline));
    ASSERT_TRUE(SpanKernels::SelectWith(SpanInstructions::Avx2, state, colours, avx2));
    const TextureView texture = ViewOf(*state.texture);
    for (const Kernel& kernel : KernelsOf(baseline, avx2))
    {
        // A state leaves a slot empty in both sets or in neither; an empty slot in one set only is
        // itself a failure.
        ASSERT_EQ(kernel.baseline == nullptr, kernel.avx2 == nullptr) << kernel.name;
        if (kernel.baseline == nullptr)
        {
            continue;
        }
        for (const SpanCase* spanCase = kernel.spansBegin; spanCase != kernel.spansEnd; ++spanCase)
        {
            // Fresh copies for each span, so both builds start from identical pixels and no
            // earlier span leaks into the next.
            std::vector<std::uint32_t> fromBaseline = start;
            std::vector<std::uint32_t> fromAvx2 = start;
            Span span = MakeSpan(*spanCase, state.alphaTest ? state.alphaReference : 0);
            // Writing from element 3 of 80 leaves untouched margins on both sides (70 pixels end
            // at element 72), so a stray write outside the span by one build alone shows up in the
            // comparison.
            span.dest = fromBaseline.data() + 3;
            kernel.baseline(span, texture);
            span.dest = fromAvx2.data() + 3;
            kernel.avx2(span, texture);
            ASSERT_EQ(fromBaseline, fromAvx2) << Describe(state, colours, kernel.name, spanCase->name);
        }
    }
}

// The loops built for AVX2 draw every pixel as the baseline loops do, for every kernel a state can take.
TEST(SpanKernelsTest, EveryInstructionSetDrawsTheSamePixels)
{
    SpanFunctions unused;
    // Probes with a default state: a refusal means the AVX2 loops are not available here.
    if (!SpanKernels::SelectWith(SpanInstructions::Avx2, RasterState{}, SpanColours::White, unused))
    {
        GTEST_SKIP() << "this build or processor has no AVX2 loops";
    }
    // Fixed seed: the same texels and start pixels every run.
    std::mt19937 random(42);
    DeviceTexture picture(64, 32, TextureUsage::Plain); // wraps by masks
    DeviceTexture odd(50, 27, TextureUsage::Plain);     // wraps by division
    DeviceTexture target(64, 32, TextureUsage::RenderTarget);
    std::vector<std::uint32_t> start(80);
    // Opaque destination pixels of random colour, shared by every case.
    for (std::uint32_t& pixel : start)
    {
        pixel = 0xFF000000u | (random() & 0x00FFFFFFu);
    }
    for (DeviceTexture* texture : {&picture, &odd, &target})
    {
        // The generator continues from texture to texture, so the three fillings differ.
        FillTexels(*texture, random);
        for (const RasterState& state : StatesOf(*texture))
        {
            for (SpanColours colours : {SpanColours::White, SpanColours::Constant, SpanColours::Gradient})
            {
                ExpectSamePixels(state, colours, start);
                // Stops at the first mismatch rather than repeating it across the remaining
                // combinations.
                ASSERT_FALSE(Test::HasFatalFailure());
            }
        }
    }
}

} // namespace
