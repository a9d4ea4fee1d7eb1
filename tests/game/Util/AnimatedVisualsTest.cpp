/*
 * Exercises the game's animated visuals on a sprite fixture that draws into a readable back
 * buffer. The tests cover lists of animated objects read from Lua tables, the random waits and
 * frame-by-frame plays of single objects, containers of animated mesh parts with their own
 * pictures, the hint arrow's placement, and turning a mesh's texture about a pivot. The fixture
 * seeds the random generator and writes a second picture and three scripts before each test.
 * Drawing checks run one full frame, then read a single pixel or count the quads drawn.
 */
#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Util/Random.h"
#include "game/Util/AniMeshContainer.h"
#include "game/Util/AnimatedObject.h"
#include "game/Util/AnimatedObjectList.h"
#include "game/Util/HintArrow.h"
#include "game/Util/RotateMesh.h"
#include "tests/engine/Render/SpriteFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{

// Two sprite tables shared by several scripts: Bird has five frames in one row and no Loop, while
// Smoke has two frames and Loop = 1, which the list test expects to play from the start.
constexpr const char* kBird = R"(
Bird = { Image = "sheet.png", SrcRect = { 0, 0, 10, 10 },
         Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5 } }
Smoke = { Image = "sheet.png", SrcRect = { 0, 0, 10, 10 },
          Animation = { FramesCols = 2, FramesRows = 1, Loop = 1 } }
)";

class AnimatedVisualsTest : public TestSupport::SpriteTest
{
protected:
    AnimatedVisualsTest()
    {
        // A fixed seed makes the waits that Init draws repeat from run to run, though the tests
        // still bound them by range rather than by value.
        Korrin::SeedRand(1);
        // A 16 x 16 picture of one colour, named second in parts.mesh's ImageList, so that drawing
        // a container with image 1 shows it instead of the sheet.
        Platform::Image other;
        other.width = 16;
        other.height = 16;
        other.pixels.assign(16 * 16, 0xFF20A020u);
        Platform::PngCodec::Write(other, mFolder.Path() + "/media/other.png");
        // Two parts over the grey sheet; the first moves 10 pixels right over one second.
        Script("parts.mesh", R"(
MeshList = { "A", "B" }
ImageList = { "sheet.png", "other.png" }
A = { Image = "sheet.png", NumsCell = { 2, 2 }, MeshSize = { 32, 32 }, SrcRect = { 0, 0, 32, 32 },
      Animation = { FramesList = { { 0, 0, 0, 32, 0, 0, 32, 32, 32 }, { 1, 10, 0, 42, 0, 10, 32, 42, 32 } } } }
B = { Image = "sheet.png", NumsCell = { 2, 2 }, MeshSize = { 32, 32 }, SrcRect = { 0, 0, 32, 32 },
      Animation = { FramesList = { { 0, 0, 0, 32, 0, 0, 32, 32, 32 }, { 1, 0, 0, 32, 0, 0, 32, 32, 32 } } } }
)");
        Script("hintarrow.mesh", R"(
MeshList = { "Arrow" }
ImageList = { "sheet.png" }
Arrow = { Image = "sheet.png", NumsCell = { 2, 2 }, MeshSize = { 10, 10 }, SrcRect = { 0, 0, 10, 10 } }
)");
        // Four entries, one per case of the list test: a full row of x, y, sprite, period, scale,
        // enabled and alpha; a row whose x is text; a row with a fractional period and enabled
        // value; and a value that is not a table.
        Script("birds.lua", std::string(kBird) + R"(
Birds = {
    { 100, 200, "Bird", 0, 2, 1, 0.5 },
    { "x", 7, "Smoke" },
    { 5, 6, "Bird", 4.6, 1, 0.2 },
    "not a table",
}
)");
    }

    Korrin::AnimatedSprite* LoadSprite(const char* table)
    {
        Script("sprite.lua", kBird);
        return mSprites.LoadAnimatedSprite(table, "sprite.lua");
    }

    // The colour of a back-buffer pixel after drawing.
    template <typename Drawing>
    std::uint32_t PixelAfter(int x, int y, Drawing drawing)
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        drawing();
        render.EndScene();
        return mRender.BackBuffer().At(x, y);
    }
};

