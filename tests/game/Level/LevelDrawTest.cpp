/*
 * Tests of the game screen over the sample data the build made, drawn by the software device:
 * levels started and drawn, backdrops chosen by background type, birds, mill sails and water wheel
 * turned by elapsed time, scenery that shares one drawable, and the overlay list of a level's
 * entities. The fixture builds the render fixture, a file system over the game binary's folder
 * with its media directory added, a sprite manager and the game, in that order. DrawFrame runs one
 * frame of the game and hands back the back buffer. Most tests count a run as clean when
 * ReportRecorder holds no boxes.
 */
#include "engine/File/FileSysManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/SpriteManager.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityBuilding.h"
#include "game/Entity/EntityGarden.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityStorehouse.h"
#include "game/Entity/EntityWaterWell.h"
#include "game/Game/Bk01.h"
#include "game/Game/Bk03.h"
#include "game/Game/Game.h"
#include "game/Game/GameField.h"
#include "game/Game/Level.h"
#include "game/Game/LevelBackdrop.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Util/RotateMesh.h"
#include "platform/PngCodec.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/game/Level/LevelFileBuilder.h"
#include "tests/support/ReportRecorder.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>
#include <vector>

using TestSupport::ReportRecorder;

namespace
{

// The game screen over the sample data, drawn by the software device.
class LevelDrawTest : public testing::Test
{
protected:
    LevelDrawTest() { mFiles.AddDirectory("media"); }

    // Draws one frame of the whole game between BeginFrame/BeginScene and EndScene and returns the
    // back buffer as the device left it, with no present step in between.
    Platform::Image DrawFrame()
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        mGame.Draw();
        render.EndScene();
        return mRender.BackBuffer();
    }

    static std::uint32_t Rgb(const Platform::Image& image, int x, int y)
    {
        // Drops the top byte so pixels compare by their low 24 colour bits alone, e.g. 0xFF336699
        // and 0x00336699 both give 0x336699.
        return image.At(x, y) & 0xFFFFFFu;
    }

    // Members are built in the order declared and torn down in reverse, so the render fixture,
    // files and sprites exist before the game is built and outlive it.
    TestSupport::RenderFixture mRender;
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
    Korrin::SpriteManager mSprites;
    Game mGame;
};

} // namespace

TEST_F(LevelDrawTest, TheFirstLevelShowsItsBackdropTilesAndEntities)
{
    ReportRecorder::Clear();
    mGame.Init();
    mGame.StartLevel(1);
    // Checked before drawing, so a report raised while loading shows its own description rather
    // than one from the draw.
    ASSERT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
    const Platform::Image frame = DrawFrame();
    // Written to the working folder for a person to look at; nothing below reads the file.
    Platform::PngCodec::Write(frame, "level1.png");

    // The floor of the bottom row (row 22: y 568 to 592) is grass over earth, not the clear colour.
    const std::uint32_t clear = Rgb(frame, 0, 0);
    EXPECT_NE(Rgb(frame, 600, 580), clear);
    // The shop's placeholder (columns 7 and 8, 96 pixels tall above the bottom of row 22) is red.
    const Entity* shop = mGame.GetLevel()->GetEntityManager()->GetEntity(Entity::kShop);
    ASSERT_NE(shop, nullptr);
    const std::uint32_t shopPixel =
        frame.At(static_cast<int>(shop->GetRect().left) + 20, static_cast<int>(shop->GetRect().top) + 10);
    // The red byte (bits 16 to 23) must exceed the green byte (bits 8 to 15); a pixel of 0xFF2010
    // passes. The offset of 20 and 10 pixels keeps the sample inside the shop's rect, away from
    // its edges.
    EXPECT_GT((shopPixel >> 16) & 0xFF, (shopPixel >> 8) & 0xFF) << std::hex << shopPixel;
}

