/*
 * Checks the render system against the headless graphics device: batching, state changes, input
 * checks, pixel placement, window-to-virtual mapping, lost-device recovery and start-up waits.
 * Most tests use RenderSystemTest, which clears recorded reports before each test. They open a
 * frame and a scene, add QuadBlock data, and read the device's recorded draw calls, statistics or
 * back buffer after EndScene. The mapping tests build their own fixture so they can choose
 * windowed or full-screen mode and the display or window size.
 */
#include "tests/engine/Render/RenderFixture.h"
#include "tests/support/RecordedSleeps.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using Korrin::RenderData;
using Korrin::RenderSystem;
using Korrin::Texture;
using Korrin::TextureManager;
using Platform::DrawRecord;
using TestSupport::QuadBlock;
using TestSupport::RenderFixture;
using TestSupport::ReportRecorder;

namespace
{

class RenderSystemTest : public testing::Test
{
protected:
    void SetUp() override { ReportRecorder::Clear(); }

    RenderFixture mFixture;
    // Bound after mFixture, which is declared first and so is already constructed.
    RenderSystem& mRender = mFixture.Render();
    Platform::GraphicsDevice& mDevice = mFixture.Device();
};

// Collects the primitive count of each recorded call in order, so a whole sequence can be compared
// at once.
std::vector<std::uint32_t> Primitives(const std::vector<DrawRecord>& calls)
{
    std::vector<std::uint32_t> primitives;
    for (const DrawRecord& call : calls)
    {
        primitives.push_back(call.primitives);
    }
    return primitives;
}

} // namespace

TEST_F(RenderSystemTest, AThousandEqualQuadsTakeTwoDrawCalls)
{
    Texture* texture = TextureManager::GetInstance()->CreateRenderTexture("sheet");
    std::vector<std::unique_ptr<QuadBlock>> sprites;
    for (int i = 0; i < 1000; ++i)
    {
        sprites.push_back(
            std::make_unique<QuadBlock>(static_cast<float>(i % 100), 10.0f, 8.0f, 8.0f, texture));
    }
    mDevice.RecordDrawCalls(8);
    mRender.BeginFrame();
    mRender.BeginScene(nullptr);
    for (const auto& sprite : sprites)
    {
        mRender.AddRenderData(&sprite->data);
    }
    mRender.EndScene();
    // A batch flushes when it would reach 4000 vertices: 999 quads, then the last one.
    EXPECT_EQ(Primitives(mDevice.DrawCalls()), (std::vector<std::uint32_t>{999 * 2, 2}));
    // 999 quads at 4 vertices each make 3996 vertices; the 1000th quad would bring the batch to
    // 4000.
    EXPECT_EQ(mDevice.DrawCalls()[0].vertices, 999u * 4);
}

TEST_F(RenderSystemTest, StateChangesFlushAndEqualStatesShareACall)
{
    TextureManager* textures = TextureManager::GetInstance();
    Texture* first = textures->CreateRenderTexture("first");
    Texture* second = textures->CreateRenderTexture("second");
    QuadBlock a(0, 0, 4, 4, first);
    QuadBlock b(8, 0, 4, 4, first);
    QuadBlock c(16, 0, 4, 4, second);
    QuadBlock d(24, 0, 4, 4, second);
    d.data.mBlendMode = RenderData::kBlendAdd;
    QuadBlock e(32, 0, 4, 4, second);
    e.data.mBlendMode = RenderData::kBlendAdd;
    e.data.mFilter = RenderData::kFilterPoint;
    QuadBlock f(40, 0, 4, 4, second);
    f.data.mBlendMode = RenderData::kBlendAdd;
    f.data.mFilter = RenderData::kFilterPoint;
    f.data.mAddressing = RenderData::kAddressClamp;
    mDevice.RecordDrawCalls(16);
    mRender.BeginFrame();
    mRender.BeginScene(nullptr);
    // a and b share a texture and states and merge into one call of 4 triangles. c changes the
    // texture, d the blend, e the filter and f the addressing, and each starts a new call of 2.
    for (QuadBlock* block : {&a, &b, &c, &d, &e, &f})
    {
        mRender.AddRenderData(&block->data);
    }
    mRender.EndScene();
    const auto& calls = mDevice.DrawCalls();
    ASSERT_EQ(Primitives(calls), (std::vector<std::uint32_t>{4, 2, 2, 2, 2}));
    EXPECT_EQ(calls[0].texture, first->GetDeviceTexture());
    EXPECT_EQ(calls[1].texture, second->GetDeviceTexture());
    EXPECT_EQ(calls[2].destinationBlend, Platform::BlendFactor::One);
    EXPECT_EQ(calls[3].filter, Platform::TextureFilter::Point);
    EXPECT_EQ(calls[4].address, Platform::TextureAddress::Clamp);
}

