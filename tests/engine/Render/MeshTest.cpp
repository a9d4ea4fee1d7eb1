/*
 * Checks grid meshes: one made directly from a picture and a size, and grids loaded from Lua
 * tables with their cell counts clamped and logged. It also covers texture coordinates spread
 * across a source rectangle, and AnimatedMesh frames that move the vertices between timed key
 * frames. Each load test writes a script with Script and loads a table by name. GridVertex takes
 * the row first, then the column, as the expected u and v values show.
 */
#include "engine/Render/Mesh.h"

#include "engine/Render/AnimatedMesh.h"
#include "tests/engine/Render/SpriteFixture.h"

using Korrin::AnimatedMesh;
using Korrin::Mesh;

namespace
{

class MeshTest : public TestSupport::SpriteTest
{
};

// Flag asks for 3 x 2 cells on the whole 64 x 32 picture, while Tiny and Huge ask for cell counts
// out of range. Wave, Broken, Late and Instant give FramesList entries: a time followed by x, y
// pairs for the four vertices of a 2 x 2 grid. Still has no frames.
const char* const kMeshScript = R"(
Flag = { Image = "sheet.png", NumsCell = { 3, 2 }, MeshSize = { 96, 64 }, SrcRect = { 0, 0, 64, 32 } }
Tiny = { Image = "sheet.png", NumsCell = { 1, 1 } }
Huge = { Image = "sheet.png", NumsCell = { 100000, 100000 } }
Wave = { Image = "sheet.png", NumsCell = { 2, 2 }, MeshSize = { 20, 20 },
         Animation = { FramesList = {
           { 0, 0, 0, 10, 0, 0, 10, 10, 10 },
           { 2, 20, 0, 30, 0, 20, 10, 30, 10 } } } }
Broken = { Image = "sheet.png", NumsCell = { 2, 2 },
           Animation = { FramesList = { { 0, 0, 0, 1, 0, 0, 1, 1, 1 }, { 2, 1, 2, 3, 4, "x", 5 } } } }
Late = { Image = "sheet.png", NumsCell = { 2, 2 }, Animation = { FramesList = { { "late", 1, 1, 2, 2, 3, 3, 4, 4 } } } }
Still = { Image = "sheet.png", NumsCell = { 2, 2 } }
Instant = { Image = "sheet.png", NumsCell = { 2, 2 },
            Animation = { FramesList = { { 0, 0, 0, 1, 0, 0, 1, 1, 1 }, { 0, 5, 5, 6, 5, 5, 6, 6, 6 } } } }
)";

} // namespace

TEST_F(MeshTest, AMadeMeshIsOneCellOfTheGivenSize)
{
    // One cell needs a 2 x 2 grid, hence four vertices. The far corner, row 1 column 1, sits at
    // the full size with u 1.
    Mesh* mesh = mSprites.CreateMesh("sheet.png", 64, 32);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_FLOAT_EQ(mesh->GridVertex(1, 1).x, 64.0f);
    EXPECT_FLOAT_EQ(mesh->GridVertex(1, 1).y, 32.0f);
    EXPECT_FLOAT_EQ(mesh->GridVertex(1, 1).u, 1.0f);
    // Asking for 5 x 5 cells of a one-cell mesh draws its single quad.
    EXPECT_EQ(QuadsDrawn([&] { mesh->DrawCells(100, 50, 5, 5); }), 1u);
}