TEST_F(LevelDrawTest, EverySampleLevelDrawsWithoutReports)
{
    mGame.Init();
    for (std::uint16_t number = 1; number <= 3; ++number)
    {
        ReportRecorder::Clear();
        mGame.StartLevel(number);
        // A frame of updates first, so that the animations have chosen their frames.
        mGame.Update(1.0f / 60.0f);
        const Platform::Image frame = DrawFrame();
        Platform::PngCodec::Write(frame, "level" + std::to_string(number) + ".png");
        EXPECT_TRUE(ReportRecorder::Boxes().empty()) << number << ": " << ReportRecorder::LastDescription();
        // Level numbers map to field styles one below them: level 1 is style 0, level 3 is style
        // 2.
        EXPECT_EQ(mGame.GetLevel()->GetGameField()->GetStyle(), number - 1);
    }
}

TEST_F(LevelDrawTest, ALevelStartedAgainLeavesNoDrawablesBehind)
{
    mGame.Init();
    mGame.StartLevel(1);
    // The count after one start is the baseline; starting 3, 2 and 1 must come back to it, so each
    // start frees the previous level's sprites instead of adding to them.
    const std::size_t afterFirst = mSprites.GetCount();
    for (std::uint16_t number : {3, 2, 1})
    {
        mGame.StartLevel(number);
    }
    EXPECT_EQ(mSprites.GetCount(), afterFirst);
}

TEST_F(LevelDrawTest, BackdropsByTypeWithBirdsThatStartTheirFramesAgain)
{
    const std::pair<std::uint32_t, const char*> types[] = {{0, "Bk01"}, {1, "Bk02"}, {2, "Bk03"},
                                                           {3, "Bk04"}, {4, "Bk01"}, {255, "Bk01"}};
    for (const auto& [type, name] : types)
    {
        std::unique_ptr<LevelBackdrop> backdrop(LevelBackdrop::Create(type));
        // typeid names are implementation-defined and may be mangled, so only a substring is
        // sought. Types 4 and 255 are expected to fall back to Bk01.
        EXPECT_NE(std::string(typeid(*backdrop).name()).find(name), std::string::npos) << type;
    }
    std::unique_ptr<LevelBackdrop> backdrop(LevelBackdrop::Create(0));
    backdrop->Init();
    ASSERT_EQ(backdrop->GetBirds().size(), 2u);
    // The first bird shows 10 frames a second and the sheet has 4: at 0.35 s it shows frame 3.5, and the
    // step that reaches 4 starts it again at 0.
    for (int step = 0; step < 7; ++step)
    {
        backdrop->Update(0.05f);
    }
    EXPECT_NEAR(backdrop->GetBirds()[0].frame, 3.5f, 1e-4f);
    backdrop->Update(0.05f);
    EXPECT_EQ(backdrop->GetBirds()[0].frame, 0.0f);
    EXPECT_GT(backdrop->GetBirds()[0].position.x, -60.0f) << "the bird flies along its path";
}

TEST_F(LevelDrawTest, TheMillSailsAndTheWaterWheelTurnWithTheTimeThatPassed)
{
    Bk01 mill;
    mill.Init();
    Bk03 river;
    river.Init();
    // Frames of uneven length: the turn follows the time alone, 0.1 radians a second for the sails and
    // -0.125 for the wheel, the same as one turn by the whole time from rest.
    float total = 0.0f;
    // These steps add up to about 3.317 s, so the sails are expected at about 0.332 radians and
    // the wheel at about -0.415.
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.25f, 1.0f, 2.0f, 1.0f / 60.0f})
    {
        mill.Update(dt);
        river.Update(dt);
        total += dt;
    }
    struct Turning
    {
        Korrin::Mesh* mesh;
        const char* image;
        float speed;
    };
    const Turning turning[] = {{mill.GetSails()[0], "Mill01.png", 0.1f},
                               {mill.GetSails()[1], "Mill01.png", 0.1f},
                               {mill.GetSails()[2], "Mill01.png", 0.1f},
                               {river.GetWheel(), "bk03_whell.png", -0.125f}};
    for (const Turning& part : turning)
    {
        ASSERT_NE(part.mesh, nullptr) << part.image;
        // A fresh 96 by 96 mesh of the same image, turned once by the whole time, is the reference
        // the part's grid must match vertex by vertex.
        Korrin::Mesh* expected = mSprites.CreateMesh(part.image, 96, 96);
        const float restU = expected->GridVertex(0, 0).u;
        RotateMesh(*expected, total, part.speed, 0.5f, 0.5f);
        // Guards against a false pass in which neither mesh turned and both still sit at rest.
        EXPECT_GT(std::abs(expected->GridVertex(0, 0).u - restU), 0.05f) << part.image << " turns at all";
        for (std::uint16_t row = 0; row < expected->GetVertexRows(); ++row)
        {
            for (std::uint16_t column = 0; column < expected->GetVertexColumns(); ++column)
            {
                const Korrin::Vertex& got = part.mesh->GridVertex(row, column);
                EXPECT_NEAR(got.u, expected->GridVertex(row, column).u, 1e-4f) << part.image;
                EXPECT_NEAR(got.v, expected->GridVertex(row, column).v, 1e-4f) << part.image;
            }
        }
        // The reference mesh is deleted so each pass of the loop leaves the sprite manager as it
        // found it.
        mSprites.DeleteSprite(expected);
    }
}

