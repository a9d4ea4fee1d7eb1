/*
 * Builds a 64 by 32 picture in a temporary media folder, its left half the red shape and its right
 * half the blue, then writes a leaf script over it and loads it into one MenuLeaves. Load lets
 * each test supply its own keys inside the Branch table. The tests read the parsed leaves and
 * speeds, drive Update frame by frame, set a colour factor, draw leaves and a butterfly into the
 * fixture's back buffer, and check the log. The constructor clears the ReportRecorder so that a
 * test's check for no message boxes sees only its own reports.
 */
#include "game/Menu/MenuLeaves.h"

#include "engine/File/FileSysManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/RandomGenerator.h"
#include "game/Menu/Butterfly.h"
#include "game/Menu/ButterflyList.h"
#include "platform/Image/PngCodec.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/ReportRecorder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Leaf scripts written by the test over a picture of two shapes: a red one and a blue one.
class MenuLeavesTest : public testing::Test
{
protected:
    MenuLeavesTest()
    {
        TestSupport::ReportRecorder::Clear();
        mFiles.AddDirectory("media");
        mFolder.Write("media/.keep", "");
        Platform::Image picture;
        picture.width = 64;
        picture.height = 32;
        picture.pixels.assign(64 * 32, 0u);
        for (int y = 0; y < 32; ++y)
        {
            for (int x = 0; x < 64; ++x)
            {
                // Columns 0 to 31 take the first value and 32 to 63 the second, so the script's
                // shapes {0, 0, 32, 32} and {32, 0, 64, 32} are each one solid colour.
                picture.pixels[static_cast<std::size_t>(y * 64 + x)] = x < 32 ? 0xFFFF0000u : 0xFF0000FFu;
            }
        }
        Platform::PngCodec::Write(picture, mFolder.Path() + "/media/leaf.png");
    }

    // The third SrcRectList entry holds only two numbers and is expected to be skipped. Calling
    // Load again rewrites the file and reloads the same MenuLeaves.
    void Load(const std::string& keys)
    {
        mFolder.Write("media/leaves.lua",
                      "Branch = { Image = 'leaf.png', SrcRect = {0, 0, 32, 32},\n"
                      "  SrcRectList = { {0, 0, 32, 32, 0, 0}, {32, 0, 64, 32, 0, 0}, {1, 2} },\n" +
                          keys + " }\n");
        mLeaves.Load("Branch", "leaves.lua");
    }

    // Members are built in declaration order, so mFolder must stay above mFiles, which takes its
    // path.
    TestSupport::RenderFixture mRender;
    TestSupport::TempFolder mFolder{"leaves"};
    Korrin::FileSysManager mFiles{mFolder.Path()};
    Korrin::SpriteManager mSprites;
    MenuLeaves mLeaves;
};

} // namespace

TEST_F(MenuLeavesTest, LoadingTakesWellFormedEntriesAndTheDefaultSpeed)
{
    // Each leaf entry reads as x, y, angle, scale, shape, then red, green, blue and alpha. In the
    // third entry, 1.9 is the shape and becomes 1, and its last four numbers are its colour, not
    // its factor.
    Load("LeavesList = { {10, 20, 0, 1, 0, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8}, {30, 40, 0.5, 2, 1.9, 0.5, "
         "0.5, 0.5, "
         "0.5}, 'x' }");
    // The script sets no Velocity, so all three speeds take the default.
    EXPECT_FLOAT_EQ(mLeaves.baseSpeed, MenuLeaves::kDefaultSpeed);
    EXPECT_FLOAT_EQ(mLeaves.swaySpeed, MenuLeaves::kDefaultSpeed);
    EXPECT_FLOAT_EQ(mLeaves.targetSpeed, MenuLeaves::kDefaultSpeed);
    EXPECT_EQ(mLeaves.GetRects().size(), 2u) << "an entry of two numbers is skipped";
    ASSERT_EQ(mLeaves.GetLeaves().size(), 2u) << "an entry of eight numbers is skipped";
    EXPECT_EQ(mLeaves.GetLeaves()[1].rect, 1) << "the shape index is cut to a whole number";
    EXPECT_FLOAT_EQ(mLeaves.GetLeaves()[1].factor.alpha, 1.0f);
    // The malformed entries are dropped without any message box.
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
}