TEST_F(RenderSystemTest, LinesBetweenQuadsFlushAtEverySwitch)
{
    QuadBlock quad(0, 0, 4, 4);
    mDevice.RecordDrawCalls(16);
    mRender.BeginFrame();
    mRender.BeginScene(nullptr);
    mRender.AddRenderData(&quad.data);
    // Each switch between quads and lines starts a new call. The two adjacent lines share one call
    // of 2 line primitives.
    mRender.DrawLine(0, 0, 10, 10, 0xFFFFFFFFu);
    mRender.DrawLine(0, 5, 10, 5, 0xFFFFFFFFu);
    mRender.AddRenderData(&quad.data);
    mRender.DrawLine(0, 0, 10, 10, 0xFFFFFFFFu);
    mRender.EndScene();
    const auto& calls = mDevice.DrawCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, DrawRecord::Kind::Triangles);
    EXPECT_EQ(calls[1].kind, DrawRecord::Kind::Lines);
    EXPECT_EQ(calls[1].primitives, 2u);
    EXPECT_EQ(calls[2].kind, DrawRecord::Kind::Triangles);
    EXPECT_EQ(calls[3].kind, DrawRecord::Kind::Lines);
}

TEST_F(RenderSystemTest, ABlockWithNoSceneOpenChangesStatesOnly)
{
    Texture* texture = TextureManager::GetInstance()->CreateRenderTexture("outside");
    QuadBlock quad(0, 0, 4, 4, texture);
    quad.data.mBlendMode = RenderData::kBlendInverseColour;
    // With no scene open the block still sets the device's texture and blend, one change each, but
    // draws nothing.
    const auto before = mDevice.Statistics();
    mRender.AddRenderData(&quad.data);
    EXPECT_EQ(mDevice.Statistics().textureChanges, before.textureChanges + 1);
    EXPECT_EQ(mDevice.Statistics().blendChanges, before.blendChanges + 1);
    // Open a scene: the states are remembered, so the same block changes nothing more.
    mRender.BeginFrame();
    mRender.BeginScene(nullptr);
    mRender.AddRenderData(&quad.data);
    mRender.EndScene();
    EXPECT_EQ(mDevice.Statistics().textureChanges, before.textureChanges + 1);
    EXPECT_EQ(mDevice.Statistics().blendChanges, before.blendChanges + 1);
    EXPECT_EQ(mDevice.Statistics().drawCalls, before.drawCalls + 1);
}

TEST_F(RenderSystemTest, RefusesBlocksThatWouldOverrunTheBufferOrBreakTheQuads)
{
    std::vector<Korrin::Vertex> many(4001);
    RenderData tooMany;
    tooMany.mVertexData = many.data();
    tooMany.mVertexCount = 4001;
    tooMany.mPrimitive = RenderData::kLines;
    RenderData sixCorners;
    sixCorners.mVertexData = many.data();
    sixCorners.mVertexCount = 6;
    mRender.BeginFrame();
    mRender.BeginScene(nullptr);
    // 4001 vertices exceed the 4000 the batch holds. The block is reported and, like the next two,
    // adds no draw call.
    mRender.AddRenderData(&tooMany);
    EXPECT_EQ(ReportRecorder::LastDescription(), "RenderSystem::AddRenderData (mVertexCount>4000)");
    mRender.AddRenderData(&sixCorners);
    EXPECT_EQ(ReportRecorder::LastDescription(), "RenderSystem::AddRenderData (quad mVertexCount!=4)");
    mRender.AddRenderData(nullptr);
    mRender.EndScene();
    EXPECT_EQ(mDevice.Statistics().drawCalls, 0u);
}

TEST_F(RenderSystemTest, ClearColourStartsAsTheEngineBlue)
{
    // The clear colour carries alpha 0, yet the cleared back buffer pixel reads back with full
    // alpha.
    EXPECT_EQ(mRender.GetClearColour().ToARGB(), 0x00004D99u);
    mRender.BeginFrame();
    mRender.BeginScene(nullptr);
    mRender.EndScene();
    EXPECT_EQ(mFixture.BackBuffer().At(500, 300), 0xFF004D99u);
}

