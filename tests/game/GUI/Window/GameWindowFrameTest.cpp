/*
 * Checks how GameWindowFrame moves and fades. Show puts it at a start place offset (-100, -50)
 * from its scripted position and enables it, and each 1/60 s UpdateAnimation step slides it 10
 * pixels toward that target while raising its fade progress. Hide runs the fade back down and
 * slides it toward an end place offset (+100, -50). Children move with the frame, the screen
 * behind is dimmed in step with the progress, and for aligned windows the slide works on the place
 * before alignment.
 */
#include "game/GUI/Window/GameWindowFrame.h"

#include "tests/engine/Render/SpriteFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// One 60 Hz frame, so the expectations below count in frames: a rate of 2.5 a second is 2.5/60 per
// step.
constexpr float kSlideFrame = 1.0f / 60.0f;

class GameWindowFrameTest : public TestSupport::SpriteTest
{
protected:
    GameWindowFrameTest()
    {
        // A 64 by 32 window at (300, 200) with one button at offset (10, 5), which Show must carry
        // to (210, 155) at the start place.
        Script("window.gui", R"(
Win = {
    Image = "sheet.png", SrcRect = { 0, 0, 64, 32 }, Pos = { 300, 200 },
    { Type = "button", Name = "WIN_OK", Image = "sheet.png", Pos = { 10, 5 }, Normal = { 0, 0, 20, 10 } },
}
)");
        mWindow = std::make_unique<GameWindowFrame>("Win", "window.gui");
    }

    std::unique_ptr<GameWindowFrame> mWindow;
};

TEST_F(GameWindowFrameTest, ItSlidesInFromTheUpperLeftAndFadesInAtTwoAndAHalfASecond)
{
    EXPECT_EQ(mWindow->GetTarget(), (Korrin::Vector2{300.0f, 200.0f}));
    EXPECT_EQ(mWindow->GetStart(), (Korrin::Vector2{200.0f, 150.0f}));
    EXPECT_EQ(mWindow->GetEnd(), (Korrin::Vector2{400.0f, 150.0f}));
    mWindow->SetDisabled(true);
    mWindow->Show();
    EXPECT_FALSE(mWindow->IsDisabled());
    EXPECT_EQ(mWindow->GetPlace(), mWindow->GetStart());
    EXPECT_EQ(mWindow->GetByName("win_ok")->GetPosition(), (Korrin::Vector2{210.0f, 155.0f}))
        << "children follow";

    mWindow->UpdateAnimation(kSlideFrame);
    // 10 pixels along the way to the place, (100, 50) long.
    EXPECT_NEAR(mWindow->GetPlace().x, 200.0f + 10.0f * 100.0f / std::sqrt(12500.0f), 1e-3f);
    EXPECT_NEAR(mWindow->GetPlace().y, 150.0f + 10.0f * 50.0f / std::sqrt(12500.0f), 1e-3f);
    EXPECT_NEAR(mWindow->GetProgress(), 2.5f / 60.0f, 1e-6f);
    // The way from (200, 150) to (300, 200) is sqrt(12500), about 111.8 pixels, so 11 steps of 10
    // fall short and the twelfth would overshoot; it must stop exactly on the target, with
    // progress 12 × 2.5/60 = 0.5.
    for (int frame = 2; frame <= 12; ++frame)
    {
        mWindow->UpdateAnimation(kSlideFrame);
    }
    EXPECT_EQ(mWindow->GetPlace(), mWindow->GetTarget())
        << "the twelfth step passes the place and rests there";
    EXPECT_NEAR(mWindow->GetProgress(), 0.5f, 1e-5f);
    // Progress reaches 1 after 24 steps; the remaining steps check that it stays at 1 and that the
    // state is still kOpening.
    for (int frame = 13; frame <= 30; ++frame)
    {
        mWindow->UpdateAnimation(kSlideFrame);
    }
    EXPECT_EQ(mWindow->GetProgress(), 1.0f);
    EXPECT_EQ(mWindow->GetPlace(), mWindow->GetTarget());
    EXPECT_EQ(mWindow->GetState(), GameWindowFrame::kOpening);
}

