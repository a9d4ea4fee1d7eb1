/*
 * Checks animated sprites loaded from Lua tables. It covers how a grid or a frame list becomes
 * frame rectangles, and how Update advances the frame position and the DrawEx, DrawScale and
 * MoveUV keys. It also covers how drawing handles clamped indices, another texture, and numbers
 * that are not finite or are too large. Each test first writes a script with the fixture's Script,
 * then loads named tables from it. Drawing is counted in quads through QuadsDrawn, and load
 * problems are read back from the render log.
 */
#include "engine/Render/AnimatedSprite.h"

#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "platform/Image/PngCodec.h"
#include "tests/engine/Render/SpriteFixture.h"

#include <cmath>
#include <string>
#include <vector>

using Korrin::AnimatedSprite;
using Korrin::Rect;

namespace
{

class AnimatedSpriteTest : public TestSupport::SpriteTest
{
protected:
    // Loads a table from anim.lua, so Script must have written that file first. mCount tracks the
    // sprites loaded through here, so each call expects the manager's count to grow by exactly
    // one.
    AnimatedSprite* Load(const std::string& table)
    {
        AnimatedSprite* sprite = mSprites.LoadAnimatedSprite(table, "anim.lua");
        EXPECT_EQ(mSprites.GetCount(), mCount + 1);
        ++mCount;
        return sprite;
    }

    // x of the DrawEx values after each of a number of updates.
    static std::vector<float> Swing(AnimatedSprite& sprite, float dt, int updates)
    {
        std::vector<float> xs;
        for (int i = 0; i < updates; ++i)
        {
            sprite.Update(dt);
            // The sample is taken after the step, so the first value already shows one dt of
            // movement.
            xs.push_back(sprite.GetDrawEx()[0]);
        }
        return xs;
    }

    // Counts the sprites loaded through Load; gtest builds a fresh fixture for each test, so it
    // starts at 0 every time.
    std::size_t mCount = 0;
};

// Sheet and Looping cut the 64 x 32 sheet into a 4 x 2 grid of 16 x 16 cells and use its first 6
// at 10 frames a second, Looping with Loop set. Listed lists rectangles instead of using the grid.
// Swinging and Restarting give two DrawEx keys, Restarting with Type 1. Scaled gives two DrawScale
// keys, Scrolling moves texture coordinates, and Hostile gives grid numbers far out of range.
const char* const kAnimationScript = R"(
Sheet = { Image = "sheet.png", Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 6, Speed = 10 } }
Looping = { Image = "sheet.png", Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 6, Speed = 10, Loop = 1 } }
Listed = { Image = "sheet.png", Animation = { FramesCols = 4, FramesRows = 2,
           FramesList = { { 0, 0, 10, 10 }, { 1, 2 }, { 10, 0, 20, 10 } } } }
Swinging = { Image = "sheet.png", DrawEx = { { 0, 0, 1, 1, 0, 0, 0, 0 }, { 100, 0, 1, 1, 0, 0, 0, 2 } } }
Restarting = { Image = "sheet.png", DrawEx = { Type = 1, { 0, 0, 1, 1, 0, 0, 0, 0 }, { 100, 0, 1, 1, 0, 0, 0, 2 } } }
Scaled = { Image = "sheet.png", DrawScale = { { 10, 20, 30, 40, 0 }, { 10, 20, 50, 60, 1 } } }
Scrolling = { Image = "sheet.png", MoveUV = { 0.5, -1 } }
Hostile = { Image = "sheet.png", Animation = { FramesCols = 1e9, FramesRows = -3, NumFrames = 1e12 } }
)";

} // namespace

