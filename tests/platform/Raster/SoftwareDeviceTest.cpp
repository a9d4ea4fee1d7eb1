/*
 * Tests for the software rasterising device. They check that sharing the target among worker
 * threads, drawing only where a frame changed, skipping work hidden by opaque covers, and copying
 * frames onto a window's rows all give the same pixels as a plain reference. Most tests build two
 * devices and give them identical call sequences: one keeps the default, the other is switched to
 * drawing whole with SetDrawsChangesOnly(false). The back buffers are then compared pixel for
 * pixel after every frame. DeviceFixture owns a device, its buffers and a pixel projection, and
 * DrawQuads uploads corners made by Quad and issues them as one draw. Each frame follows the order
 * BeginScene, Clear, state changes and draws, EndScene, then ReadBackBuffer or Present.
 */
#include "platform/Raster/SoftwareDevice.h"

#include "platform/Image/PngCodec.h"
#include "platform/Window/HeadlessWindowSystem.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace
{

using Platform::DeviceResult;
using Platform::Matrix4;
using Platform::SoftwareDevice;

// Vertices in target pixels: the projection maps (0, 0)-(w, h) onto the target with y downwards.
Matrix4 PixelProjection(float width, float height)
{
    // The flip by Scaling and the shift by height turn y downwards, and the half-pixel terms move
    // vertices so that quad edges at whole coordinates fall between pixel centres. The
    // ProjectionMaps test checks this: a quad from x 2 to 5 covers exactly columns 2, 3 and 4.
    return Matrix4::Scaling(1.0f, -1.0f, 1.0f) * Matrix4::Translation(-0.5f, height + 0.5f, 0.0f) *
           Matrix4::OrthoOffCenterLH(0.0f, width, 0.0f, height, 0.0f, 1.0f);
}

// Holds one device with a vertex buffer of 400 vertices and an index buffer of 600 indices, which
// is room for 100 quads in a single draw. The constructor binds both buffers and a projection
// matching the target size, so a test only has to open scenes and draw.
struct DeviceFixture
{
    // Member order matters: device is declared before vertices and indices, so it already exists
    // when the initialiser list calls CreateVertexBuffer and CreateIndexBuffer on it.
    explicit DeviceFixture(int threads, int width = 64, int height = 48)
        : device(nullptr, threads, {width, height, true}), vertices(device.CreateVertexBuffer(400)),
          indices(device.CreateIndexBuffer(600))
    {
        std::uint16_t* index = indices->Lock();
        // The index pattern is written once and never changes. Quad q uses vertices 4q to 4q+3 as
        // triangles (4q, 4q+1, 4q+2) and (4q+2, 4q+3, 4q). For example, quad 2 has base 8 and
        // fills index slots 12 to 17 with 8, 9, 10, 10, 11, 8.
        for (std::uint16_t quad = 0; quad < 100; ++quad)
        {
            const std::uint16_t base = static_cast<std::uint16_t>(quad * 4);
            const std::uint16_t pattern[6] = {base,
                                              static_cast<std::uint16_t>(base + 1),
                                              static_cast<std::uint16_t>(base + 2),
                                              static_cast<std::uint16_t>(base + 2),
                                              static_cast<std::uint16_t>(base + 3),
                                              base};
            std::copy(std::begin(pattern), std::end(pattern), index + quad * 6);
        }
        // The buffer is unlocked before it is bound to the device and drawn from.
        indices->Unlock();
        device.SetStreamSource(vertices.get());
        device.SetIndices(indices.get());
        // Without this projection, the pixel coordinates that Quad produces would not land on the
        // target as pixels.
        device.SetProjection(PixelProjection(static_cast<float>(width), static_cast<float>(height)));
    }

    // Quads of the given corners in virtual pixels, all in one draw call.
    void DrawQuads(const std::vector<Platform::Vertex>& corners)
    {
        // Preconditions: corners must be a multiple of four and at most 400 long, because the
        // vertex buffer holds 400 vertices and the index pattern covers 100 quads.
        Platform::Vertex* out = vertices->Lock(true);
        std::copy(corners.begin(), corners.end(), out);
        vertices->Unlock();
        // Each four corners make two triangles, so n corners become n vertices and n/2 primitives.
        // One quad gives 4 and 2, which the RenderTargets test reads back from DrawCalls.
        device.DrawIndexedTriangles(corners.size(), corners.size() / 2);
    }

    SoftwareDevice device;
    std::unique_ptr<Platform::VertexBuffer> vertices;
    std::unique_ptr<Platform::IndexBuffer> indices;
};

// Corners run bottom-left, bottom-right, top-right, top-left in y-down pixels. Their texture
// coordinates (0,1), (1,1), (1,0), (0,0) show a texture upright, and depth is 0.5 throughout. The
// fixture's index pattern splits this order into two triangles sharing the diagonal from the first
// corner to the third.
std::vector<Platform::Vertex> Quad(float x, float y, float w, float h, std::uint32_t colour)
{
    return {{x, y + h, 0.5f, colour, 0, 1},
            {x + w, y + h, 0.5f, colour, 1, 1},
            {x + w, y, 0.5f, colour, 1, 0},
            {x, y, 0.5f, colour, 0, 0}};
}

// One scene is drawn by a one-thread device and by a five-thread device. The two pictures must
// match exactly, so splitting the target into bands among workers must leave no seam or
// difference.
TEST(SoftwareDevice, WorkerBandsDrawTheSamePictureAsOneThread)
{
    std::vector<Platform::Vertex> scene;
    std::uint32_t seed = 7;
    // A linear congruential generator seeded with 7, so the scene is identical on every run. Each
    // call advances the seed and takes bits 16 to 30 modulo range; for example, next(70) yields
    // whole numbers 0 to 69 as floats.
    auto next = [&seed](int range)
    {
        seed = seed * 214013u + 2531011u;
        return static_cast<float>(((seed >> 16) & 0x7FFF) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < 90; ++i)
    {
        // Each colour gets alpha 0x80 ORed in, and its other bits come from one draw of the
        // generator scaled by 0x201.
        const std::uint32_t colour = 0x80000000u | (static_cast<std::uint32_t>(next(0x7FFF)) * 0x201u);
        // The offsets of -6.5 and -6.25 push some quads past the left and top edges and onto
        // fractional positions. The added 0.5 and 1.0 keep every quad at least that wide and tall.
        // Ninety quads make 360 corners, within the fixture's 400.
        const auto quad = Quad(next(70) - 6.5f, next(60) - 6.25f, next(30) + 0.5f, next(30) + 1.0f, colour);
        scene.insert(scene.end(), quad.begin(), quad.end());
    }
    Platform::Image pictures[2];
    const int threads[2] = {1, 5};
    for (int run = 0; run < 2; ++run)
    {
        // Each run gets a fresh fixture, so the thread count is the only difference between the
        // two pictures.
        DeviceFixture fixture(threads[run]);
        fixture.device.BeginScene();
        fixture.device.Clear(0x123456u);
        fixture.DrawQuads(scene);
        fixture.device.EndScene();
        fixture.device.ReadBackBuffer(pictures[run]);
    }
    // The comparison covers every pixel of the two back buffers, alpha included.
    EXPECT_EQ(pictures[0].pixels, pictures[1].pixels);
}

TEST(SoftwareDevice, ProjectionMapsVirtualPixelsOntoTargetPixels)
{
    // An 8 by 4 target is small enough to spell out the coverage as a string.
    DeviceFixture fixture(1, 8, 4);
    fixture.device.BeginScene();
    fixture.device.Clear(0);
    fixture.DrawQuads(Quad(2, 1, 3, 2, 0xFFFFFFFFu));
    fixture.device.EndScene();
    Platform::Image picture;
    fixture.device.ReadBackBuffer(picture);
    std::string covered;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            // Only the colour bits are tested, so whatever alpha the back buffer reads back cannot
            // change the result.
            covered += (picture.At(x, y) & 0xFFFFFF) != 0 ? '#' : '.';
        }
        // A '/' ends each row; rows go top to bottom, so the expected string reads as the picture
        // with row 0 first.
        covered += '/';
    }
    EXPECT_EQ(covered, "......../..###.../..###.../......../");
}