TEST_F(RenderSystemTest, DrawsASpriteOnExactPixelsAtWholeAndHalfCoordinates)
{
    struct Case
    {
        float x, y;
        int firstColumn, firstRow;
    };
    // Pixel centres lie at whole coordinates after the half-pixel shift: a corner at a whole or a half
    // coordinate covers from that pixel on; a quarter past the half moves it one on.
    for (const Case& testCase :
         {Case{10.0f, 20.0f, 10, 20}, Case{10.5f, 20.5f, 10, 20}, Case{10.75f, 20.75f, 11, 21}})
    {
        // With a black clear, only pixels covered by the quad, untextured and white by default,
        // read as white.
        mRender.SetClearColour({0, 0, 0, 0});
        QuadBlock quad(testCase.x, testCase.y, 3.0f, 2.0f);
        mRender.BeginFrame();
        mRender.BeginScene(nullptr);
        mRender.AddRenderData(&quad.data);
        mRender.EndScene();
        const Platform::Image picture = mFixture.BackBuffer();
        int covered = 0;
        // Within a 15 x 15 window around the quad, exactly the 3 x 2 block at the expected corner
        // must be white.
        for (int y = 15; y < 30; ++y)
        {
            for (int x = 5; x < 20; ++x)
            {
                const bool inside = x >= testCase.firstColumn && x < testCase.firstColumn + 3 &&
                                    y >= testCase.firstRow && y < testCase.firstRow + 2;
                EXPECT_EQ(picture.At(x, y) == 0xFFFFFFFFu, inside) << testCase.x << " " << x << "," << y;
                covered += inside ? 1 : 0;
            }
        }
        EXPECT_EQ(covered, 6);
    }
}

TEST(RenderSystemMapping, FullScreenOnAWideDisplayHasSideBars)
{
    Platform::DisplayMetrics wide = Platform::HeadlessWindowSystem::DefaultMetrics();
    RenderFixture fixture(false, wide);
    RenderSystem& render = fixture.Render();
    EXPECT_EQ(render.GetScreenWidth(), 1920u);
    EXPECT_EQ(render.GetScreenHeight(), 1080u);
    // 1024 x 768 scaled by 1080 / 768 = 1.40625 is 1440 wide, which leaves (1920 - 1440) / 2 = 240
    // on each side.
    EXPECT_FLOAT_EQ(render.GetBorderX(), 240.0f);
    EXPECT_FLOAT_EQ(render.GetBorderY(), 0.0f);
    EXPECT_EQ(fixture.Device().BackBufferWidth(), 1920);
    // 240 + 720 is the middle of the 1440-wide picture, so it maps to the virtual centre (512,
    // 384). The returned pointer is the system's stored cursor.
    const Korrin::Vector2* mapped = render.WindowToVirtual({240.0f + 720.0f, 540.0f});
    EXPECT_FLOAT_EQ(mapped->x, 512.0f);
    EXPECT_FLOAT_EQ(mapped->y, 384.0f);
    EXPECT_EQ(mapped, &render.GetVirtualCursor());
}

TEST(RenderSystemMapping, WindowPointsScaleWithTheClientArea)
{
    RenderFixture fixture(true);
    Platform::WindowSystem& windows = fixture.Services().Window();
    const std::uint32_t style = Platform::WindowStyle::Overlapped;
    const Platform::DisplayMetrics metrics = windows.Metrics();
    windows.CreateAppWindow(
        "Test", style, Platform::WindowSystem::OuterRectForClient(metrics, 1024, 768, style),
        [&windows](Platform::WindowHandle w, std::uint32_t m, std::uintptr_t f, std::intptr_t s)
        { return windows.DefaultProcedure(w, m, f, s); });
    // With the client area at 1024 x 768, window points map one to one.
    EXPECT_EQ(*fixture.Render().WindowToVirtual({100.0f, 700.0f}), (Korrin::Vector2{100.0f, 700.0f}));
    windows.PlaceWindow(windows.MainWindow(),
                        Platform::WindowSystem::OuterRectForClient(metrics, 512, 384, style), false);
    // At 512 x 384, once FollowWindowSize runs, each window coordinate doubles: (100, 300) gives
    // (200, 600).
    fixture.Render().FollowWindowSize();
    EXPECT_EQ(*fixture.Render().WindowToVirtual({100.0f, 300.0f}), (Korrin::Vector2{200.0f, 600.0f}));
}