TEST_F(MenuLeavesTest, AnglesSwingBetweenTheBaseAngleAndASmallTurnAbove)
{
    // Two leaves with base angles 0 and -0.4, run for 2000 frames of 1/60 s, about 33 seconds.
    Load("Velocity = 0.05, LeavesList = { {10, 20, 0, 1, 0, 1, 1, 1, 1}, {10, 20, -0.4, 1, 0, 1, 1, 1, 1} }");
    float lowest[2] = {10.0f, 10.0f};
    float highest[2] = {-10.0f, -10.0f};
    for (int frame = 0; frame < 2000; ++frame)
    {
        mLeaves.Update(1.0f / 60.0f);
        for (std::size_t leaf = 0; leaf < 2; ++leaf)
        {
            lowest[leaf] = std::min(lowest[leaf], mLeaves.GetLeaves()[leaf].angle);
            highest[leaf] = std::max(highest[leaf], mLeaves.GetLeaves()[leaf].angle);
        }
    }
    const float bases[2] = {0.0f, -0.4f};
    for (std::size_t leaf = 0; leaf < 2; ++leaf)
    {
        // The angle never goes below its base or above base plus kSwing (1e-6 allows for
        // rounding), and it comes within 2e-3 of both ends.
        EXPECT_GE(lowest[leaf], bases[leaf]) << leaf;
        EXPECT_NEAR(lowest[leaf], bases[leaf], 2e-3f) << leaf;
        EXPECT_LE(highest[leaf], bases[leaf] + MenuLeaves::kSwing + 1e-6f) << leaf;
        EXPECT_NEAR(highest[leaf], bases[leaf] + MenuLeaves::kSwing, 2e-3f) << leaf;
    }
}

TEST_F(MenuLeavesTest, AGustIsCappedAtFiveTimesTheBaseAndEasesBack)
{
    Load("Velocity = 0.1, LeavesList = {}");
    // With Velocity 0.1 the cap is five times that, so one update cuts 1.0 down to 0.5.
    mLeaves.targetSpeed = 1.0f; // ten times the base
    mLeaves.Update(0.01f);
    EXPECT_FLOAT_EQ(mLeaves.targetSpeed, 0.5f);

    // Raised by 0.1: the sway meets the falling target after about a third of a second, and both are
    // back at the base after about a second.
    Load("Velocity = 0.1, LeavesList = {}");
    // That is 0.1 above the base of 0.1.
    mLeaves.targetSpeed = 0.2f;
    float met = -1.0f;
    float back = -1.0f;
    for (int frame = 1; frame <= 120; ++frame)
    {
        mLeaves.Update(0.01f);
        const float t = 0.01f * static_cast<float>(frame);
        // met is the first time the sway reaches the falling target; back is the first time both
        // equal the base exactly.
        if (met < 0.0f && mLeaves.swaySpeed >= mLeaves.targetSpeed - 1e-6f)
        {
            met = t;
        }
        if (back < 0.0f && mLeaves.targetSpeed == mLeaves.baseSpeed && mLeaves.swaySpeed == mLeaves.baseSpeed)
        {
            back = t;
        }
        ASSERT_GE(mLeaves.swaySpeed, mLeaves.baseSpeed);
        ASSERT_LE(mLeaves.swaySpeed, mLeaves.baseSpeed * MenuLeaves::kMostSpeedFactor);
    }
    // A tolerance of 0.03 s is three updates of 0.01 s.
    EXPECT_NEAR(met, 1.0f / 3.0f, 0.03f);
    EXPECT_NEAR(back, 1.0f, 0.05f);
}

TEST_F(MenuLeavesTest, TheColourFactorScalesEachLeafWithoutChangingItsColour)
{
    Load("LeavesList = { {100, 100, 0, 1, 0, 1, 1, 1, 0.8}, {300, 100, 0, 1, 1, 1, 1, 1, 1} }");
    // The factor goes onto every leaf while each leaf's own colour from the file stays: 0.8 and 1
    // below.
    mLeaves.SetColour(1.0f, 1.0f, 1.0f, 0.5f);
    for (const MenuLeaves::Leaf& leaf : mLeaves.GetLeaves())
    {
        EXPECT_FLOAT_EQ(leaf.factor.alpha, 0.5f);
    }
    EXPECT_FLOAT_EQ(mLeaves.GetLeaves()[0].colour.alpha, 0.8f);
    EXPECT_FLOAT_EQ(mLeaves.GetLeaves()[1].colour.alpha, 1.0f);
}