TEST_F(AnimatedVisualsTest, AListReadsItsObjectsByPositionWithDefaults)
{
    AnimatedObjectList list;
    list.Load("birds.lua", "Birds");
    // Because the skipped entry is the last, the three loaded objects keep their script order, so
    // index 2 is the row with period 4.6.
    ASSERT_EQ(list.GetCount(), 3u) << "the value that is not a table is skipped";
    const AnimatedObject* first = list.Get(0);
    EXPECT_EQ(first->GetX(), 100.0f);
    EXPECT_EQ(first->GetY(), 200.0f);
    EXPECT_EQ(first->GetPeriod(), 10u) << "a period of 0 waits 10 seconds and more";
    EXPECT_GE(first->GetNextStart(), 10.0f);
    EXPECT_LE(first->GetNextStart(), 19.0f);
    EXPECT_EQ(first->GetScale(), 2.0f);
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_EQ(first->GetAlpha(), 0.5f);

    const AnimatedObject* second = list.Get(1);
    // The second row's x is text, so both coordinates fall back to 0 although its y is 7; with
    // only x, y and sprite given, scale and alpha stay at 1.
    EXPECT_EQ(second->GetX(), 0.0f) << "x and y are both numbers or both 0";
    EXPECT_EQ(second->GetY(), 0.0f);
    EXPECT_TRUE(second->IsPlaying()) << "a continuous animation plays from the start";
    EXPECT_EQ(second->GetScale(), 1.0f);
    EXPECT_EQ(second->GetAlpha(), 1.0f);

    const AnimatedObject* third = list.Get(2);
    EXPECT_EQ(third->GetPeriod(), 5u) << "taken to the nearest whole second";
    EXPECT_FALSE(third->IsEnabled()) << "0.2 is nearest to 0";

    // Loading a table that is not there keeps the objects already held; only Clear empties the
    // list, and it also empties its name.
    list.Load("birds.lua", "Nothing");
    EXPECT_EQ(list.GetCount(), 3u) << "a missing table adds nothing";
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(list.GetName().empty());
}

TEST_F(AnimatedVisualsTest, APeriodOfZeroWaitsTenToNineteenSeconds)
{
    // The set keeps each distinct wait, so its first and last give the smallest and largest, and
    // its size of ten shows every whole second from 10 to 19 was drawn and nothing in between.
    std::set<float> waits;
    for (int i = 0; i < 200; ++i)
    {
        AnimatedObject object;
        object.Init(0, 0, LoadSprite("Bird"), 0.0f, 1.0f, true, 1.0f);
        waits.insert(object.GetNextStart());
    }
    EXPECT_EQ(*waits.begin(), 10.0f);
    EXPECT_EQ(*waits.rbegin(), 19.0f);
    EXPECT_EQ(waits.size(), 10u);
}

TEST_F(AnimatedVisualsTest, APlayShowsEachFrameOnceAtSevenASecondAndThenWaitsAgain)
{
    AnimatedObject object;
    // Period 3: after the play the new wait is asserted in 3 to 5 seconds, just as a period of 10
    // gave 10 to 19.
    object.Init(0, 0, LoadSprite("Bird"), 3.0f, 1.0f, true, 1.0f);
    const float wait = object.GetNextStart();
    EXPECT_TRUE(object.Update(wait)); // the wait is over: a play starts
    ASSERT_TRUE(object.IsPlaying());
    std::vector<int> frames;
    // Each step of 1/7 s moves one frame, so the loop collects 1 to 5 and stops once IsPlaying
    // turns false at frame 5; a step that moved two frames would skip a value.
    while (object.IsPlaying())
    {
        ASSERT_TRUE(object.Update(1.0f / 7.0f));
        frames.push_back(object.GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5})) << "the play ends when the frame reaches 5";
    EXPECT_GE(object.GetNextStart(), 3.0f);
    EXPECT_LE(object.GetNextStart(), 5.0f);

    AnimatedObject disabled;
    disabled.Init(0, 0, LoadSprite("Bird"), 3.0f, 1.0f, false, 1.0f);
    EXPECT_FALSE(disabled.Update(100.0f));
    disabled.Restart();
    EXPECT_FALSE(disabled.IsPlaying()) << "a disabled object does not restart";

    AnimatedObject blank;
    blank.Init(0, 0, nullptr, 3.0f, 1.0f, true, 1.0f);
    EXPECT_FALSE(blank.Update(0.1f)) << "nothing to show";
}