TEST_F(AnimatedSpriteTest, AGridSheetGivesItsFramesRowByRow)
{
    Script("anim.lua", kAnimationScript);
    AnimatedSprite* sheet = Load("Sheet");
    ASSERT_EQ(sheet->GetFrameCount(), 6u);
    EXPECT_EQ(sheet->GetFrameRect(0), (Rect{0, 0, 16, 16}));
    // Frame 3 is column 3 of row 0, so x runs from 3 * 16 = 48 to 64. Frame 5 wraps to column 1 of
    // row 1, giving {16, 16, 32, 32}.
    EXPECT_EQ(sheet->GetFrameRect(3), (Rect{48, 0, 64, 16}));
    EXPECT_EQ(sheet->GetFrameRect(5), (Rect{16, 16, 32, 32}));
    EXPECT_EQ(sheet->GetFrameRect(6), Rect{}) << "past the end: an all-zero rectangle";
    // In Listed the middle entry {1, 2} has only two numbers, so the third entry becomes frame 1.
    AnimatedSprite* listed = Load("Listed");
    ASSERT_EQ(listed->GetFrameCount(), 2u)
        << "a list replaces the grid; entries without four numbers are skipped";
    EXPECT_EQ(listed->GetFrameRect(1), (Rect{10, 0, 20, 10}));
    AnimatedSprite* hostile = Load("Hostile");
    // FramesCols 1e9, FramesRows -3 and NumFrames 1e12 must still load and give a bounded frame
    // count.
    EXPECT_LE(hostile->GetFrameCount(), 65535u);
}

TEST_F(AnimatedSpriteTest, FramesStepAtTheirSpeedAndHoldOrLoop)
{
    Script("anim.lua", kAnimationScript);
    AnimatedSprite* sheet = Load("Sheet");
    // At Speed 10, 0.26 s moves the position 2.6 frames. The whole part picks frame 2, whose cell
    // is column 2 of row 0.
    sheet->Update(0.26f);
    EXPECT_NEAR(sheet->GetFramePosition(), 2.6f, 1e-5f);
    EXPECT_EQ(sheet->GetCurrentFrame(), 2);
    EXPECT_EQ(sheet->GetSrcRect(), (Rect{32, 0, 48, 16}));
    // Another 0.3 s would reach 5.6, but without Loop the position stops on the last frame, 5. A
    // further second leaves it there.
    sheet->Update(0.3f);
    EXPECT_FLOAT_EQ(sheet->GetFramePosition(), 5.0f);
    sheet->Update(1.0f);
    EXPECT_FLOAT_EQ(sheet->GetFramePosition(), 5.0f);

    AnimatedSprite* looping = Load("Looping");
    // With Loop, 0.55 s reaches 5.5 (frame 5). Another 0.05 s reaches 6, which lies past the last
    // frame and wraps the position to 0.
    looping->Update(0.55f);
    EXPECT_EQ(looping->GetCurrentFrame(), 5);
    looping->Update(0.05f);
    EXPECT_FLOAT_EQ(looping->GetFramePosition(), 0.0f);
}

TEST_F(AnimatedSpriteTest, DrawExKeysSwingBackOrStartAgain)
{
    Script("anim.lua", kAnimationScript);
    AnimatedSprite* swinging = Load("Swinging");
    // Each 0.5 s step moves x by 25, from the first key's 0 to the second key's 100 in four steps.
    // It then rests one step at 100, comes down in four steps, rests one step at 0 and starts up
    // again.
    EXPECT_EQ(Swing(*swinging, 0.5f, 11), (std::vector<float>{25, 50, 75, 100, 100, 75, 50, 25, 0, 0, 25}));
    AnimatedSprite* restarting = Load("Restarting");
    EXPECT_EQ(restarting->GetType(), AnimatedSprite::kStartAgain);
    // Type 1 reads back as kStartAgain. After 75 the next step lands on the first key's 0 instead
    // of reaching 100 and turning back.
    EXPECT_EQ(Swing(*restarting, 0.5f, 5), (std::vector<float>{25, 50, 75, 0, 25}));
    EXPECT_EQ(QuadsDrawn([&] { restarting->Draw(); }), 1u);
}