// The window manager gives the window another size than asked (a full screen it does not grant, a tiling
// layout): the frame is laid out for the size the window has, letterboxed to keep its shape, the back
// buffer follows (never below the virtual screen) and window points map through the same letterbox.
TEST(RenderSystemMapping, TheLayoutFollowsTheSizeTheWindowReallyHas)
{
    struct Case
    {
        const char* what;
        bool windowed;
        int width;
        int height;
        float borderX;
        float borderY;
        int backWidth;
        int backHeight;
    };
    // Wide 1280 x 800 scales by 800 / 768, so the picture is 3200 / 3 wide and the bars are (1280
    // - 3200 / 3) / 2 = 320 / 3. Tall 800 x 900 scales by 800 / 1024, so the picture is 600 high
    // and the bars are (900 - 600) / 2 = 150. The back buffer is at least 1024 x 768 each way, so
    // 800 wide becomes 1024 and 512 x 384 becomes 1024 x 768.
    const Case cases[] = {
        {"a full screen left at the window's size", false, 1024, 768, 0.0f, 0.0f, 1024, 768},
        {"a full screen granted", false, 1920, 1080, 240.0f, 0.0f, 1920, 1080},
        {"a window tiled wide", true, 1280, 800, 320.0f / 3.0f, 0.0f, 1280, 800},
        {"a window tiled tall", true, 800, 900, 0.0f, 150.0f, 1024, 900},
        {"a window tiled small", true, 512, 384, 0.0f, 0.0f, 1024, 768},
    };
    for (const Case& test : cases)
    {
        RenderFixture fixture(test.windowed);
        Platform::WindowSystem& windows = fixture.Services().Window();
        windows.CreateAppWindow(
            "Test", test.windowed ? Platform::WindowStyle::Overlapped : Platform::WindowStyle::FullScreen,
            {0, 0, 1024, 768},
            [&windows](Platform::WindowHandle w, std::uint32_t m, std::uintptr_t f, std::intptr_t s)
            { return windows.DefaultProcedure(w, m, f, s); });
        // A tall layout first, so that a wide one must clear its bars.
        windows.ClientSizeChanged(700, 1000);
        fixture.Render().FollowWindowSize();
        windows.ClientSizeChanged(test.width, test.height);
        // The window is told of its new size by the last message waiting.
        Platform::Message message;
        Platform::Message last;
        while (windows.PeekMessage(message))
        {
            last = message;
        }
        EXPECT_EQ(last.code, Platform::MessageCode::Size) << test.what;
        // The size message packs the width into the low 16 bits and the height above them.
        EXPECT_EQ(last.second, test.width | test.height << 16) << test.what;
        fixture.Render().FollowWindowSize();
        const Korrin::RenderSystem& render = fixture.Render();
        EXPECT_EQ(render.GetScreenWidth(), static_cast<std::uint32_t>(test.width)) << test.what;
        EXPECT_EQ(render.GetScreenHeight(), static_cast<std::uint32_t>(test.height)) << test.what;
        EXPECT_NEAR(render.GetBorderX(), test.borderX, 1e-3f) << test.what;
        EXPECT_NEAR(render.GetBorderY(), test.borderY, 1e-3f) << test.what;
        EXPECT_EQ(fixture.Device().BackBufferWidth(), test.backWidth) << test.what;
        EXPECT_EQ(fixture.Device().BackBufferHeight(), test.backHeight) << test.what;
        // The frame's far corner lies at the far corner of the window inside the bars.
        const Korrin::Vector2* corner = fixture.Render().WindowToVirtual(
            {static_cast<float>(test.width) - test.borderX, static_cast<float>(test.height) - test.borderY});
        EXPECT_NEAR(corner->x, 1024.0f, 1e-2f) << test.what;
        EXPECT_NEAR(corner->y, 768.0f, 1e-2f) << test.what;
    }
}