TEST_F(MeshTest, LoadsItsGridFromATable)
{
    Script("mesh.lua", kMeshScript);
    Mesh* flag = mSprites.LoadMesh("Flag", "mesh.lua");
    EXPECT_EQ(flag->GetVertexColumns(), 3);
    EXPECT_EQ(flag->GetVertexRows(), 2);
    EXPECT_FLOAT_EQ(flag->GetCellWidth(), 32.0f);
    EXPECT_FLOAT_EQ(flag->GetCellHeight(), 32.0f);
    // u steps by 1 / (3 - 1) per column, so column 1 has 0.5. Row 1 is the last of two rows, so
    // its v is 1.
    EXPECT_FLOAT_EQ(flag->GridVertex(0, 1).u, 0.5f);
    EXPECT_FLOAT_EQ(flag->GridVertex(1, 2).v, 1.0f);
    // More cells asked than the grid has: the whole grid once.
    EXPECT_EQ(QuadsDrawn([&] { flag->DrawCells(0, 0, 50, 50); }), 2u);
    // The colour is read back at the far corner as opaque red.
    flag->SetColour(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(flag->GridVertex(1, 2).colour, 0xFFFF0000u);
    flag->OffsetVertexUV(1, 2, 0.25f, 0.0f);
    // Row 7 lies outside the two rows, so this call changes nothing and u keeps 1 + 0.25 from the
    // call above.
    flag->OffsetVertexUV(7, 2, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(flag->GridVertex(1, 2).u, 1.25f);

    EXPECT_EQ(mSprites.LoadMesh("Tiny", "mesh.lua")->GetVertexCount(), 4u) << "a grid is at least 2 x 2";
    EXPECT_EQ(mSprites.LoadMesh("Huge", "mesh.lua")->GetVertexCount(), 4u) << "an absurd grid is refused";
    // Each clamped count is logged with the table, the 1-based index into NumsCell, the value, the
    // range and the value used. Flag's counts fit, so it leaves no line.
    const std::string log = mRender.Log().Text();
    EXPECT_NE(log.find("mesh.lua: Tiny.NumsCell[1] is the number 1, out of range 2 to 32768: 2 used"),
              std::string::npos)
        << log;
    EXPECT_NE(
        log.find("mesh.lua: Huge.NumsCell[2] is the number 100000, out of range 2 to 32768: 32768 used"),
        std::string::npos);
    EXPECT_EQ(log.find("Flag.NumsCell"), std::string::npos);
}

// A part of the picture is used as it stands, also reaching far outside it and wider than a whole number
// spans (what lies outside, the sampler wraps).
TEST_F(MeshTest, APartFarOutsideItsPictureIsUsedAsItStands)
{
    Script("far.lua", "Far = { Image = 'sheet.png', NumsCell = { 3, 2 }, MeshSize = { 96, 64 },\n"
                      "        SrcRect = { -2^31, 0, 2^31, 64 } }\n");
    // Column 0 takes the left edge over the picture width, -2^31 / 64, and column 2 the right
    // edge, 2^31 / 64. Column 1 takes their midpoint, 0, and row 1 takes 64 / 32 = 2.
    Mesh* far = mSprites.LoadMesh("Far", "far.lua");
    ASSERT_NE(far, nullptr);
    EXPECT_FLOAT_EQ(far->GridVertex(0, 0).u, -2147483648.0f / 64.0f);
    EXPECT_FLOAT_EQ(far->GridVertex(0, 1).u, 0.0f);
    EXPECT_FLOAT_EQ(far->GridVertex(0, 2).u, 2147483648.0f / 64.0f);
    EXPECT_FLOAT_EQ(far->GridVertex(1, 2).v, 2.0f);
    // Two cells across and one down give two quads, however far the coordinates reach.
    EXPECT_EQ(QuadsDrawn([&] { far->DrawCells(0, 0, 2, 1); }), 2u);
}

TEST_F(MeshTest, AnimatedVerticesMoveBetweenKeyFrames)
{
    Script("mesh.lua", kMeshScript);
    AnimatedMesh* wave = mSprites.LoadAnimatedMesh("Wave", "mesh.lua");
    ASSERT_EQ(wave->GetFrames().size(), 2u);
    // 1 s is halfway to the frame at time 2. Vertex (0, 0) goes from x 0 toward 20 and reads 10,
    // and vertex (1, 1) goes from 10 toward 30 and reads 20. True means the animation is still
    // running.
    EXPECT_TRUE(wave->UpdateAnimation(1.0f));
    EXPECT_FLOAT_EQ(wave->GridVertex(0, 0).x, 10.0f);
    EXPECT_FLOAT_EQ(wave->GridVertex(1, 1).x, 20.0f);
    EXPECT_FALSE(wave->UpdateAnimation(1.0f)) << "resting on the last frame";
    EXPECT_FLOAT_EQ(wave->GridVertex(0, 0).x, 20.0f);

    // With looping on, running past the last frame's time restarts the clock at exactly 0 rather
    // than carrying the extra 0.5 s over.
    wave->SetLoop(true);
    EXPECT_TRUE(wave->UpdateAnimation(0.5f));
    EXPECT_FLOAT_EQ(wave->GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(wave->GridVertex(0, 0).x, 0.0f) << "a loop starts again on the first frame";
}

TEST_F(MeshTest, BrokenFramesAreLoggedAndNeverMovedTo)
{
    Script("mesh.lua", kMeshScript);
    // Broken's second entry mixes a text in with too few values. It is still kept as a frame, but
    // the load logs an error line and the vertices are never moved toward it.
    AnimatedMesh* broken = mSprites.LoadAnimatedMesh("Broken", "mesh.lua");
    ASSERT_EQ(broken->GetFrames().size(), 2u);
    EXPECT_NE(mRender.Log().Text().find("ERROR cr=4,s=2.000000"), std::string::npos);
    const float before = broken->GridVertex(1, 1).x;
    EXPECT_TRUE(broken->UpdateAnimation(0.5f));
    EXPECT_FLOAT_EQ(broken->GridVertex(1, 1).x, before);
    AnimatedMesh* late = mSprites.LoadAnimatedMesh("Late", "mesh.lua");
    ASSERT_EQ(late->GetFrames().size(), 1u);
    EXPECT_FLOAT_EQ(late->GetFrames()[0].time, 0.0f) << "a frame without a time number starts at 0";

    // A mesh with no frames still reports true from UpdateAnimation.
    AnimatedMesh* still = mSprites.LoadAnimatedMesh("Still", "mesh.lua");
    EXPECT_TRUE(still->UpdateAnimation(1.0f));
}

TEST_F(MeshTest, ALoopWhoseLastFrameIsAtTimeZeroStops)
{
    Script("mesh.lua", kMeshScript);
    AnimatedMesh* instant = mSprites.LoadAnimatedMesh("Instant", "mesh.lua");
    instant->SetLoop(true);
    // Both frames sit at time 0, so the looped animation has no length. It stops on the last
    // frame, x 5, and reports false.
    EXPECT_FALSE(instant->UpdateAnimation(0.1f));
    EXPECT_FLOAT_EQ(instant->GridVertex(0, 0).x, 5.0f);
}