TEST_F(AnimatedSpriteTest, DrawScaleKeysAlwaysSwingAndScrollingMovesTextureCoordinates)
{
    Script("anim.lua", kAnimationScript);
    AnimatedSprite* scaled = Load("Scaled");
    // Element 2 moves from 30 to 50 between the two keys, and 0.5 s puts it halfway, at 40.
    scaled->Update(0.5f);
    EXPECT_FLOAT_EQ(scaled->GetDrawScale()[2], 40.0f);
    // After passing 50 the value turns back, so after four half steps in all it reads 40 again.
    scaled->Update(0.5f);
    scaled->Update(0.5f);
    scaled->Update(0.5f);
    EXPECT_FLOAT_EQ(scaled->GetDrawScale()[2], 40.0f) << "on its way back";
    QuadsDrawn([&] { scaled->Draw(); });
    // The drawn quad's width is the current element 2, which is 40.
    EXPECT_FLOAT_EQ(scaled->GetVertex(1).x - scaled->GetVertex(0).x, 40.0f);

    AnimatedSprite* scrolling = Load("Scrolling");
    // u and v are read before any Update, so only 0.5 s of scrolling shows: 0.5 * 0.5 = 0.25 added
    // to u and -1 * 0.5 = -0.5 added to v.
    const float u = scrolling->GetVertex(0).u;
    const float v = scrolling->GetVertex(0).v;
    scrolling->Update(0.5f);
    EXPECT_FLOAT_EQ(scrolling->GetVertex(0).u, u + 0.25f);
    EXPECT_FLOAT_EQ(scrolling->GetVertex(0).v, v - 0.5f);
}

TEST_F(AnimatedSpriteTest, FrameDrawsClampTheIndexAndCopiesShareTheLookNotTheTexture)
{
    Script("anim.lua", kAnimationScript);
    AnimatedSprite* sheet = Load("Sheet");
    // Index 40 lies past the 6 frames and is held at the last one, 5, whose cell becomes the
    // source rectangle.
    EXPECT_EQ(QuadsDrawn([&] { sheet->DrawFrame(40, 10, 10); }), 1u);
    EXPECT_EQ(sheet->GetSrcRect(), (Rect{16, 16, 32, 32}));
    AnimatedSprite* none = mSprites.CreateAnimatedSprite("empty");
    EXPECT_EQ(QuadsDrawn([&] { none->DrawFrame(0, 10, 10); }), 0u) << "no frames: nothing";

    // Assignment brings over the frame grid and the position 2.6 (frame 2), but the copy's texture
    // stays null.
    AnimatedSprite* copy = mSprites.CreateAnimatedSprite("empty");
    sheet->Update(0.26f);
    *copy = *sheet;
    EXPECT_EQ(copy->GetFrameCount(), 6u);
    EXPECT_EQ(copy->GetCurrentFrame(), 2);
    EXPECT_EQ(copy->GetTexture(), nullptr);
}