TEST_F(RenderSystemTest, LostDeviceFramesDrawNothingAndRenderTexturesComeBackEmpty)
{
    Texture* target = TextureManager::GetInstance()->CreateRenderTexture("frame");
    // Red with alpha 0 clears the render texture, and it reads back as opaque red.
    mRender.SetClearColour({1.0f, 0.0f, 0.0f, 0.0f});
    mRender.BeginFrame();
    mRender.BeginScene(target);
    mRender.EndScene();
    Platform::Image picture;
    Platform::GraphicsDevice::ReadTexture(*target->GetDeviceTexture(), picture);
    ASSERT_EQ(picture.At(5, 5), 0xFFFF0000u);

    mDevice.MakeLost();
    ASSERT_EQ(mDevice.Present(), Platform::DeviceResult::DeviceLost);
    // The system is told of the loss that Present reported. From here, frames must neither draw
    // nor clear.
    mRender.SetDeviceLost(true);
    const auto before = mDevice.Statistics();
    QuadBlock quad(0, 0, 100, 100);
    // Three frames, each drawing into the render texture and then the back buffer.
    for (int frame = 0; frame < 3; ++frame)
    {
        mRender.BeginFrame();
        mRender.BeginScene(target);
        mRender.AddRenderData(&quad.data);
        mRender.EndScene();
        mRender.BeginScene(nullptr);
        mRender.EndScene();
    }
    EXPECT_EQ(mDevice.Statistics().drawCalls, before.drawCalls);
    EXPECT_EQ(mDevice.Statistics().clears, before.clears);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());

    mDevice.AllowReset();
    mRender.BeginFrame(); // resets
    EXPECT_TRUE(mRender.IsDeviceLost());
    mRender.BeginFrame(); // works again
    EXPECT_FALSE(mRender.IsDeviceLost());
    // The render texture is made anew at the virtual width and holds black, not the red it was
    // cleared to before the loss.
    ASSERT_NE(target->GetDeviceTexture(), nullptr);
    EXPECT_EQ(target->GetWidth(), 1024.0f);
    Platform::GraphicsDevice::ReadTexture(*target->GetDeviceTexture(), picture);
    EXPECT_EQ(picture.At(5, 5), 0xFF000000u);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(RenderSystemTest, ARenderTextureGivenBackLeavesTheResetList)
{
    TextureManager* textures = TextureManager::GetInstance();
    Texture* kept = textures->CreateRenderTexture("kept");
    Texture* dropped = textures->CreateRenderTexture("dropped");
    ASSERT_EQ(textures->GetRenderTextures().size(), 2u);
    // Unloading takes dropped off the render texture list, leaving only kept.
    textures->UnloadTexture(dropped);
    EXPECT_EQ(textures->GetRenderTextures(), (std::vector<Texture*>{kept}));
    // A reset touches only the live one (a freed one would trip the address checks).
    mRender.Reset(true);
    EXPECT_NE(kept->GetDeviceTexture(), nullptr);
}

TEST_F(RenderSystemTest, ANewFrameKeepsTheDeviceFilterThatTheBatchRemembers)
{
    // The frame's render states would otherwise put the device back to linear while the batch still
    // believes it is point, and the next point-filtered block would be drawn smoothed.
    QuadBlock sharp(0, 0, 4, 4);
    // After this frame the batch remembers the point filter.
    sharp.data.mFilter = RenderData::kFilterPoint;
    mRender.BeginFrame();
    mRender.BeginScene(nullptr);
    mRender.AddRenderData(&sharp.data);
    mRender.EndScene();
    mDevice.RecordDrawCalls(4);
    mRender.BeginFrame();
    mRender.BeginScene(nullptr);
    mRender.AddRenderData(&sharp.data);
    mRender.EndScene();
    ASSERT_EQ(mDevice.DrawCalls().size(), 1u);
    // The second frame's block needs no filter change, so its call must find the device still set
    // to point.
    EXPECT_EQ(mDevice.DrawCalls()[0].filter, Platform::TextureFilter::Point);
}

// Its start reads the processor's clock (10 ms, then 100 ms), and every reset of the device lets the
// display settle for 100 ms before the render textures come back, the first one at the start too.
TEST(RenderSystemSleeps, TheStartAndEveryResetWaitForTheDisplay)
{
    // Collects the sleep durations asked for while it exists; constructing the fixture produces
    // the first three.
    TestSupport::RecordedSleeps sleeps;
    RenderFixture fixture;
    EXPECT_EQ(sleeps.Sleeps(), (std::vector<std::uint32_t>{10, 100, 100}));
    sleeps.Clear();
    fixture.Render().Reset(true);
    EXPECT_EQ(sleeps.Sleeps(), (std::vector<std::uint32_t>{100}));
}