TEST_F(MenuLeavesTest, AButterflyAndLeavesAreDrawnWhereTheyStand)
{
    // Leaf one is shape 0 (red) at scale 1. Leaf two is shape 1 (blue) at scale 2, so its 32-pixel
    // shape spans 64 pixels. The point 628, 428 lies 28 pixels from its place: inside at
    // half-width 32, outside at 16.
    Load("LeavesList = { {200, 200, 0, 1, 0, 1, 1, 1, 1}, {600, 400, 0, 2, 1, 1, 1, 1, 1} }");
    // The sitting frame index 1 picks {0, 0, 32, 32}, the red half. The path is the one point 800,
    // 600.
    mFolder.Write("media/fly.lua", "Fly = { Image = 'leaf.png', SrcRect = {0, 0, 32, 32},\n"
                                   "  Animation = { FramesList = { {32, 0, 64, 32}, {0, 0, 32, 32} } },\n"
                                   "  FrameSit2 = { {1, 0} }, V = 100, dV = 0, LandingHeight = 0 }\n"
                                   "Path = { List2 = { {800, 600, 1} } }\n");
    Korrin::RandomGenerator random(3);
    ButterflyList butterflies(random);
    LoadButterfly(butterflies, "fly.lua", "Fly", "Path", 1.0f);
    // Ten updates of 0.1 s give the butterfly one second at speed 100 to reach its point and sit.
    for (int frame = 0; frame < 10; ++frame)
    {
        butterflies.butterflies[0]->Update(0.1f);
    }
    ASSERT_EQ(butterflies.butterflies[0]->state, Butterfly::kResting);

    Korrin::RenderSystem& render = mRender.Render();
    render.BeginFrame();
    render.BeginScene(nullptr);
    mLeaves.Update(0.0f);
    mLeaves.Draw();
    DrawButterflies(butterflies);
    render.EndScene();
    const Platform::Image picture = mRender.BackBuffer();
    // The mask drops the alpha byte, so only the colour is compared.
    auto at = [&picture](int x, int y) { return picture.At(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(at(200, 200), 0xFF0000u) << "the first leaf, red, drawn about its place";
    EXPECT_EQ(at(600, 400), 0x0000FFu) << "the second, blue and twice as large";
    EXPECT_EQ(at(628, 428), 0x0000FFu);
    EXPECT_EQ(at(800, 600), 0xFF0000u) << "the butterfly, resting on its point in its sitting frame";
    // Two empty spots are compared with each other, so the background colour need not be known.
    EXPECT_EQ(at(100, 600), at(1000, 20)) << "nothing where no leaf or butterfly is";
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty()) << mRender.Log().Text();
    DeleteButterflies(butterflies);
}

// Every leaf is drawn at every frame: a list far longer than the menu's own is cut at its bound, said once
// in the log, and the file is not damaged for it.
TEST_F(MenuLeavesTest, ALeafListPastItsBoundKeepsItsFirstLeavesAndSaysSoOnce)
{
    // The Lua loop fills 5000 leaves whose x is their position in the list, 1 to 5000.
    mFolder.Write("media/leaves.lua",
                  "Branch = { Image = 'leaf.png', SrcRect = {0, 0, 32, 32},\n"
                  "  SrcRectList = { {0, 0, 32, 32, 0, 0} }, LeavesList = {} }\n"
                  "for i = 1, 5000 do Branch.LeavesList[i] = {i, 20, 0, 1, 0, 1, 1, 1, 1} end\n");
    mLeaves.Load("Branch", "leaves.lua");
    ASSERT_EQ(mLeaves.GetLeaves().size(), 1000u);
    // The last kept leaf has x 1000, so the kept ones are the first thousand in order.
    EXPECT_FLOAT_EQ(mLeaves.GetLeaves().back().x, 1000.0f) << "the first ones, in order";
    const std::string log = mRender.Log().Text();
    const std::string line =
        "leaves.lua: Branch.LeavesList holds more than 1000 leaves: the rest are left out";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and last finds match only when the line appears exactly once.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "said once";
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
}