TEST_F(LevelDrawTest, ABackgroundTypeAboveThreeIsLoggedAndTheFirstBackgroundStandsInForEverything)
{
    struct Case
    {
        std::uint8_t stored;
        std::uint8_t used;
        const char* backdrop;
    };
    // Stored types 0 and 3 are used as they are; 4 and 255 fall back to type 0 and its Bk01
    // backdrop.
    const Case cases[] = {{0, 0, "Bk01"}, {3, 3, "Bk04"}, {4, 0, "Bk01"}, {255, 0, "Bk01"}};
    for (const Case& c : cases)
    {
        ReportRecorder::Clear();
        TestSupport::LevelFileBuilder file = TestSupport::LevelFileBuilder::Complete();
        file.background = c.stored;
        file.scenery = {{"Flag", 100.0f, 300.0f, 0, 0}};
        Level level;
        level.Build(file.Parsed());
        // An unknown type raises no report box; it is only written to the log, as checked below.
        EXPECT_TRUE(ReportRecorder::Boxes().empty())
            << +c.stored << ": " << ReportRecorder::LastDescription();
        EXPECT_EQ(LevelTaskInfo::GetInstance()->backgroundType, c.used) << +c.stored;
        EXPECT_EQ(level.GetGameField()->GetStyle(), c.used) << +c.stored;
        const Blank& backdrop = *level.Find("Background");
        EXPECT_NE(std::string(typeid(backdrop).name()).find(c.backdrop), std::string::npos) << +c.stored;
        ASSERT_EQ(level.GetGameField()->GetAnimatedObjects().size(), 1u);
        EXPECT_NE(level.GetGameField()->GetAnimatedObjects()[0].drawable, nullptr)
            << +c.stored << ": the scenery comes from the used background's script";
    }
    EXPECT_NE(mRender.Log().Text().find("background type 255 unknown, background 0 used"), std::string::npos);
    // Type 3 is in range, so its case must leave no "unknown" line in the log.
    EXPECT_EQ(mRender.Log().Text().find("background type 3 unknown"), std::string::npos);
}

TEST_F(LevelDrawTest, SceneryThatSharesADrawableRunsAtItsOwnSpeedHoweverManyUseIt)
{
    // The flag shows 6 frames a second; three flags of one table share one drawable.
    GameField field;
    for (const float x : {10.0f, 200.0f, 400.0f})
    {
        field.AddAnimatedObject("Flag", x, 300.0f, 0, 0);
    }
    // Every flag's record points at the first flag's drawable, so this one pointer shows the
    // shared animation.
    const auto* flag = static_cast<const Korrin::AnimatedSprite*>(field.GetAnimatedObjects()[0].drawable);
    ASSERT_NE(flag, nullptr);
    for (int frame = 0; frame < 20; ++frame)
    {
        field.Update(1.0f / 60.0f);
    }
    // If the field advanced the shared sprite once per user, three flags would drive it to 6.0
    // instead of 2.0.
    EXPECT_NEAR(flag->GetFramePosition(), 2.0f, 1e-3f) << "a third of a second at 6 frames a second";
}