// A lost device drops draws and refuses Reset and render target creation until AllowReset. Reset
// then succeeds with a new size and Present works again.
TEST(SoftwareDevice, LostDeviceDrawsNothingUntilReset)
{
    DeviceFixture fixture(2);
    EXPECT_EQ(fixture.device.TestCooperativeLevel(), DeviceResult::Ok);
    // Present and TestCooperativeLevel both report DeviceLost from here on.
    fixture.device.MakeLost();
    EXPECT_EQ(fixture.device.Present(), DeviceResult::DeviceLost);
    EXPECT_EQ(fixture.device.TestCooperativeLevel(), DeviceResult::DeviceLost);
    // Reset fails while the device is lost and no reset has been allowed.
    EXPECT_FALSE(fixture.device.Reset({64, 48, true}));
    // No render target texture can be made while the device is lost.
    EXPECT_EQ(fixture.device.CreateTexture(16, 16, Platform::TextureUsage::RenderTarget), nullptr);
    fixture.device.BeginScene();
    fixture.DrawQuads(Quad(0, 0, 64, 48, 0xFFFFFFFFu));
    fixture.device.EndScene();
    // The full-screen draw issued while lost must not reach the statistics.
    EXPECT_EQ(fixture.device.Statistics().drawCalls, 0u);

    fixture.device.AllowReset();
    // Once a reset is allowed, the device reports DeviceNotReset instead of DeviceLost until a
    // Reset succeeds.
    EXPECT_EQ(fixture.device.TestCooperativeLevel(), DeviceResult::DeviceNotReset);
    // The reset changes the size to 32 by 16, which BackBufferWidth then reports.
    ASSERT_TRUE(fixture.device.Reset({32, 16, true}));
    EXPECT_EQ(fixture.device.TestCooperativeLevel(), DeviceResult::Ok);
    EXPECT_EQ(fixture.device.BackBufferWidth(), 32);
    EXPECT_EQ(fixture.device.Present(), DeviceResult::Ok);
}

TEST(SoftwareDevice, RenderTargetsReadBackOpaqueAndRecordsDrawCalls)
{
    DeviceFixture fixture(1);
    auto target = fixture.device.CreateTexture(16, 16, Platform::TextureUsage::RenderTarget);
    ASSERT_NE(target, nullptr);
    // A texture made with Plain usage is refused as a render target. The temporary texture is
    // destroyed at the end of this statement.
    EXPECT_FALSE(fixture.device.SetRenderTarget(
        fixture.device.CreateTexture(4, 4, Platform::TextureUsage::Plain).get()));
    ASSERT_TRUE(fixture.device.SetRenderTarget(target.get()));
    // Recording is turned on before the scene, so the single DrawQuads below should be its only
    // record.
    fixture.device.RecordDrawCalls(4);
    fixture.device.BeginScene();
    // The clear has alpha 0 and the quad alpha 0x40, yet both read back with alpha 0xFF. Pixel
    // (10,10) lies outside the 4 by 4 quad and so shows the clear; pixel (1,1) lies inside it.
    fixture.device.Clear(0x00FF0000u);
    fixture.DrawQuads(Quad(0, 0, 4, 4, 0x40FFFFFFu));
    fixture.device.EndScene();
    // The render target is unbound before it is read as a texture.
    fixture.device.SetRenderTarget(nullptr);
    Platform::Image picture;
    Platform::GraphicsDevice::ReadTexture(*target, picture);
    EXPECT_EQ(picture.At(10, 10), 0xFFFF0000u);
    EXPECT_EQ(picture.At(1, 1) >> 24, 0xFFu);
    ASSERT_EQ(fixture.device.DrawCalls().size(), 1u);
    EXPECT_EQ(fixture.device.DrawCalls()[0].primitives, 2u);
    EXPECT_EQ(fixture.device.DrawCalls()[0].vertices, 4u);
}

// The bytes of a PNG file of a picture of one colour.
std::vector<std::uint8_t> PngFileOf(int width, int height, std::uint32_t colour)
{
    Platform::Image image;
    image.width = width;
    image.height = height;
    // Width times height is computed in size_t so the product cannot overflow int.
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
    const std::string path = "device-picture.png";
    EXPECT_TRUE(Platform::PngCodec::Write(image, path));
    std::ifstream file(path, std::ios::binary);
    // The istreambuf_iterator pair reads the whole file byte for byte, with no newline translation
    // because the stream is binary.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    return bytes;
}

TEST(SoftwareDevice, MakesTexturesFromPictureFilesAtTheirOwnSize)
{
    // Odd sizes of 3 by 5 make a row pitch wider than the picture likely, which the padding check
    // below relies on.
    const std::vector<std::uint8_t> bytes = PngFileOf(3, 5, 0x80112233u);
    ASSERT_FALSE(bytes.empty());
    DeviceFixture fixture(1);
    int width = 0;
    int height = 0;
    // The decoded size comes back through width and height, and the texture is made at that size
    // rather than a padded one.
    auto texture = fixture.device.CreateTextureFromFileInMemory(bytes.data(), bytes.size(), width, height);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 5);
    // The last pixel keeps the file's colour exactly, its alpha of 0x80 included.
    EXPECT_EQ(texture->At(2, 4), 0x80112233u);
    // The storage is not cleared before the picture is copied in, but the padding past each row is.
    for (int y = 0; y < 5; ++y)
    {
        // Columns from 3 up to PitchPixels are padding past each row. The loop does nothing if the
        // pitch equals the width.
        for (int x = 3; x < texture->PitchPixels(); ++x)
        {
            EXPECT_EQ(texture->At(x, y), 0u) << x << ", " << y;
        }
    }
    // Only the first 10 bytes are passed, so decoding fails and no texture is made.
    EXPECT_EQ(fixture.device.CreateTextureFromFileInMemory(bytes.data(), 10, width, height), nullptr);
}