TEST_F(AnimatedVisualsTest, ShowingAndHidingTheFirstThreeNeedsThree)
{
    AnimatedObjectList list;
    list.Load("birds.lua", "Birds");
    EXPECT_TRUE(list.HideFirstThree());
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(list.Get(i)->IsEnabled());
        EXPECT_FALSE(list.Get(i)->IsPlaying());
    }
    EXPECT_TRUE(list.ShowFirstThree());
    EXPECT_TRUE(list.Get(2)->IsEnabled());
    EXPECT_EQ(list.Get(2)->GetNextStart(), 0.0f) << "shown from the start of its wait";
    // Hide takes an index: 1 is in range, while 3 is one past the last of three and returns false.
    EXPECT_TRUE(list.Hide(1));
    EXPECT_FALSE(list.Get(1)->IsEnabled());
    EXPECT_FALSE(list.Hide(3));

    // A list of two: both calls return false and change nothing, so the first object stays enabled
    // and the second, whose enabled value is 0, stays disabled.
    Script("two.lua", std::string(kBird) + "Two = { { 1, 1, \"Bird\" }, { 2, 2, \"Bird\", 3, 1, 0 } }");
    AnimatedObjectList two;
    two.Load("two.lua", "Two");
    EXPECT_FALSE(two.ShowFirstThree());
    EXPECT_FALSE(two.HideFirstThree());
    EXPECT_TRUE(two.Get(0)->IsEnabled()) << "nothing changed";
    EXPECT_FALSE(two.Get(1)->IsEnabled());
}

TEST_F(AnimatedVisualsTest, AContainerLoadsItsPartsAndImagesAndGivesThemBackOnReload)
{
    Korrin::TextureManager& textures = *mRender.Render().GetTextureManager();
    {
        AniMeshContainer container;
        container.Load("parts.mesh", true);
        ASSERT_EQ(container.GetEntityCount(), 2u);
        ASSERT_EQ(container.GetTextureCount(), 2u);
        EXPECT_EQ(container.GetEntity(0)->name, "A");
        EXPECT_EQ(container.GetEntity(-1), nullptr);
        EXPECT_EQ(container.GetEntity(2), nullptr);
        Korrin::Texture* other = container.GetTexture(1);
        ASSERT_NE(other, nullptr);
        // Counts taken after the first load; the second load of the same file leaves them
        // unchanged because the first load's textures and meshes are given back.
        const std::int32_t references = other->GetReferenceCount();
        const std::size_t sprites = mSprites.GetCount();
        container.Load("parts.mesh", true);
        EXPECT_EQ(container.GetTexture(1)->GetReferenceCount(), references)
            << "the first load's are given back";
        EXPECT_EQ(mSprites.GetCount(), sprites) << "the first load's meshes are deleted";
    }
    EXPECT_EQ(textures.GetTextureCount(), 0u) << "every picture was given back";
    EXPECT_EQ(mSprites.GetCount(), 0u);
}

// A building's list of parts given as something else than a list makes no part, and its log line names
// the file, the key and the value, so that whoever made the file can mend it.
TEST_F(AnimatedVisualsTest, AContainerWhosePartListIsNotAListNamesItInTheLog)
{
    // MeshList is a number and ImageList holds a table as its second entry: no part is made, the
    // text entry still loads, and both problems go to the log rather than to a report box.
    Script("number.building", "MeshList = 5\nImageList = { \"sheet.png\", {} }\n");
    AniMeshContainer container;
    container.Load("number.building", true);
    EXPECT_EQ(container.GetEntityCount(), 0u);
    EXPECT_EQ(container.GetTextureCount(), 1u) << "the picture named is kept; the table beside it is not one";
    const std::string log = mRender.Log().Text();
    EXPECT_NE(log.find("number.building: MeshList is the number 5, not a table: its default stays"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("number.building: ImageList[2] is a table, not a text"), std::string::npos) << log;
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());

    Script("none.building", "ImageList = { \"sheet.png\" }\n");
    container.Load("none.building", true);
    EXPECT_EQ(container.GetEntityCount(), 0u);
    EXPECT_NE(mRender.Log().Text().find("none.building: no table \"MeshList\"; none of its parts is drawn"),
              std::string::npos);

    // One more name than kMaxParts; the load stops at kMaxParts, and the expected log text names
    // 64, so the check assumes kMaxParts is 64.
    std::string many = "MeshList = {";
    for (std::size_t i = 0; i <= AniMeshContainer::kMaxParts; ++i)
    {
        many += " \"A\",";
    }
    Script("many.building", many + " }\n" + "A = { Image = \"sheet.png\" }\n");
    container.Load("many.building", false);
    EXPECT_EQ(container.GetEntityCount(), AniMeshContainer::kMaxParts);
    EXPECT_NE(mRender.Log().Text().find("many.building: \"MeshList\" names more than 64 parts"),
              std::string::npos);
}