TEST_F(GameWindowFrameTest, ItSlidesOutToTheUpperRightFadingTwiceAsFastThenTakesNoInput)
{
    mWindow->Show();
    for (int frame = 0; frame < 30; ++frame)
    {
        mWindow->UpdateAnimation(kSlideFrame);
    }
    mWindow->Hide();
    EXPECT_EQ(mWindow->GetState(), GameWindowFrame::kClosing);
    // Closing lowers progress by 5 a second, 1/12 a step, so HasClosed should turn true after 12
    // steps, or 13 if float rounding leaves a sliver; the cap of 100 keeps a close that never ends
    // from looping forever.
    int frames = 0;
    while (!mWindow->HasClosed() && frames < 100)
    {
        mWindow->UpdateAnimation(kSlideFrame);
        ++frames;
    }
    EXPECT_GE(frames, 12) << "5 a second from 1";
    EXPECT_LE(frames, 13);
    EXPECT_TRUE(mWindow->IsDisabled());
    EXPECT_EQ(mWindow->GetProgress(), 0.0f);
    // Halfway out the frame is already past its target toward the end place (400, 150), and it
    // keeps sliding after HasClosed until it rests there.
    EXPECT_GT(mWindow->GetPlace().x, 300.0f);
    EXPECT_LT(mWindow->GetPlace().y, 200.0f);
    for (int frame = 0; frame < 10; ++frame)
    {
        mWindow->UpdateAnimation(kSlideFrame);
    }
    EXPECT_EQ(mWindow->GetPlace(), mWindow->GetEnd()) << "it comes to rest at its end place";
}

TEST_F(GameWindowFrameTest, AFrameAtItsPlaceOnOneAxisOnlyKeepsMoving)
{
    mWindow->Show();
    // Level with the target on x and 30 pixels above it, the frame moves 10 pixels straight down
    // per step and reaches (300, 200) on the third step.
    mWindow->UpdatePosition(Korrin::Vector2{300.0f, 170.0f});
    mWindow->UpdateAnimation(kSlideFrame);
    EXPECT_EQ(mWindow->GetPlace(), (Korrin::Vector2{300.0f, 180.0f})) << "straight down, no snap";
    mWindow->UpdateAnimation(kSlideFrame);
    mWindow->UpdateAnimation(kSlideFrame);
    EXPECT_EQ(mWindow->GetPlace(), mWindow->GetTarget());
    mWindow->UpdateAnimation(kSlideFrame);
    EXPECT_EQ(mWindow->GetPlace(), mWindow->GetTarget()) << "at its goal it stays";
    // kHeld stops the animation, so a further step leaves progress where it was.
    mWindow->SetState(GameWindowFrame::kHeld);
    const float progress = mWindow->GetProgress();
    mWindow->UpdateAnimation(kSlideFrame);
    EXPECT_EQ(mWindow->GetProgress(), progress) << "held still";
}

TEST_F(GameWindowFrameTest, TheScreenBehindIsDimmedAsFarAsTheFrameHasFadedIn)
{
    // Reads the low byte of a back-buffer pixel far from the window, taken here as blue.
    const auto blueAt = [&](int x, int y) { return mRender.BackBuffer().At(x, y) & 0xFF; };
    auto drawn = [&]
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        mWindow->Draw();
        render.EndScene();
    };
    mWindow->Show();
    drawn();
    const std::uint32_t undimmed = blueAt(1000, 700);
    for (int frame = 0; frame < 30; ++frame)
    {
        mWindow->UpdateAnimation(kSlideFrame);
    }
    drawn();
    const std::uint32_t dimmed = blueAt(1000, 700);
    // Right after Show the progress is 0 and the backdrop is untouched; at full progress it keeps
    // 60 percent, within 2 levels of rounding.
    EXPECT_NEAR(static_cast<double>(dimmed), undimmed * 0.6, 2.0) << undimmed;
}

TEST_F(GameWindowFrameTest, ACentredWindowSlidesToItsPlaceWithoutDrifting)
{
    Script("centred.gui", R"(Centred = { Image = "sheet.png", SrcRect = { 0, 0, 64, 32 }, Pos = { 512, 384 },
                                         HAlign = "center", VAlign = "center" })");
    GameWindowFrame centred("Centred", "centred.gui");
    centred.Show();
    for (int frame = 0; frame < 60; ++frame)
    {
        centred.UpdateAnimation(kSlideFrame);
    }
    // The slide works on the place before anchoring, so the window rests centred on its place.
    EXPECT_EQ(centred.GetPlace(), (Korrin::Vector2{512.0f, 384.0f}));
    // With centre alignment the 64 by 32 image is drawn from (512 - 32, 384 - 16).
    EXPECT_EQ(centred.GetPosition(), (Korrin::Vector2{480.0f, 368.0f}));
}

} // namespace