TEST(SoftwareDevice, RefusesAPictureWiderThanItsTexturesBeforeDecodingIt)
{
    // One pixel past the device's largest texture side.
    const int wide = SoftwareDevice::kMaxTextureSide + 1;
    const std::vector<std::uint8_t> bytes = PngFileOf(wide, 1, 0xFF405060u);
    ASSERT_FALSE(bytes.empty());
    DeviceFixture fixture(1);
    int width = 0;
    int height = 0;
    EXPECT_EQ(fixture.device.CreateTextureFromFileInMemory(bytes.data(), bytes.size(), width, height),
              nullptr);
    // DecodePicture's third argument is a width limit. The picture of width wide is refused under
    // a limit of wide - 1 and decoded under a limit of wide, with its last pixel intact.
    EXPECT_EQ(Platform::GraphicsDevice::DecodePicture(bytes.data(), bytes.size(), wide - 1), nullptr);
    const auto decoded = Platform::GraphicsDevice::DecodePicture(bytes.data(), bytes.size(), wide);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->At(wide - 1, 0), 0xFF405060u);
}

} // namespace

namespace
{

// What one step of the frame sequence below does to a device: its textures, and which of them it draws.
struct FrameSteps
{
    // Makes a 32 by 32 render target and paints the picture's first generation, so both textures
    // exist before the first frame. mDevice is a reference, so the device must outlive this
    // object.
    explicit FrameSteps(SoftwareDevice& device)
        : mDevice(device), mTarget(device.CreateTexture(32, 32, Platform::TextureUsage::RenderTarget))
    {
        Paint(0);
    }

    // The picture's pixels, different for every generation.
    void Paint(std::uint32_t generation)
    {
        // The picture is made on the first call and again for generation 4. Every other generation
        // repaints the existing texture through a lock.
        if (!mPicture || generation == 4)
        {
            // A texture made anew, perhaps where the last one lay.
            mPicture.reset();
            // The old texture is released before the new one is made, so the new one may take the
            // freed storage. The frames test then compares pixels across a texture that may sit
            // where the last one did.
            mPicture = mDevice.CreateTexture(8, 8, Platform::TextureUsage::Plain);
        }
        Platform::DeviceTexture::LockedRect locked = mPicture->Lock();
        for (int y = 0; y < 8; ++y)
        {
            // locked.pitch is in bytes, so each row's start is computed from the byte pointer
            // before it is viewed as 32-bit texels.
            auto* row = reinterpret_cast<std::uint32_t*>(locked.bits + y * locked.pitch);
            for (int x = 0; x < 8; ++x)
            {
                // Every texel gets alpha 0x80. Adding generation times 70 before the multiply
                // shifts every texel value, so each generation's pixels differ from the last.
                row[x] =
                    0x80000000u | static_cast<std::uint32_t>((x * 31 + y * 17 + generation * 70) * 0x010305);
            }
        }
        mPicture->Unlock();
    }

    SoftwareDevice& mDevice;
    std::unique_ptr<Platform::DeviceTexture> mTarget;
    std::unique_ptr<Platform::DeviceTexture> mPicture;
};

} // namespace

// A frame drawn only where its draws changed gives the same pixels as the frame drawn whole, through
// moves, changed and new textures, a render target drawn anew, and frames that draw over the last one.
TEST(SoftwareDevice, FramesDrawnWhereTheyChangedMatchFramesDrawnWhole)
{
    // Each step lists the sprite's x, the picture generation to paint (0 means leave it), whether
    // the render target is drawn anew and whether the frame is cleared.
    constexpr int kWidth = 100;
    constexpr int kHeight = 70;
    struct Step
    {
        const char* name;
        float spriteX;
        std::uint32_t paint; // the picture's generation
        bool redrawTarget;
        bool clear;
    };
    const Step steps[] = {
        {"first", 10, 0, true, true},
        {"the same again", 10, 0, false, true},
        {"a sprite moved by a fraction", 10.5f, 0, false, true},
        {"the picture painted anew", 10.5f, 1, false, true},
        {"the same again", 10.5f, 1, false, true},
        {"a new picture", 10.5f, 4, false, true},
        {"the render target drawn anew", 10.5f, 4, true, true},
        {"no clear: drawn over the last frame", 40, 4, false, false},
        {"the same again, with a clear", 40, 4, false, true},
        {"the same again", 40, 4, false, true},
    };
    // Both devices use three threads, so the only difference between them is drawing changes only
    // or drawing whole.
    DeviceFixture changesOnly(3, kWidth, kHeight);
    DeviceFixture whole(3, kWidth, kHeight);
    whole.device.SetDrawsChangesOnly(false);
    FrameSteps changesOnlyTextures(changesOnly.device);
    FrameSteps wholeTextures(whole.device);
    for (const Step& step : steps)
    {
        Platform::Image pictures[2];
        int index = 0;
        // The structured binding loops over an initializer list of two pointer pairs, so both
        // devices get exactly the same calls in each step.
        for (auto [fixture, textures] :
             {std::pair{&changesOnly, &changesOnlyTextures}, std::pair{&whole, &wholeTextures}})
        {
            SoftwareDevice& device = fixture->device;
            // A paint of 0 leaves the picture alone; the constructor already painted generation 0.
            if (step.paint != 0)
            {
                textures->Paint(step.paint);
            }
            if (step.redrawTarget)
            {
                device.SetRenderTarget(textures->mTarget.get());
                device.BeginScene();
                // The target's clear and quad colours come from the step. In the first step the
                // clear is 0x102030; in the redraw step it is 0x102034. The quad colour adds 10 in
                // both, because 10.5 truncates to 10.
                device.Clear(0x102030u + step.paint);
                device.SetTexture(nullptr);
                fixture->DrawQuads(
                    Quad(4, 4, 20, 10, 0xC0FF8040u + static_cast<std::uint32_t>(step.spriteX)));
                device.EndScene();
                // The back buffer becomes the target again before the frame proper.
                device.SetRenderTarget(nullptr);
            }
            device.BeginScene();
            // One step skips the clear, so that frame draws over what the last frame left.
            if (step.clear)
            {
                device.Clear(0x405060u);
            }
            device.SetTexture(textures->mTarget.get());
            // The render target is shown at (60,30) at 32 by 32, its own size.
            fixture->DrawQuads(Quad(60, 30, 32, 32, 0xFFFFFFFFu));
            device.SetTexture(textures->mPicture.get());
            // The moving sprite and the still quad share one textured draw, so part of that draw
            // changes between frames and part does not.
            std::vector<Platform::Vertex> sprites = Quad(step.spriteX, 8, 24, 16, 0xFFFFFFFFu);
            const auto still = Quad(70, 2, 20, 20, 0x80FFFFFFu);
            sprites.insert(sprites.end(), still.begin(), still.end());
            fixture->DrawQuads(sprites);
            device.SetTexture(nullptr);
            fixture->DrawQuads(Quad(5, 50, 40, 12, 0x60FFFFFFu));
            device.EndScene();
            device.ReadBackBuffer(pictures[index++]);
        }
        // The ASSERT stops the test at the first step whose pictures differ and names that step.
        ASSERT_EQ(pictures[0].pixels, pictures[1].pixels) << step.name;
    }
}