TEST_F(LevelDrawTest, SceneryOfOneTableIsDrawnAsTheKindOfItsDrawable)
{
    // A second "Flag" record of the mesh kind shares the first one's sprite and is drawn as a sprite.
    GameField field;
    field.AddAnimatedObject("Flag", 10.0f, 300.0f, 0, 0);
    // The second record asks for kind 1, but it shares the first record's sprite, so its stored
    // kind is expected to be 0.
    field.AddAnimatedObject("Flag", 200.0f, 300.0f, 1, 0);
    ASSERT_EQ(field.GetAnimatedObjects().size(), 2u);
    ASSERT_NE(field.GetAnimatedObjects()[1].drawable, nullptr);
    EXPECT_EQ(typeid(*field.GetAnimatedObjects()[1].drawable), typeid(Korrin::AnimatedSprite));
    EXPECT_EQ(field.GetAnimatedObjects()[1].kind, 0);
    field.Update(1.0f / 60.0f);
    Korrin::RenderSystem& render = mRender.Render();
    render.BeginFrame();
    render.BeginScene(nullptr);
    field.Draw();
    render.EndScene();
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}

TEST_F(LevelDrawTest, AFieldOfAnUnknownStyleHasNoTileSheetButDrawsSafely)
{
    GameField field;
    // Style 7 has no tile sheet; the style is still stored as given.
    field.LoadTileSheet(7);
    EXPECT_EQ(field.GetStyle(), 7);
    field.SetTile(0, 0, 2);
    // Tile 60000 and decoration 65535 are far beyond any sheet, and both draws and CountDraw run
    // over them; the test passes when the frame completes at full width.
    field.SetTile(1, 1, 60000);
    field.AddDecoration(0, 2, 25, 65535);
    field.AddCellMark(3, 3);
    field.SetRopeHighlight(0, {4, 4});
    const Platform::Image frame = [&]
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        field.Draw();
        field.CountDraw();
        field.Draw();
        render.EndScene();
        return mRender.BackBuffer();
    }();
    EXPECT_EQ(frame.width, 1024);
}

// The level's extra pass draws the overlays (hint arrows) of the entities that joined the overlay list
// when they were set up: every building, garden bed, storehouse and well, each once, in their walking
// order; a level started again starts a list of its own.
TEST_F(LevelDrawTest, BuildingsBedsTheStorehouseAndTheWellJoinTheOverlayListOnce)
{
    mGame.Init();
    // Level 3 is started twice in a row, so a restart that appended to the old overlay list
    // instead of starting a new one would fail on the second pass.
    for (std::uint16_t number : {1, 2, 3, 3})
    {
        mGame.StartLevel(number);
        const EntityManager& entities = *mGame.GetLevel()->GetEntityManager();
        std::vector<const Entity*> expected;
        // The expected list follows the order in which GetEntities yields its entries. The overlay
        // list must match it exactly, so a missing, duplicated or reordered entity fails the
        // check.
        for (const auto& [type, entity] : entities.GetEntities())
        {
            if (dynamic_cast<const EntityBuilding*>(entity) != nullptr ||
                dynamic_cast<const EntityGarden*>(entity) != nullptr ||
                dynamic_cast<const EntityStorehouse*>(entity) != nullptr ||
                dynamic_cast<const EntityWaterWell*>(entity) != nullptr)
            {
                expected.push_back(entity);
            }
        }
        // Guards against a vacuous pass on a level that has none of these four kinds of entity.
        EXPECT_FALSE(expected.empty()) << "level " << number;
        EXPECT_EQ(std::vector<const Entity*>(entities.GetOverlays().begin(), entities.GetOverlays().end()),
                  expected)
            << "level " << number;
    }
}