TEST_F(AnimatedSpriteTest, AFrameDrawnThroughAnotherTextureTakesItsPixelsAndKeepsItsOwnTexture)
{
    Script("anim.lua", kAnimationScript);
    // A solid 64 x 32 picture in one colour, written under media so the texture manager can then
    // load it by the name red.png.
    Platform::Image red;
    red.width = 64;
    red.height = 32;
    red.pixels.assign(64 * 32, 0xFFFF0000u);
    Platform::PngCodec::Write(red, mFolder.Path() + "/media/red.png");
    Korrin::TextureManager* textures = Korrin::TextureManager::GetInstance();
    Korrin::Texture* look = textures->GetTexture("red.png");
    ASSERT_NE(look, nullptr);
    AnimatedSprite* sheet = Load("Sheet");
    Korrin::Texture* own = sheet->GetTexture();
    // Read before drawing, so the test can show that drawing through another texture neither swaps
    // the sprite's own texture nor changes its references.
    const int ownReferences = own->GetReferenceCount();

    EXPECT_EQ(QuadsDrawn([&] { sheet->DrawFrameTexture({100.0f, 100.0f}, 1, look); }), 1u);
    // Pixel (108, 108) lies inside the 16 x 16 frame drawn at (100, 100), so it shows the red
    // picture's colour.
    EXPECT_EQ(mRender.BackBuffer().At(108, 108), 0xFFFF0000u);
    EXPECT_EQ(sheet->GetTexture(), own);
    EXPECT_EQ(own->GetReferenceCount(), ownReferences);
    // The frame index still picks the source cell: frame 1 is column 1 of row 0.
    EXPECT_EQ(sheet->GetSrcRect(), (Rect{16, 0, 32, 16}));

    QuadsDrawn([&] { sheet->DrawFrameAt({100.0f, 100.0f}, 1); });
    // Drawn with its own texture, the same pixel shows the sheet's colour instead of red.
    EXPECT_EQ(mRender.BackBuffer().At(108, 108), 0xFF808080u);
    // Unloads the red texture loaded above.
    textures->UnloadTexture(look);
}