namespace
{

// How the render target is put on the screen.
enum class Placing
{
    OneToOne,
    // Three times 48 by 40 gives the 144 by 120 placed below.
    Scaled, // three times, so that a texel's neighbours reach across tiles of the screen
    Rotated,
    Repeated, // texture coordinates past the target's edge, wrapped
};

// Corners for showing the 48 by 40 render target on the 200 by 130 back buffer in each placing.
std::vector<Platform::Vertex> PlacedTarget(Placing placing)
{
    switch (placing)
    {
    case Placing::OneToOne:
        return Quad(10, 6, 48, 40, 0xFFFFFFFFu);
    case Placing::Scaled:
        // The y of 2.25 puts the scaled target off the pixel grid as well.
        return Quad(1, 2.25f, 144, 120, 0xFFFFFFFFu);
    case Placing::Rotated:
        // The corners keep Quad's order and texture coordinates, but the quad is tilted, so its
        // edges run diagonally.
        return {{60, 125, 0.5f, 0xFFFFFFFFu, 0, 1},
                {170, 90, 0.5f, 0xFFFFFFFFu, 1, 1},
                {140, 3, 0.5f, 0xFFFFFFFFu, 1, 0},
                {25, 40, 0.5f, 0xFFFFFFFFu, 0, 0}};
    case Placing::Repeated:
    {
        std::vector<Platform::Vertex> corners = Quad(5, 5, 160, 100, 0xFFFFFFFFu);
        for (Platform::Vertex& corner : corners)
        {
            // u runs from -0.25 to 1.75 and v from 0 to 1.5, so under wrap addressing the target
            // repeats across the quad.
            corner.u = corner.u * 2.0f - 0.25f;
            corner.v = corner.v * 1.5f;
        }
        return corners;
    }
    }
    // Reached only by a value outside the listed placings; no corners means nothing is drawn.
    return {};
}

} // namespace

// A render target drawn into the back buffer: the back buffer is redrawn only where the target's own run
// changed it, wherever and however the target lands, and whole when that cannot be known.
TEST(SoftwareDevice, ARenderTargetRedrawnInPlacesIsShownAsIfDrawnWhole)
{
    using Platform::TextureFilter;
    struct Step
    {
        const char* name;
        std::vector<float> squares; // a run into the target before the frame for each, the square there
        Placing placing;
        TextureFilter filter;
    };
    // The target's tiles split at column 32: squares from 32 on change only its right tile.
    const Step steps[] = {
        {"first", {6}, Placing::OneToOne, TextureFilter::Point},
        {"one to one, the square moved", {9}, Placing::OneToOne, TextureFilter::Point},
        {"one to one, the target untouched", {}, Placing::OneToOne, TextureFilter::Point},
        {"one to one, filtered", {12}, Placing::OneToOne, TextureFilter::Linear},
        {"scaled", {15}, Placing::Scaled, TextureFilter::Linear},
        {"scaled, the square in the right tile", {33}, Placing::Scaled, TextureFilter::Linear},
        {"scaled, beside the tiles' border", {32}, Placing::Scaled, TextureFilter::Linear},
        {"scaled, at the edge that wraps", {44}, Placing::Scaled, TextureFilter::Linear},
        {"scaled, back from the edge", {40}, Placing::Scaled, TextureFilter::Linear},
        {"two runs between frames", {18, 40}, Placing::Scaled, TextureFilter::Linear},
        {"scaled, after two runs", {40}, Placing::Scaled, TextureFilter::Point},
        {"rotated", {21}, Placing::Rotated, TextureFilter::Linear},
        {"rotated, the square moved", {24}, Placing::Rotated, TextureFilter::Linear},
        {"rotated, the target untouched", {}, Placing::Rotated, TextureFilter::Linear},
        {"repeated", {27}, Placing::Repeated, TextureFilter::Linear},
        {"repeated, the square at the edge", {44}, Placing::Repeated, TextureFilter::Linear},
    };
    // Two 200 by 130 devices, one drawing changes only and one drawing whole, each with its own 48
    // by 40 render target.
    DeviceFixture changesOnly(3, 200, 130);
    DeviceFixture whole(3, 200, 130);
    whole.device.SetDrawsChangesOnly(false);
    std::unique_ptr<Platform::DeviceTexture> targets[2] = {
        changesOnly.device.CreateTexture(48, 40, Platform::TextureUsage::RenderTarget),
        whole.device.CreateTexture(48, 40, Platform::TextureUsage::RenderTarget)};
    for (const Step& step : steps)
    {
        Platform::Image pictures[2];
        for (int index = 0; index < 2; ++index)
        {
            DeviceFixture& fixture = index == 0 ? changesOnly : whole;
            SoftwareDevice& device = fixture.device;
            // The projection is set per run because the target and the back buffer differ in size;
            // this replaces the fixture's projection.
            device.SetProjection(PixelProjection(48, 40));
            for (const float square : step.squares)
            {
                device.SetRenderTarget(targets[index].get());
                device.BeginScene();
                device.Clear(0x203040u);
                device.SetTexture(nullptr);
                // A 4 by 5 square at the step's x, under a fixed blended quad. A run changes the
                // target only where the square moved; going from 6 to 9, for example, changes
                // columns 6 to 12.
                fixture.DrawQuads(Quad(square, 12, 4, 5, 0xFFF0C020u));
                fixture.DrawQuads(Quad(20, 25, 10, 8, 0x8040A0FFu));
                device.EndScene();
                device.SetRenderTarget(nullptr);
            }
            // The back buffer's own projection is restored before its frame.
            device.SetProjection(PixelProjection(200, 130));
            device.BeginScene();
            device.Clear(0x102010u);
            device.SetFilter(step.filter);
            // Wrap addressing applies to every step. It matters for the repeated placing and at
            // the target's edges under linear filtering: a square at 44 reaches column 47, the
            // target's last column.
            device.SetAddress(Platform::TextureAddress::Wrap);
            device.SetTexture(targets[index].get());
            fixture.DrawQuads(PlacedTarget(step.placing));
            device.SetTexture(nullptr);
            // A blended quad drawn after the target, so the frame does not end with the target's
            // draw.
            fixture.DrawQuads(Quad(170, 100, 15, 10, 0x90FFFFFFu));
            device.EndScene();
            device.ReadBackBuffer(pictures[index]);
        }
        ASSERT_EQ(pictures[0].pixels, pictures[1].pixels) << step.name;
    }
}