TEST_F(AnimatedVisualsTest, AContainerAnimatesAllPartsAndDrawsTheChosenImage)
{
    AniMeshContainer container;
    container.Load("parts.mesh", true);
    // SetTime reaches every part's mesh and is read back as the animation time; SetAnimationTime
    // does the same, as part 0 shows.
    container.SetTime(0.75f);
    EXPECT_EQ(container.GetEntity(1)->mesh->GetTime(), 0.75f);
    EXPECT_EQ(container.GetAnimationTime(), 0.75f);
    container.SetAnimationTime(0.5f);
    EXPECT_EQ(container.GetEntity(0)->mesh->GetTime(), 0.5f);
    // From 0.5, Animate(0.25) still has frames to run and returns true; a further 1.0 s Update
    // leaves both parts on their last frame, and Update returns false.
    EXPECT_TRUE(container.Animate(0.25f));
    EXPECT_FALSE(container.Update(1.0f)) << "both parts rest on their last frame";
    container.SetLoop(1);
    EXPECT_TRUE(container.GetEntity(1)->mesh->IsLooping());

    const std::uint32_t grey = 0xFF808080u;
    const std::uint32_t green = 0xFF20A020u;
    const std::uint32_t white = 0xFFFFFFFFu;
    // Hiding part 0 leaves part 1 (B, whose two frames are the same) as the only part drawn at (5,
    // 5).
    container.GetEntity(0)->visible = false;
    // Draw's first argument picks the image from ImageList: 0 is the sheet, 1 is the picture
    // written by the fixture, and 7 is past the two-entry list, so no texture is used.
    EXPECT_EQ(PixelAfter(5, 5, [&] { container.Draw(0, 0, 0, false); }), grey);
    EXPECT_EQ(PixelAfter(5, 5, [&] { container.Draw(1, 0, 0, false); }), green);
    EXPECT_EQ(PixelAfter(5, 5, [&] { container.Draw(7, 0, 0, false); }), white)
        << "past the list: no texture";
    // The chosen image is put on the parts only for the draw; afterwards part 1's mesh again holds
    // image 0.
    EXPECT_EQ(container.GetEntity(1)->mesh->GetTexture(), container.GetTexture(0))
        << "its own texture is back";
    // DrawFirstEntities with a count of 1 covers only part 0, which is hidden, so nothing is
    // drawn; DrawEntitiesFrom starting at part 1 with the last flag set draws two quads.
    EXPECT_EQ(QuadsDrawn([&] { container.DrawFirstEntities(0, 0, 0, 1, false); }), 0u) << "part 0 is hidden";
    EXPECT_EQ(QuadsDrawn([&] { container.DrawEntitiesFrom(0, 0, 0, 1, true); }), 2u) << "twice";

    AniMeshContainer plain;
    // Loaded without images, the container owns no texture; Draw still draws both parts, but
    // DrawFirstEntities draws nothing.
    plain.Load("parts.mesh", false);
    EXPECT_EQ(plain.GetTextureCount(), 0u);
    EXPECT_EQ(QuadsDrawn([&] { plain.Draw(0, 0, 0, false); }), 2u);
    EXPECT_EQ(QuadsDrawn([&] { plain.DrawFirstEntities(0, 0, 0, 2, false); }), 0u) << "image-list mode only";
}

TEST_F(AnimatedVisualsTest, FlippingMirrorsEveryKey)
{
    AniMeshContainer container;
    container.Load("parts.mesh", false);
    // Flipping negates the x of every key position: in part A's second frame, the script's x of 42
    // becomes -42 and y stays 0.
    container.FlipHorizontal();
    const auto& frames = container.GetEntity(0)->mesh->GetFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].positions[1].x, -42.0f);
    EXPECT_EQ(frames[1].positions[1].y, 0.0f);
}