TEST_F(AnimatedSpriteTest, NumbersThatAreNotANumberOrTooLargeGiveZeroOrTheLimitAndDrawSafely)
{
    // 0/0 is not a number; 1e30 lies far beyond any pixel or frame count. A part of the picture is used
    // as it stands, in whole numbers, also outside the picture (64 x 32).
    Script("wild.lua", R"(
WildColour = { Image = "sheet.png", Colour = { 0/0, 1e30, -1e30, 0.5 } }
WildRect = { Image = "sheet.png", SrcRect = { 0/0, 8, 1e30, -1e30 } }
WildKeys = { Image = "sheet.png", DrawScale = { { 0/0, 1e30, 1e30, 0/0, 0 }, { 0/0, 0, 0, 0, 1 } } }
WildFrames = { Image = "sheet.png", SrcRect = { 0, 0, 1e30, 0/0 },
               Animation = { FramesCols = 0/0, FramesRows = 1e30, NumFrames = 1e30, Speed = 0/0 } }
)");
    // 2^31 as a float. The expected rectangles and vertex show that any coordinate too large to
    // fit is held at this value.
    constexpr float kMostInt = 2147483648.0f;
    // Each row gives a table, the colour of vertex 0 and the source rectangle expected just after
    // loading. In WildColour, alpha 0.5 gives 0x80, the NaN channel 0, +1e30 is held at 0xFF and
    // -1e30 at 0. NaN rectangle edges become 0, and edges of ±1e30 become ±2^31.
    const struct
    {
        const char* table;
        std::uint32_t colour;
        Rect source;
    } cases[] = {
        {"WildColour", 0x8000FF00u, Rect{0, 0, 64, 32}},
        {"WildRect", 0xFFFFFFFFu, Rect{0, 8, kMostInt, -kMostInt}},
        {"WildKeys", 0xFFFFFFFFu, Rect{0, 0, 64, 32}},
        {"WildFrames", 0xFFFFFFFFu, Rect{0, 0, kMostInt, 0}},
    };
    for (const auto& test : cases)
    {
        AnimatedSprite* sprite = mSprites.LoadAnimatedSprite(test.table, "wild.lua");
        ASSERT_NE(sprite, nullptr) << test.table;
        EXPECT_EQ(sprite->GetVertex(0).colour, test.colour) << test.table;
        EXPECT_EQ(sprite->GetSrcRect(), test.source) << test.table;
        // Each table must also get through an Update and the draw calls below, which use NaN and
        // 1e30 positions. Only that they complete is checked here.
        sprite->Update(0.5f);
        QuadsDrawn(
            [&]
            {
                sprite->Draw();
                sprite->DrawAt(Korrin::Vector2{std::nanf(""), 1e30f});
                sprite->DrawEx(std::nanf(""), 1e30f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
                sprite->DrawFrameAt(Korrin::Vector2{-1e30f, std::nanf("")}, 0);
                sprite->DrawInRectRestoring(Rect{0, 0, 100, 100}, std::nanf(""), 1e30f);
            });
    }
    // The first DrawScale key has x NaN and width 1e30, so after one draw the quad starts at 0 and
    // its right edge is held at 2^31.
    AnimatedSprite* keys = mSprites.LoadAnimatedSprite("WildKeys", "wild.lua");
    QuadsDrawn([&] { keys->Draw(); });
    EXPECT_EQ(keys->GetVertex(0).x, 0.0f) << "a position that is not a number draws at 0";
    EXPECT_EQ(keys->GetVertex(1).x, kMostInt) << "a width too large is held at the largest";
}

// A frame count out of its range (at least one frame, at most the cells of the grid) takes the nearest
// bound, with a log line naming the file, the key and the value: a flag of -1 frames still waves its
// one frame. A picture given as something else than a name is logged, and draws untextured.
TEST_F(AnimatedSpriteTest, AFrameCountOutOfRangeIsKeptInItAndAPictureOfTheWrongKindDrawsUntextured)
{
    // A 4 x 2 grid gives 8 cells, which is the upper bound of the range. Huge asks for 2^31
    // frames.
    Script("counts.lua", R"(
Minus = { Image = "sheet.png", Animation = { FramesCols = 4, FramesRows = 2, NumFrames = -1 } }
Zero = { Image = "sheet.png", Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 0 } }
Huge = { Image = "sheet.png", Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 2^31 } }
Fits = { Image = "sheet.png", Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 8 } }
TableImage = { Image = { "sheet.png" }, SrcRect = { 0, 0, 64, 32 } }
)");
    const struct
    {
        const char* table;
        std::uint32_t frames;
        const char* line; // null: nothing logged
    } cases[] = {
        {"Minus", 1, "counts.lua: Minus.Animation.NumFrames is the number -1, out of range 1 to 8: 1 used"},
        {"Zero", 1, "counts.lua: Zero.Animation.NumFrames is the number 0, out of range 1 to 8: 1 used"},
        {"Huge", 8,
         "counts.lua: Huge.Animation.NumFrames is the number 2147483648, out of range 1 to 8: 8 used"},
        {"Fits", 8, nullptr},
    };
    for (const auto& c : cases)
    {
        // Only text this load adds to the log is searched, so a line left by an earlier case
        // cannot match.
        const std::size_t before = mRender.Log().Text().size();
        AnimatedSprite* sprite = mSprites.LoadAnimatedSprite(c.table, "counts.lua");
        ASSERT_NE(sprite, nullptr) << c.table;
        EXPECT_EQ(sprite->GetFrameCount(), c.frames) << c.table;
        const std::string added = mRender.Log().Text().substr(before);
        if (c.line == nullptr)
        {
            EXPECT_EQ(added.find("NumFrames"), std::string::npos) << added;
        }
        else
        {
            EXPECT_NE(added.find(c.line), std::string::npos) << c.line << "\n" << added;
        }
        // Whatever count was used, each sprite draws exactly one quad.
        EXPECT_EQ(QuadsDrawn([&] { sprite->DrawScale(0, 0, 10, 10); }), 1u) << c.table;
    }
    AnimatedSprite* tableImage = mSprites.LoadAnimatedSprite("TableImage", "counts.lua");
    ASSERT_NE(tableImage, nullptr);
    EXPECT_EQ(tableImage->GetTexture(), nullptr);
    EXPECT_EQ(QuadsDrawn([&] { tableImage->DrawScale(0, 0, 10, 10); }), 1u) << "drawn in its colour alone";
    EXPECT_NE(mRender.Log().Text().find("counts.lua: TableImage.Image is a table, not a text"),
              std::string::npos)
        << mRender.Log().Text();
    // None of these loads raised a report box; the problems went to the log only.
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
}