// A draw that replaces every pixel of a piece of the frame (blending and the alpha test off) hides the
// draws before it there; one that may leave a pixel as it was hides nothing. The frame's clear colour
// changes each time, so every piece (a row of tiles) is drawn anew.
TEST(SoftwareDevice, OnlyADrawThatReplacesAWholePieceHidesWhatLiesUnderIt)
{
    struct Case
    {
        const char* name;
        float top; // the cover's top edge (half a pixel above on the target, whose centres lie below it)
        bool blend;
        bool alphaTest;
    };
    // With a top of 32 the cover reaches the tiles' border; at 33 it stops half a pixel short;
    // blending or the alpha test each keep the cover from replacing every pixel.
    const Case cases[] = {
        {"covering from the tiles' border", 32, false, false},
        {"half a pixel short of the border", 33, false, false},
        {"blended", 32, true, false},
        {"alpha tested", 32, false, true},
    };
    for (const Case& test : cases)
    {
        // Each case starts with a fresh pair of devices, so no frame from an earlier case carries
        // over.
        DeviceFixture changesOnly(3, 64, 128);
        DeviceFixture whole(3, 64, 128);
        whole.device.SetDrawsChangesOnly(false);
        std::unique_ptr<Platform::DeviceTexture> pictures[2];
        for (int frame = 0; frame < 3; ++frame)
        {
            Platform::Image shown[2];
            for (int index = 0; index < 2; ++index)
            {
                DeviceFixture& fixture = index == 0 ? changesOnly : whole;
                SoftwareDevice& device = fixture.device;
                if (!pictures[index])
                {
                    // Texels with alpha 0 in every other column: the alpha test leaves those pixels alone.
                    pictures[index] = device.CreateTexture(8, 8, Platform::TextureUsage::Plain);
                    Platform::DeviceTexture::LockedRect locked = pictures[index]->Lock();
                    for (int y = 0; y < 8; ++y)
                    {
                        auto* row = reinterpret_cast<std::uint32_t*>(locked.bits + y * locked.pitch);
                        for (int x = 0; x < 8; ++x)
                        {
                            // Even columns get alpha 0xFF and odd columns alpha 0, all with the
                            // same colour bits.
                            row[x] = (x % 2 == 0 ? 0xFF000000u : 0u) | 0x00C08040u;
                        }
                    }
                    pictures[index]->Unlock();
                }
                device.BeginScene();
                // The clear colour steps by 0x203010 each frame, so no piece is unchanged from the
                // frame before.
                device.Clear(0x102030u + static_cast<std::uint32_t>(frame) * 0x203010u);
                device.SetTexture(nullptr);
                // An opaque green quad from row 20 to 70 lies under the cover; where the cover
                // does not hide it, it must still show.
                fixture.DrawQuads(Quad(20, 20, 30, 50, 0xFF40FF40u));
                device.SetAlphaBlendEnabled(test.blend);
                // The alpha test reference is 0x40, between the texture's two alpha values of 0
                // and 0xFF.
                device.SetAlphaTest(test.alphaTest, 0x40);
                device.SetTexture(pictures[index].get());
                // The height of 97 - top keeps the cover's bottom edge at 97 whatever its top is.
                fixture.DrawQuads(Quad(0, test.top, 64, 97 - test.top, 0x80FFFFFFu));
                // Blending and the alpha test are turned back off so the next frame starts from
                // the same state on both devices.
                device.SetAlphaBlendEnabled(false);
                device.SetAlphaTest(false, 0);
                device.EndScene();
                device.ReadBackBuffer(shown[index]);
            }
            ASSERT_EQ(shown[0].pixels, shown[1].pixels) << test.name << ", frame " << frame;
        }
    }
}