TEST_F(AnimatedVisualsTest, TheHintArrowStandsAboveAndLeftOfItsTarget)
{
    HintArrow arrow;
    // Before Create, Load leaves the container null; after Create, it loads hintarrow.mesh as one
    // looping part.
    arrow.Load(); // nothing to load into before its owner made it
    EXPECT_EQ(arrow.GetContainer(), nullptr);
    arrow.Create();
    arrow.Load();
    ASSERT_EQ(arrow.GetContainer()->GetEntityCount(), 1u);
    EXPECT_TRUE(arrow.GetContainer()->GetEntity(0)->mesh->IsLooping());
    const Korrin::Vector2 target{200.0f, 300.0f};
    // The arrow (a grid of one 5 x 5 cell) lands at (82, 123).
    EXPECT_EQ(PixelAfter(82, 123, [&] { arrow.Draw(target); }), 0xFF808080u);
    // The pixels just left of and above (82, 123) are not the sheet's colour while (86, 127) is,
    // so the arrow starts exactly at (82, 123) and reaches at least (86, 127).
    EXPECT_NE(PixelAfter(81, 123, [&] { arrow.Draw(target); }), 0xFF808080u);
    EXPECT_NE(PixelAfter(82, 122, [&] { arrow.Draw(target); }), 0xFF808080u);
    EXPECT_EQ(PixelAfter(86, 127, [&] { arrow.Draw(target); }), 0xFF808080u);
    // A target between pixels: its place is taken to the nearest pixel, (82.4, 123.6) to (82, 124).
    const Korrin::Vector2 between{200.4f, 300.6f};
    EXPECT_EQ(PixelAfter(82, 124, [&] { arrow.Draw(between); }), 0xFF808080u);
    EXPECT_NE(PixelAfter(82, 123, [&] { arrow.Draw(between); }), 0xFF808080u);
    arrow.Release();
    EXPECT_EQ(arrow.GetContainer(), nullptr);
}

TEST_F(AnimatedVisualsTest, RotatingTurnsTheTextureFurtherAboutThePivotAtEachCall)
{
    Script("wheel.lua", R"(Wheel = { Image = "sheet.png", NumsCell = { 2, 2 }, MeshSize = { 64, 32 },
                                      SrcRect = { 0, 0, 64, 32 } })");
    Korrin::Mesh* wheel = mSprites.LoadMesh("Wheel", "wheel.lua");
    // The speed is in radians per unit of the time argument, so a time of 1 at this speed turns a
    // quarter.
    const float quarter = 3.14159265f / 2.0f;
    // The top-left corner (0, 0) of the texture, in texture pixels about the pivot (32, 16), after each
    // call: a quarter turn per call, the last call with no time turning nothing.
    struct Step
    {
        float time;
        float u;
        float v;
    };
    // Traced: the corner is at (-32, -16) from the pivot; a quarter turn gives (16, -32), so (48,
    // -16); the next gives (32, 16), so (64, 32); time 0 keeps it; two quarters more bring it back
    // to (0, 0).
    const Step steps[] = {
        {1.0f, 48.0f, -16.0f}, {1.0f, 64.0f, 32.0f}, {0.0f, 64.0f, 32.0f}, {2.0f, 0.0f, 0.0f}};
    for (const Step& step : steps)
    {
        // The pivot is given as fractions of the texture, here (32, 16) of 64 x 32; expected
        // pixels are divided by the texture's width and height to compare with u and v.
        RotateMesh(*wheel, step.time, quarter, 0.5f, 0.5f);
        EXPECT_NEAR(wheel->GridVertex(0, 0).u, step.u / 64.0f, 1e-5f) << step.time;
        EXPECT_NEAR(wheel->GridVertex(0, 0).v, step.v / 32.0f, 1e-5f) << step.time;
    }
    EXPECT_NEAR(wheel->GridVertex(1, 1).u, 1.0f, 1e-5f) << "a full turn brings the plain coordinates back";
    EXPECT_NEAR(wheel->GridVertex(1, 1).v, 1.0f, 1e-5f);
}

TEST_F(AnimatedVisualsTest, AnHourOfSmallTurnsKeepsTheTexturesSize)
{
    Script("wheel.lua", R"(Wheel = { Image = "sheet.png", NumsCell = { 1, 1 }, MeshSize = { 64, 32 },
                                      SrcRect = { 0, 0, 64, 32 } })");
    Korrin::Mesh* wheel = mSprites.LoadMesh("Wheel", "wheel.lua");
    // The corner's distance from the pivot (32, 16), in texture pixels.
    const auto radius = [&]
    {
        const Korrin::Vertex& corner = wheel->GridVertex(0, 0);
        return std::hypot(corner.u * 64.0f - 32.0f, corner.v * 32.0f - 16.0f);
    };
    // 60 * 60 * 60 calls of 1/60 s make an hour at 60 frames a second, 360 radians at 0.1 per
    // second; the corner's distance from the pivot must stay within 0.01 pixel, so rounding must
    // not build up into growth or shrinkage.
    const float before = radius();
    for (int frame = 0; frame < 60 * 60 * 60; ++frame)
    {
        RotateMesh(*wheel, 1.0f / 60.0f, 0.1f, 0.5f, 0.5f);
    }
    EXPECT_NEAR(radius(), before, 0.01f);
}

} // namespace
