/*
 * Checks how skeleton bones draw their pictures. The fixture writes two flat 8 x 8 PNG files and
 * loads a skeleton script from the sprite fixture's media folder. It then draws every bone, in the
 * skeleton's drawing order, into the back buffer. The tests read that buffer's pixels to check
 * three things: which picture lies on top after depths change, where a picture goes after turning
 * and mirroring, and whether a bone's picture bounds match the red pixels actually drawn.
 */
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Render/SkeletonManager.h"
#include "engine/Util/Rect.h"
#include "tests/engine/Render/SpriteFixture.h"

#include <optional>

namespace
{

// Skeletons whose bones carry flat red and blue pictures of 8 x 8 pixels.
class SkeletonDrawingTest : public TestSupport::SpriteTest
{
protected:
    // Runs after the SpriteTest constructor has added the media directory, so both pictures land
    // where scripts name them; the checks mask off the top byte and compare only the colour.
    SkeletonDrawingTest()
    {
        for (const auto& [name, colour] :
             {std::pair{"red.png", 0xFFFF0000u}, std::pair{"blue.png", 0xFF0000FFu}})
        {
            Platform::Image picture;
            picture.width = 8;
            picture.height = 8;
            picture.pixels.assign(64, colour);
            Platform::PngCodec::Write(picture, mFolder.Path() + "/media/" + name);
        }
    }

    Korrin::Skeleton* Load(const std::string& text)
    {
        Script("body.lua", text);
        return mSkeletons.AddSkeleton("body.lua", "Body");
    }

    // Bones are taken by GetDrawBone rather than GetBone, so a bone later in the drawing list
    // paints over an earlier one where their pictures overlap.
    Platform::Image DrawScene(const Korrin::Skeleton& skeleton)
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        for (std::size_t i = 0; i < skeleton.GetBoneCount(); ++i)
        {
            skeleton.GetDrawBone(static_cast<std::uint16_t>(i))->Draw();
        }
        render.EndScene();
        return mRender.BackBuffer();
    }

    Korrin::SkeletonManager mSkeletons;
};

TEST_F(SkeletonDrawingTest, BonesAreDrawnBackToFrontAtTheirWorldPositions)
{
    Korrin::Skeleton* skeleton = Load("Body = { Name = 'root',\n"
                                      "  { Name = 'near', Pos = {100, 100}, Z = 1, Sprite = {'red.png'} },\n"
                                      "  { Name = 'far', Pos = {102, 102}, Z = 5, Sprite = {'blue.png'} } }");
    ASSERT_EQ(skeleton->GetBoneCount(), 3u);
    Platform::Image frame = DrawScene(*skeleton);
    // Each picture is centred on its bone: red covers 96..103, blue 98..105 (and lies behind).
    EXPECT_EQ(frame.At(101, 101) & 0xFFFFFF, 0xFF0000u) << "the nearer bone is drawn last";
    EXPECT_EQ(frame.At(104, 104) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(frame.At(96, 96) & 0xFFFFFF, 0xFF0000u);

    // Bone 1 is 'near' in tree order; depth 9 now exceeds far's 5, so after resorting it is drawn
    // first and blue covers the shared pixel.
    skeleton->GetBone(1)->mDepth = 9;
    skeleton->SortDrawingList();
    frame = DrawScene(*skeleton);
    EXPECT_EQ(frame.At(101, 101) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(SkeletonDrawingTest, APictureFollowsItsBonesTurnAndMirror)
{
    Korrin::Skeleton* skeleton =
        Load("Body = { Name = 'root', { Name = 'arm', Pos = {50, 0}, Sprite = {'red.png'} } }");
    Korrin::Bone* root = skeleton->GetRoot();
    Korrin::Bone* arm = skeleton->GetBone(1);
    // The root is placed by hand and UpdatePosition derives the arm from it: the offset (50, 0)
    // turned a quarter becomes (0, 50), putting the arm at (200, 250).
    root->mWorldPosition = {200, 200};
    arm->mAngle = 3.14159265f / 2.0f;
    arm->UpdatePosition(false);
    Platform::Image frame = DrawScene(*skeleton);
    EXPECT_EQ(frame.At(200, 250) & 0xFFFFFF, 0xFF0000u) << "turned a quarter: below the parent";
    EXPECT_NE(frame.At(250, 200) & 0xFFFFFF, 0xFF0000u);

    // Mirroring negates the offset's x before the turn, so (-50, 0) turns to (0, -50) and the arm
    // moves to (200, 150).
    arm->mMirrorHorizontal = true;
    arm->UpdatePosition(false);
    frame = DrawScene(*skeleton);
    EXPECT_EQ(frame.At(200, 150) & 0xFFFFFF, 0xFF0000u) << "mirrored: above";
    // The sprite manager still holds a single sprite after the arm was drawn twice.
    EXPECT_EQ(mSprites.GetCount(), 1u);
}

TEST_F(SkeletonDrawingTest, APicturesBoundsAreWhereItIsDrawn)
{
    Korrin::Skeleton* skeleton =
        Load("Body = { Name = 'root',\n"
             "  { Name = 'arm', Pos = {30, 0}, Rot = {3, 2}, Sprite = {'red.png'} },\n"
             "  { Name = 'bare', Pos = {0, 30} } }");
    Korrin::Bone* root = skeleton->GetRoot();
    Korrin::Bone* arm = skeleton->GetBone(1);
    EXPECT_FALSE(skeleton->GetBone(2)->GetPictureBounds().has_value()) << "a bone without a picture";
    root->mWorldPosition = {200, 200};
    // Plain; scaled, mirrored both ways about an off-centre pivot; and turned (its box then holds the
    // turned square).
    const struct
    {
        Korrin::Vector2 scale;
        bool mirrored;
        float angle;
    } poses[] = {{{1, 1}, false, 0.0f}, {{3, 2}, true, 0.0f}, {{2, 2}, false, 0.6f}};
    for (const auto& pose : poses)
    {
        arm->mScale = pose.scale;
        arm->mMirrorHorizontal = arm->mMirrorVertical = pose.mirrored;
        arm->mAngle = pose.angle;
        arm->UpdatePosition(false);
        const std::optional<Korrin::Rect> bounds = arm->GetPictureBounds();
        ASSERT_TRUE(bounds.has_value());
        const Platform::Image frame = DrawScene(*skeleton);
        // Starts inverted, with left beyond right, so the ASSERT_LT below fails unless some red
        // pixel was united into it.
        Korrin::Rect red{1e9f, 1e9f, -1e9f, -1e9f};
        for (int y = 0; y < frame.height; ++y)
        {
            for (int x = 0; x < frame.width; ++x)
            {
                if ((frame.At(x, y) & 0xFFFFFF) == 0xFF0000u)
                {
                    const auto fx = static_cast<float>(x);
                    const auto fy = static_cast<float>(y);
                    // Each red pixel adds its whole 1 x 1 cell, so an 8-pixel picture starting at
                    // 96 gives a box from 96 to 104.
                    red = red.United({fx, fy, fx + 1.0f, fy + 1.0f});
                }
            }
        }
        ASSERT_LT(red.left, red.right) << "the picture is drawn";
        // Each edge may differ from the computed bounds by up to one pixel.
        EXPECT_NEAR(red.left, bounds->left, 1.0f) << pose.angle;
        EXPECT_NEAR(red.top, bounds->top, 1.0f) << pose.angle;
        EXPECT_NEAR(red.right, bounds->right, 1.0f) << pose.angle;
        EXPECT_NEAR(red.bottom, bounds->bottom, 1.0f) << pose.angle;
    }
}

} // namespace