// A cover blended alpha hides what lies under it only where its every pixel is surely opaque: one opaque
// colour over an opaque texture (a render target reads so). Frames drawn where they changed and frames
// drawn whole must both show what a run that hides nothing shows; the last frame makes one texel of
// the texture transparent through a lock.
TEST(SoftwareDevice, ABlendedCoverHidesWhatLiesUnderItOnlyWhereItIsSurelyOpaque)
{
    enum class Source
    {
        OpaqueTexture,
        RenderTarget,
        NoTexture,
    };
    struct Case
    {
        const char* name;
        Source source;
        std::uint32_t colour;
        Platform::BlendFactor destination;
        bool alphaTest;
    };
    using Platform::BlendFactor;
    // Each case names a texture source, a tint colour, a destination blend factor and whether the
    // alpha test (reference 0xFF) is on for the full-screen cover.
    const Case cases[] = {
        {"opaque texture, white", Source::OpaqueTexture, 0xFFFFFFFFu, BlendFactor::InverseSourceAlpha, true},
        {"opaque texture, opaque tint", Source::OpaqueTexture, 0xFF80C040u, BlendFactor::InverseSourceAlpha,
         false},
        {"opaque texture, alpha 254", Source::OpaqueTexture, 0xFEFFFFFFu, BlendFactor::InverseSourceAlpha,
         true},
        {"opaque texture, added", Source::OpaqueTexture, 0xFFFFFFFFu, BlendFactor::One, false},
        {"opaque texture, inverse colour", Source::OpaqueTexture, 0xFFFFFFFFu,
         BlendFactor::InverseSourceColour, false},
        {"render target, white", Source::RenderTarget, 0xFFFFFFFFu, BlendFactor::InverseSourceAlpha, true},
        {"render target, half transparent", Source::RenderTarget, 0x80FFFFFFu,
         BlendFactor::InverseSourceAlpha, true},
        {"no texture, opaque colour", Source::NoTexture, 0xFF336699u, BlendFactor::InverseSourceAlpha, true},
        {"no texture, alpha 128", Source::NoTexture, 0x80336699u, BlendFactor::InverseSourceAlpha, false},
    };
    constexpr int kWidth = 96;
    constexpr int kHeight = 96;
    constexpr int kFrames = 3;
    for (const Case& test : cases)
    {
        // Drawn where changed, drawn whole, and drawn whole behind a first quad that covers nothing, which
        // keeps the draw from counting as a cover.
        DeviceFixture fixtures[3] = {DeviceFixture(1, kWidth, kHeight), DeviceFixture(3, kWidth, kHeight),
                                     DeviceFixture(3, kWidth, kHeight)};
        fixtures[1].device.SetDrawsChangesOnly(false);
        fixtures[2].device.SetDrawsChangesOnly(false);
        std::unique_ptr<Platform::DeviceTexture> textures[3];
        for (int frame = 0; frame < kFrames; ++frame)
        {
            Platform::Image shown[3];
            for (int index = 0; index < 3; ++index)
            {
                DeviceFixture& fixture = fixtures[index];
                SoftwareDevice& device = fixture.device;
                // The render target is made once. Its clear has alpha 0 and its quad alpha 0x90,
                // yet the header expects it to read as opaque.
                if (!textures[index] && test.source == Source::RenderTarget)
                {
                    textures[index] = device.CreateTexture(16, 16, Platform::TextureUsage::RenderTarget);
                    device.SetRenderTarget(textures[index].get());
                    device.BeginScene();
                    device.Clear(0x00204060u);
                    fixture.DrawQuads(Quad(2, 3, 9, 7, 0x90FFC080u));
                    device.EndScene();
                    device.SetRenderTarget(nullptr);
                }
                else if (!textures[index] && test.source == Source::OpaqueTexture)
                {
                    textures[index] = device.CreateTexture(16, 16, Platform::TextureUsage::Plain);
                }
                // The opaque texture is written on the first and last frames only. The middle
                // frame shows it unchanged.
                if (test.source == Source::OpaqueTexture && (frame == 0 || frame == kFrames - 1))
                {
                    Platform::DeviceTexture::LockedRect locked = textures[index]->Lock();
                    for (int y = 0; y < 16; ++y)
                    {
                        auto* row = reinterpret_cast<std::uint32_t*>(locked.bits + y * locked.pitch);
                        for (int x = 0; x < 16; ++x)
                        {
                            // On the last frame texel (5,9) loses its alpha, so the texture is no
                            // longer opaque everywhere.
                            const bool holed = frame == kFrames - 1 && x == 5 && y == 9;
                            row[x] =
                                (holed ? 0u : 0xFF000000u) | static_cast<std::uint32_t>(x * 0x0F0400 + y * 9);
                        }
                    }
                    textures[index]->Unlock();
                }
                device.BeginScene();
                device.Clear(0x102030u + static_cast<std::uint32_t>(frame) * 0x203010u);
                device.SetTexture(nullptr);
                device.SetAlphaBlendEnabled(true);
                // The untextured background quad is drawn blended with the alpha test at 1, the
                // same on all three devices.
                device.SetAlphaTest(true, 1);
                device.SetDestinationBlend(BlendFactor::InverseSourceAlpha);
                fixture.DrawQuads(Quad(10, 12, 40, 50, 0xC040FF40u));
                device.SetTexture(textures[index].get());
                device.SetDestinationBlend(test.destination);
                // The case's alpha test and destination blend apply only to the cover draw; both
                // are restored after it.
                device.SetAlphaTest(test.alphaTest, 0xFF);
                std::vector<Platform::Vertex> cover = Quad(0, 0, kWidth, kHeight, test.colour);
                if (index == 2)
                {
                    // A zero-size quad at (1,1) covers no pixel, but it goes first in the same
                    // draw as the cover, which keeps that draw from counting as a cover on device
                    // 2.
                    const std::vector<Platform::Vertex> nothing = Quad(1, 1, 0, 0, test.colour);
                    cover.insert(cover.begin(), nothing.begin(), nothing.end());
                }
                fixture.DrawQuads(cover);
                device.SetTexture(nullptr);
                device.SetDestinationBlend(BlendFactor::InverseSourceAlpha);
                device.SetAlphaTest(true, 1);
                // A half-transparent quad drawn over the cover, so the frame does not end with the
                // cover's draw.
                fixture.DrawQuads(Quad(30, 40, 20, 8, 0x80FF2020u));
                device.EndScene();
                device.ReadBackBuffer(shown[index]);
            }
            // Both the changes-only device and the whole-drawing device must match the device
            // whose cover hides nothing.
            ASSERT_EQ(shown[0].pixels, shown[2].pixels)
                << test.name << ", frame " << frame << ", changes only";
            ASSERT_EQ(shown[1].pixels, shown[2].pixels) << test.name << ", frame " << frame << ", whole";
        }
    }
}

// A run drawn where it changed is shared among the threads only when it has much to draw; either way its
// pixels are those of the frame drawn whole.
TEST(SoftwareDevice, ChangedRunsOfMuchWorkAreSharedAndGiveTheSamePixels)
{
    struct Step
    {
        const char* name;
        std::uint32_t background;
        float spriteX;
        bool shared;
    };
    const Step steps[] = {
        {"first: every layer everywhere", 0x102030u, 100, true},
        {"a sprite moved: little to draw", 0x102030u, 140, false},
        {"the background changed: every layer again", 0x302010u, 140, true},
    };
    // Eight threads draw changes only at 1024 by 768, and a single thread draws the same frames
    // whole.
    DeviceFixture changesOnly(8, 1024, 768);
    DeviceFixture whole(1, 1024, 768);
    whole.device.SetDrawsChangesOnly(false);
    // Running count of steps expected to be shared, compared against the device's cumulative
    // SharedChangedRuns.
    std::uint64_t shared = 0;
    for (const Step& step : steps)
    {
        Platform::Image pictures[2];
        for (int index = 0; index < 2; ++index)
        {
            DeviceFixture& fixture = index == 0 ? changesOnly : whole;
            fixture.device.BeginScene();
            fixture.device.Clear(step.background);
            fixture.device.SetAlphaBlendEnabled(true);
            fixture.device.SetTexture(nullptr);
            std::vector<Platform::Vertex> layers;
            for (std::uint32_t layer = 0; layer < 10; ++layer)
            {
                // Ten full-screen veils of alpha 0x20 with differing colours, so every pixel takes
                // ten blends when the whole frame changes.
                const auto veil = Quad(0, 0, 1024, 768, 0x20000000u | (layer * 0x1F3D5Bu & 0xFFFFFFu));
                layers.insert(layers.end(), veil.begin(), veil.end());
            }
            // Moving the sprite from 100 to 140 changes only the area around its old and new
            // places, which is little work.
            const auto sprite = Quad(step.spriteX, 300, 40, 30, 0xFFFFFFFFu);
            layers.insert(layers.end(), sprite.begin(), sprite.end());
            fixture.DrawQuads(layers);
            fixture.device.EndScene();
            fixture.device.ReadBackBuffer(pictures[index]);
        }
        ASSERT_EQ(pictures[0].pixels, pictures[1].pixels) << step.name;
        shared += step.shared ? 1 : 0;
        // The counter grows only on steps marked shared: it is 1 after the first step, still 1
        // after the sprite moves, and 2 after the background changes.
        EXPECT_EQ(changesOnly.device.SharedChangedRuns(), shared) << step.name;
    }
}

// Opaque covers that between them hide parts of a clear leave those parts uncleared; every other pixel
// must still show the clear through the veil drawn over all. The reference clears the same colour with
// a quad drawn unblended, which is run in full.
TEST(SoftwareDevice, AClearIsSkippedOnlyWhereLaterOpaqueCoversHideIt)
{
    struct Cover
    {
        float x, y, w, h;
    };
    struct Case
    {
        const char* name;
        std::vector<Cover> covers;
    };
    // The last two cases need two covers together: one side block that trims the clear only once
    // the top strip has, and two strips that hide the clear completely.
    const Case cases[] = {
        {"a strip over the top", {{0, 0, 64, 20}}},
        {"a strip under the bottom", {{0, 30, 64, 18}}},
        {"a strip down the right side", {{40, 0, 24, 48}}},
        {"a block that spans neither way", {{10, 10, 20, 20}}},
        {"a side block that trims only once the top strip has", {{0, 16, 30, 32}, {0, 0, 64, 20}}},
        {"covers over everything", {{0, 0, 64, 24}, {0, 24, 64, 24}}},
    };
    // The colour both the real clear and the reference's quad paint.
    constexpr std::uint32_t kClear = 0x903010u;
    for (const Case& test : cases)
    {
        for (int threads : {1, 3})
        {
            Platform::Image pictures[2];
            for (int index = 0; index < 2; ++index)
            {
                // A fresh fixture per index, so both devices draw their first frame.
                DeviceFixture fixture(threads);
                fixture.device.SetDrawsChangesOnly(index == 0);
                fixture.device.BeginScene();
                // The reference clears black, then paints kClear with an opaque quad drawn
                // unblended, which the header says is run in full; the device under test clears
                // with kClear directly.
                fixture.device.Clear(index == 0 ? kClear : 0x000000u);
                fixture.device.SetTexture(nullptr);
                fixture.device.SetAlphaBlendEnabled(false);
                fixture.device.SetAlphaTest(false, 0);
                if (index == 1)
                {
                    fixture.DrawQuads(Quad(0, 0, 64, 48, 0xFF000000u | kClear));
                }
                std::vector<Platform::Vertex> covers;
                for (const Cover& cover : test.covers)
                {
                    // Covers are opaque and drawn with blending and the alpha test off, so each
                    // replaces every pixel it covers.
                    const auto quad = Quad(cover.x, cover.y, cover.w, cover.h, 0xFF2060A0u);
                    covers.insert(covers.end(), quad.begin(), quad.end());
                }
                fixture.DrawQuads(covers);
                fixture.device.SetAlphaBlendEnabled(true);
                fixture.device.SetAlphaTest(true, 1);
                // A veil blended over the whole target, so any pixel where the clear was skipped
                // without being hidden would differ from the reference.
                fixture.DrawQuads(Quad(0, 0, 64, 48, 0x60FFFFFFu));
                fixture.device.EndScene();
                fixture.device.ReadBackBuffer(pictures[index]);
            }
            ASSERT_EQ(pictures[0].pixels, pictures[1].pixels) << test.name << ", " << threads << " threads";
        }
    }
}

// A backdrop opaque only in parts (a see-through window in it, one half-transparent texel) hides what
// moves under its opaque part; where it is see-through, and at its filtered edges, what lies under it
// shows through. Drawn upright at its own size, scaled, mirrored, wrapped or clamped, filtered or not,
// frames drawn where they changed must show what frames drawn whole show.
TEST(SoftwareDevice, APartlyOpaqueBackdropHidesOnlyWhatLiesUnderItsOpaqueTexels)
{
    struct Case
    {
        const char* name;
        // The backdrop texture is 64 by 48, so the "own size" cases draw it one to one.
        float x, y, width, height; // where the backdrop lands
        bool mirrored;
        Platform::TextureAddress address;
        Platform::TextureFilter filter;
    };
    using Platform::TextureAddress;
    using Platform::TextureFilter;
    const Case cases[] = {
        {"own size", 10, 7, 64, 48, false, TextureAddress::Clamp, TextureFilter::Linear},
        {"own size, point", 10, 7, 64, 48, false, TextureAddress::Wrap, TextureFilter::Point},
        {"scaled over all", 0, 0, 128, 96, false, TextureAddress::Clamp, TextureFilter::Linear},
        {"scaled, wrapped", 0, 0, 128, 96, false, TextureAddress::Wrap, TextureFilter::Linear},
        {"mirrored", 5, 3, 100, 80, true, TextureAddress::Clamp, TextureFilter::Linear},
    };
    constexpr int kWidth = 128;
    constexpr int kHeight = 96;
    constexpr int kFrames = 5;
    for (const Case& test : cases)
    {
        // Device 0 draws changes only on one thread; device 1 draws whole on three threads.
        DeviceFixture fixtures[2] = {DeviceFixture(1, kWidth, kHeight), DeviceFixture(3, kWidth, kHeight)};
        fixtures[1].device.SetDrawsChangesOnly(false);
        std::unique_ptr<Platform::DeviceTexture> backdrops[2];
        for (int index = 0; index < 2; ++index)
        {
            backdrops[index] = fixtures[index].device.CreateTexture(64, 48, Platform::TextureUsage::Plain);
            Platform::DeviceTexture::LockedRect locked = backdrops[index]->Lock();
            for (int y = 0; y < 48; ++y)
            {
                auto* row = reinterpret_cast<std::uint32_t*>(locked.bits + y * locked.pitch);
                for (int x = 0; x < 64; ++x)
                {
                    // The see-through window covers texels x 36 to 51 and y 6 to 19 with alpha 0.
                    // Texel (5,40) has alpha 0x80, and every other texel is opaque.
                    const bool window = x >= 36 && x < 52 && y >= 6 && y < 20;
                    const std::uint32_t alpha = window ? 0u : (x == 5 && y == 40 ? 0x80u : 0xFFu);
                    // Colour bits vary with x and y, so filtering at the window's edges mixes
                    // differing texels.
                    row[x] = alpha << 24 | static_cast<std::uint32_t>(x * 0x030201 + y * 0x010305);
                }
            }
            backdrops[index]->Unlock();
        }
        for (int frame = 0; frame < kFrames; ++frame)
        {
            Platform::Image shown[2];
            for (int index = 0; index < 2; ++index)
            {
                DeviceFixture& fixture = fixtures[index];
                SoftwareDevice& device = fixture.device;
                device.BeginScene();
                device.Clear(0x102030u);
                device.SetTexture(nullptr);
                device.SetAlphaBlendEnabled(true);
                device.SetAlphaTest(true, 1);
                device.SetDestinationBlend(Platform::BlendFactor::InverseSourceAlpha);
                // A sky that drifts and changes colour under the whole backdrop, and a bird that crosses it.
                fixture.DrawQuads(Quad(static_cast<float>(-frame * 3), 0, kWidth + 20, kHeight,
                                       0xFF406080u + static_cast<std::uint32_t>(frame) * 0x000810u));
                // The bird moves 23 pixels each frame, to x 0, 23, 46, 69 and 92, crossing both
                // the opaque part of the backdrop and its window.
                fixture.DrawQuads(Quad(static_cast<float>(frame * 23), 20, 12, 9, 0xFFE0E0E0u));
                device.SetTexture(backdrops[index].get());
                device.SetFilter(test.filter);
                device.SetAddress(test.address);
                std::vector<Platform::Vertex> backdrop =
                    Quad(test.x, test.y, test.width, test.height, 0xFFFFFFFFu);
                if (test.mirrored)
                {
                    for (Platform::Vertex& corner : backdrop)
                    {
                        // Flipping u mirrors the backdrop left to right, so its window lands on
                        // the other side.
                        corner.u = 1.0f - corner.u;
                    }
                }
                fixture.DrawQuads(backdrop);
                device.SetTexture(nullptr);
                // A blended quad drawn over the backdrop, so the frame does not end with the
                // backdrop's draw.
                fixture.DrawQuads(Quad(60, 70, 10, 10, 0x80FF2020u));
                device.EndScene();
                device.ReadBackBuffer(shown[index]);
            }
            ASSERT_EQ(shown[0].pixels, shown[1].pixels) << test.name << ", frame " << frame;
        }
    }
}

namespace
{

// A window whose own rows a device copies its frames onto, as SDL's window surface. It says the rows hold
// the last frame copied unless told they were lost (as when SDL makes the surface anew), and then fills
// them with a colour no frame has.
class RowsWindow : public Platform::HeadlessWindowSystem
{
public:
    // The rows start as zeros, and mHoldsFrame starts false, so the first frame is told the rows
    // hold nothing.
    RowsWindow(int width, int height)
        : mWidth(width), mHeight(height), mRows(static_cast<std::size_t>(width * height), 0u)
    {
    }

    // Gives out the rows, their length and whether they still hold the last copied frame, but only
    // for a frame of the window's own size.
    FrameRows RowsForFrame(int width, int height) override
    {
        if (width != mWidth || height != mHeight)
        {
            // A frame of any other size gets empty FrameRows.
            return {};
        }
        return {mRows.data(), mWidth, mHoldsFrame};
    }
    // Marks the rows as holding a frame from then on, until LoseRows.
    void ShowCopiedFrame() override { mHoldsFrame = true; }

    void LoseRows()
    {
        // The fill makes any pixel the device fails to copy show up in the comparison.
        std::fill(mRows.begin(), mRows.end(), 0xFFFF00FFu);
        mHoldsFrame = false;
    }
    const std::vector<std::uint32_t>& Rows() const { return mRows; }

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint32_t> mRows;
    bool mHoldsFrame = false;
};

} // namespace

// Frames copied onto a window's rows that still hold the last frame take only what changed; the window
// must show every frame as drawn, also after its rows were lost, after a frame drawn whole and after a
// reset, on one thread and shared among several.
TEST(SoftwareDevice, AWindowThatKeepsItsRowsShowsEveryFrameAsDrawn)
{
    constexpr int kWidth = 96;
    constexpr int kHeight = 72;
    for (const int threads : {1, 3})
    {
        RowsWindow window(kWidth, kHeight);
        SoftwareDevice device(&window, threads, {kWidth, kHeight, true});
        // Buffers with room for exactly two quads: 8 vertices and 12 indices.
        auto vertices = device.CreateVertexBuffer(8);
        auto indices = device.CreateIndexBuffer(12);
        std::uint16_t* index = indices->Lock();
        // The same two-triangle pattern as DeviceFixture's, for quads 0 and 1.
        const std::uint16_t pattern[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
        std::copy(std::begin(pattern), std::end(pattern), index);
        indices->Unlock();
        device.SetStreamSource(vertices.get());
        device.SetIndices(indices.get());
        device.SetProjection(PixelProjection(kWidth, kHeight));
        for (int frame = 0; frame < 8; ++frame)
        {
            if (frame == 3)
            {
                // From frame 3 the window reports its rows lost and filled, so the next copy must
                // cover the whole frame.
                window.LoseRows();
            }
            if (frame == 5)
            {
                // After the reset the test binds the stream, indices and projection again before
                // drawing.
                ASSERT_TRUE(device.Reset({kWidth, kHeight, true}));
                device.SetStreamSource(vertices.get());
                device.SetIndices(indices.get());
                device.SetProjection(PixelProjection(kWidth, kHeight));
            }
            if (frame == 6 || frame == 7)
            {
                // Frame 6 is drawn whole and frame 7 goes back to changes only, which must still
                // copy correctly after a whole frame.
                device.SetDrawsChangesOnly(frame == 7); // one frame drawn whole
            }
            // A square that walks across the frame over a still one.
            std::vector<Platform::Vertex> corners = Quad(40, 30, 20, 20, 0xFF30A040u);
            const std::vector<Platform::Vertex> walker = Quad(
                static_cast<float>(frame * 9), 10, 12, 12, 0xFFE0C020u + static_cast<std::uint32_t>(frame));
            corners.insert(corners.end(), walker.begin(), walker.end());
            Platform::Vertex* out = vertices->Lock(true);
            std::copy(corners.begin(), corners.end(), out);
            vertices->Unlock();
            device.BeginScene();
            device.Clear(0x102030u);
            device.SetTexture(nullptr);
            // 8 vertices and 4 triangles draw both quads in one call.
            device.DrawIndexedTriangles(8, 4);
            device.EndScene();
            // Present copies the frame onto the window's rows, which must then equal the back
            // buffer read back.
            ASSERT_EQ(device.Present(), DeviceResult::Ok);
            Platform::Image drawn;
            device.ReadBackBuffer(drawn);
            ASSERT_EQ(drawn.pixels, window.Rows()) << threads << " threads, frame " << frame;
        }
    }
}
