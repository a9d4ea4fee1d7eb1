#include "engine/File/FileSysManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/SkeletonManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Garden/EntityWaterWell.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Game/Backdrop/Bk01.h"
#include "game/Game/Backdrop/Bk03.h"
#include "game/Game/Backdrop/LevelBackdrop.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Game.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersAnimationManager.h"
#include "game/Pers/PersManager.h"
#include "game/Util/RotateMesh.h"
#include "platform/Image/PngCodec.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/game/LevelFileBuilder.h"
#include "tests/game/RecordedDraws.h"
#include "tests/support/ReportRecorder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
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

    Platform::Image DrawFrame()
    {
        DrawField(mGame);
        return mRender.BackBuffer();
    }

    // One frame of the render system with what `field` draws in its scene.
    template <typename Field>
    void DrawField(Field& field)
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        field.Draw();
        render.EndScene();
    }

    static std::uint32_t Rgb(const Platform::Image& image, int x, int y)
    {
        return image.At(x, y) & 0xFFFFFFu;
    }

    TestSupport::RenderFixture mRender;
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
    Korrin::SpriteManager mSprites;
    Game mGame;
};

// Where a point of a square drawn as two triangles (corners 0-1-2 and 2-3-0) samples its picture; false
// outside the square.
bool PictureAt(const Korrin::Vertex (&square)[4], float x, float y, float& u, float& v)
{
    const int triangles[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (const auto& triangle : triangles)
    {
        const Korrin::Vertex& a = square[triangle[0]];
        const Korrin::Vertex& b = square[triangle[1]];
        const Korrin::Vertex& c = square[triangle[2]];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (area == 0.0f)
        {
            continue;
        }
        const float wb = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / area;
        const float wc = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        if (wa >= 0.0f && wb >= 0.0f && wc >= 0.0f)
        {
            u = wa * a.u + wb * b.u + wc * c.u;
            v = wa * a.v + wb * b.v + wc * c.v;
            return true;
        }
    }
    return false;
}

} // namespace

TEST_F(LevelDrawTest, TheFirstLevelShowsItsBackdropTilesAndEntities)
{
    ReportRecorder::Clear();
    mGame.Init();
    mGame.StartLevel(1);
    ASSERT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
    const Platform::Image frame = DrawFrame();
    Platform::PngCodec::Write(frame, "level1.png");

    // The floor of the bottom row (row 22: y 568 to 592) is grass over earth, not the clear colour.
    const std::uint32_t clear = Rgb(frame, 0, 0);
    EXPECT_NE(Rgb(frame, 600, 580), clear);
    // The shop's awning (columns 7 and 8, its cloth 60 pixels below the top of the shop's click area) is
    // warm canvas, not the sky.
    const Entity* shop = mGame.GetLevel()->GetEntityManager()->GetEntity(Entity::kShop);
    ASSERT_NE(shop, nullptr);
    const std::uint32_t shopPixel =
        frame.At(static_cast<int>(shop->GetRect().left) + 20, static_cast<int>(shop->GetRect().top) + 60);
    EXPECT_GT((shopPixel >> 16) & 0xFF, (shopPixel >> 8) & 0xFF) << std::hex << shopPixel;
}

TEST_F(LevelDrawTest, EverySampleLevelDrawsWithoutReports)
{
    mGame.Init();
    // The three levels with maps of their own, and level 9, whose field shows the river backdrop with its
    // water wheel: every backdrop is drawn (level 3 keeps its rope clear of the wheel on the lake's).
    struct Drawn
    {
        std::uint16_t number;
        int style;
    };
    for (const auto [number, style] : {Drawn{1, 0}, Drawn{2, 1}, Drawn{3, 3}, Drawn{9, 2}})
    {
        ReportRecorder::Clear();
        mGame.StartLevel(number);
        // A frame of updates first, so that the animations have chosen their frames.
        mGame.Update(1.0f / 60.0f);
        const Platform::Image frame = DrawFrame();
        Platform::PngCodec::Write(frame, "level" + std::to_string(number) + ".png");
        EXPECT_TRUE(ReportRecorder::Boxes().empty()) << number << ": " << ReportRecorder::LastDescription();
        EXPECT_EQ(mGame.GetLevel()->GetGameField()->GetStyle(), style) << number;
    }
}

// The shop is drawn whole with the other entities, before the characters; nothing of it is drawn again in
// the entity manager's last pass, which follows the characters: whoever walks on the floor above the shop
// is drawn over it, never behind any part of it.
TEST_F(LevelDrawTest, TheShopIsDrawnWholeBeforeTheCharactersAndNothingOfItAfterThem)
{
    mGame.Init();
    ASSERT_TRUE(mGame.StartLevel(2));
    mGame.Update(1.0f / 60.0f);
    EntityManager* entities = mGame.GetLevel()->GetEntityManager();
    const Entity* shop = entities->GetEntity(Entity::kShop);
    ASSERT_NE(shop, nullptr);
    // The entity manager's passes from the first given on, alone on a cleared screen.
    const auto drawPasses = [&](int first, int last)
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        entities->ClearDrawCount();
        for (int pass = 0; pass <= last; ++pass)
        {
            if (pass >= first)
            {
                entities->Draw();
            }
            entities->CountDraw();
        }
        render.EndScene();
        return mRender.BackBuffer();
    };
    const Platform::Image cleared = drawPasses(3, 2);
    const Platform::Image beforeCharacters = drawPasses(0, 1);
    const Platform::Image afterCharacters = drawPasses(2, 2);
    // The shop, its awning's rows included, is drawn before the characters, in the rows of its click area
    // from the awning's top down; nothing in that area is drawn after them.
    const Korrin::Rect& area = shop->GetRect();
    int firstDrawn = -1;
    for (int y = static_cast<int>(area.top); y < static_cast<int>(area.bottom); ++y)
    {
        bool drawnBefore = false;
        for (int x = static_cast<int>(area.left); x < static_cast<int>(area.right); ++x)
        {
            drawnBefore |= beforeCharacters.At(x, y) != cleared.At(x, y);
            ASSERT_EQ(afterCharacters.At(x, y), cleared.At(x, y)) << "at x " << x << ", y " << y;
        }
        if (firstDrawn < 0 && drawnBefore)
        {
            firstDrawn = y;
        }
        EXPECT_TRUE(firstDrawn < 0 || drawnBefore) << "row " << y;
    }
    // The awning's top row lies in the upper part of the area.
    EXPECT_GE(firstDrawn, static_cast<int>(area.top));
    EXPECT_LT(firstDrawn, static_cast<int>(area.top) + 60);
}

// Whoever walks on a floor is drawn down to its boots, a little below the floor's top and no further: the
// fields' layout keeps what the entities draw before the characters (a shop's awning under the floor above)
// below that line, 32 pixels under the floor's top. Measured on the figures of levels 3, 25 and 46 (every
// kind of buyer, and the thieves) as the game draws them, each alone, wherever they stand or walk on a
// floor.
TEST_F(LevelDrawTest, FiguresOnAFloorAreDrawnNoLowerThan32PixelsBelowItsTop)
{
    // The figures' skeletons and animations.
    Korrin::SkeletonManager skeletons;
    PersAnimationManager animations;
    mGame.Init();
    Korrin::RenderSystem& render = mRender.Render();
    const auto drawAlone = [&](Pers* character)
    {
        render.BeginFrame();
        render.BeginScene(nullptr);
        if (character != nullptr)
        {
            character->Draw();
        }
        render.EndScene();
        return mRender.BackBuffer();
    };
    const Platform::Image cleared = drawAlone(nullptr);
    // A floor's own tiles; at a ladder's or a rope's top a figure may be on its way down.
    const auto isFloor = [](std::uint16_t tile)
    { return (tile >= 2 && tile <= 6) || (tile >= 180 && tile <= 216); };
    int measured = 0;
    int deepest = -1000;
    const auto measure = [&](const Level& level, std::uint16_t number)
    {
        for (const auto& character : level.GetPersManager()->GetCharacters())
        {
            std::int32_t i = 0;
            std::int32_t j = 0;
            character->GetIJ(i, j);
            if (!character->IsActive() || !FieldGeometry::IsInside(i, j) ||
                !isFloor(level.GetGameField()->GetTile(i, j)))
            {
                continue;
            }
            const Platform::Image alone = drawAlone(character.get());
            const Korrin::Vector2& at = character->GetPosition();
            const int floorTop = static_cast<int>(FieldGeometry::CellY(j));
            int lowest = -1;
            for (int y = floorTop; y < std::min(alone.height, floorTop + 64); ++y)
            {
                for (int x = std::max(0, static_cast<int>(at.x) - 80);
                     x < std::min(alone.width, static_cast<int>(at.x) + 80); ++x)
                {
                    if (alone.At(x, y) != cleared.At(x, y))
                    {
                        lowest = y;
                        break;
                    }
                }
            }
            ++measured;
            deepest = std::max(deepest, lowest - floorTop);
            EXPECT_LE(lowest, floorTop + 32)
                << "level " << number << ", kind " << static_cast<int>(character->GetKind()) << " at column "
                << i << ", row " << j;
        }
    };
    for (const std::uint16_t number : {3, 25, 46})
    {
        ASSERT_TRUE(mGame.StartLevel(number));
        const Level* level = mGame.GetLevel();
        // Two and a half minutes of play, looked at every second and a half.
        for (int step = 1; step <= 150 * 60; ++step)
        {
            mGame.Update(1.0f / 60.0f);
            if (step % 90 == 0)
            {
                measure(*level, number);
            }
        }
    }
    EXPECT_GT(measured, 100);
    // The boots do reach below the floor's top: the figures stand on it.
    EXPECT_GT(deepest, 16);
    std::cout << "figures measured " << measured << ", deepest boot " << deepest
              << " below the floor's top\n";
}

TEST_F(LevelDrawTest, ALevelStartedAgainLeavesNoDrawablesBehind)
{
    mGame.Init();
    mGame.StartLevel(1);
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
        const LevelBackdrop& made = *backdrop;
        EXPECT_NE(std::string(typeid(made).name()).find(name), std::string::npos) << type;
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
        Korrin::Mesh* expected = mSprites.CreateMesh(part.image, 96, 96);
        const float restU = expected->GridVertex(0, 0).u;
        RotateMesh(*expected, total, part.speed, 0.5f, 0.5f);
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
        mSprites.DeleteSprite(expected);
    }
}

// The sails and the wheel turn their pictures inside fixed squares, so a square's corners reach past the
// picture's edges; the pictures keep the drawables' own addressing (they wrap), and each picture's clear
// margin leaves nothing of it at the corners, at any turn.
TEST_F(LevelDrawTest, TheTurningSailsAndWheelWrapAndShowNothingAtTheirSquaresCorners)
{
    Bk01 mill;
    mill.Init();
    Bk03 river;
    river.Init();
    struct Turning
    {
        Korrin::Mesh* mesh;
        const char* picture;
        int x;
        int y;
    };
    std::vector<Turning> parts;
    for (std::size_t s = 0; s < mill.GetSails().size(); ++s)
    {
        parts.push_back({mill.GetSails()[s], "Mill01.png", static_cast<int>(Bk01::kSailPositions[s][0]),
                         static_cast<int>(Bk01::kSailPositions[s][1])});
    }
    parts.push_back({river.GetWheel(), "bk03_whell.png", static_cast<int>(Bk03::kWheelX),
                     static_cast<int>(Bk03::kWheelY)});
    TestSupport::RecordDrawPass(mRender, {}, [] {});
    const Platform::Image cleared = mRender.BackBuffer();
    std::vector<std::string> faults;
    // Half-second steps through a little more than an eighth of a turn either way: the corners reach
    // farthest past the picture at 45 degrees.
    for (int step = 0; step <= 20; ++step)
    {
        for (const Turning& part : parts)
        {
            ASSERT_NE(part.mesh, nullptr) << part.picture;
            const std::vector<TestSupport::DrawnPiece> pieces = TestSupport::RecordDrawPass(
                mRender, {part.picture}, [&] { part.mesh->DrawCells(part.x, part.y, 1, 1); });
            ASSERT_EQ(pieces.size(), 1u) << part.picture;
            if (pieces[0].address != Platform::TextureAddress::Wrap)
            {
                faults.push_back(std::string(part.picture) + " is not wrapped");
            }
            const Platform::Image drawn = mRender.BackBuffer();
            // The square as the device draws it: two triangles, corners 0-1-2 and 2-3-0, clockwise from
            // the top left.
            Korrin::Vertex square[4] = {part.mesh->GridVertex(0, 0), part.mesh->GridVertex(0, 1),
                                        part.mesh->GridVertex(1, 1), part.mesh->GridVertex(1, 0)};
            float left = 1e9f;
            float top = 1e9f;
            float right = -1e9f;
            float bottom = -1e9f;
            for (Korrin::Vertex& corner : square)
            {
                corner.x += static_cast<float>(part.x);
                corner.y += static_cast<float>(part.y);
                left = std::min(left, corner.x);
                top = std::min(top, corner.y);
                right = std::max(right, corner.x);
                bottom = std::max(bottom, corner.y);
            }
            std::size_t beyond = 0;
            for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y)
            {
                for (int x = static_cast<int>(left); x <= static_cast<int>(right); ++x)
                {
                    float u = 0.0f;
                    float v = 0.0f;
                    if (!PictureAt(square, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, u, v))
                    {
                        continue;
                    }
                    // Past the picture's edge by more than the filter reaches.
                    constexpr float kPast = 0.03f;
                    if (u > -kPast && u < 1.0f + kPast && v > -kPast && v < 1.0f + kPast)
                    {
                        continue;
                    }
                    ++beyond;
                    if (Rgb(drawn, x, y) != Rgb(cleared, x, y))
                    {
                        faults.push_back(std::string(part.picture) + " shows at (" + std::to_string(x) +
                                         ", " + std::to_string(y) + ") at step " + std::to_string(step));
                    }
                }
            }
            if (step == 16 && beyond == 0)
            {
                faults.push_back(std::string(part.picture) +
                                 ": an eighth of a turn reaches past the picture");
            }
        }
        mill.Update(0.5f);
        river.Update(0.5f);
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

TEST_F(LevelDrawTest, TheMillRiverSailsAndWaterWheelStandWhereTheBackdropsHaveThem)
{
    Bk01 mill;
    mill.Init();
    Bk03 river;
    river.Init();
    Korrin::Mesh* water = mill.GetRiver();
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->GetVertexRows(), 4);
    ASSERT_EQ(water->GetVertexColumns(), 2);
    // The river's banks row by row, left then right, as the game lays the mesh.
    const float banks[4][2][2] = {{{0.0f, 306.0f}, {410.0f, 306.0f}},
                                  {{500.0f, 449.0f}, {577.0f, 447.0f}},
                                  {{451.0f, 589.0f}, {559.0f, 570.0f}},
                                  {{578.0f, 721.0f}, {1007.0f, 721.0f}}};
    for (std::uint16_t row = 0; row < 4; ++row)
    {
        for (std::uint16_t column = 0; column < 2; ++column)
        {
            EXPECT_EQ(water->GridVertex(row, column).x, banks[row][column][0]) << row << ", " << column;
            EXPECT_EQ(water->GridVertex(row, column).y, banks[row][column][1]) << row << ", " << column;
        }
    }
    // Where the sails and the wheel are drawn: each sail a square of 48 pulled askew at its corners, over
    // the mill towers of the backdrop's picture; the wheel a square of 96 over its race, at three
    // quarters' alpha.
    struct Drawn
    {
        std::string picture;
        Korrin::Rect place;
        std::uint32_t alpha;
    };
    std::vector<Drawn> drawn;
    const auto record = [&](LevelBackdrop& backdrop)
    {
        for (const TestSupport::DrawnPiece& piece :
             TestSupport::RecordDrawPass(mRender, {"Mill01.png", "bk03_whell.png"}, [&] { backdrop.Draw(); }))
        {
            if (piece.picture == "Mill01.png" || piece.picture == "bk03_whell.png")
            {
                drawn.push_back({piece.picture, piece.place, piece.colour >> 24});
            }
        }
    };
    record(mill);
    record(river);
    const Drawn expected[] = {{"Mill01.png", {273.0f, 90.0f, 323.0f, 140.0f}, 255},
                              {"Mill01.png", {229.0f, 58.0f, 284.0f, 113.0f}, 255},
                              {"Mill01.png", {143.0f, 95.0f, 206.0f, 151.0f}, 255},
                              {"bk03_whell.png", {248.0f, 302.0f, 344.0f, 398.0f}, 191}};
    ASSERT_EQ(drawn.size(), std::size(expected));
    for (std::size_t piece = 0; piece < drawn.size(); ++piece)
    {
        const Drawn& got = drawn[piece];
        const Drawn& want = expected[piece];
        EXPECT_EQ(got.picture, want.picture) << piece;
        EXPECT_EQ(got.place.left, want.place.left) << got.picture << " " << piece;
        EXPECT_EQ(got.place.top, want.place.top) << got.picture << " " << piece;
        EXPECT_EQ(got.place.right, want.place.right) << got.picture << " " << piece;
        EXPECT_EQ(got.place.bottom, want.place.bottom) << got.picture << " " << piece;
        EXPECT_EQ(got.alpha, want.alpha) << got.picture << " " << piece;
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
    const Case cases[] = {{0, 0, "Bk01"}, {3, 3, "Bk04"}, {4, 0, "Bk01"}, {255, 0, "Bk01"}};
    for (const Case& c : cases)
    {
        ReportRecorder::Clear();
        TestSupport::LevelFileBuilder file = TestSupport::LevelFileBuilder::Complete();
        file.background = c.stored;
        file.scenery = {{"Flag", 100.0f, 300.0f, 0, 0}};
        Level level;
        level.Build(file.Parsed());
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
    const auto* flag = static_cast<const Korrin::AnimatedSprite*>(field.GetAnimatedObjects()[0].drawable);
    ASSERT_NE(flag, nullptr);
    for (int frame = 0; frame < 20; ++frame)
    {
        field.Update(1.0f / 60.0f);
    }
    EXPECT_NEAR(flag->GetFramePosition(), 2.0f, 1e-3f) << "a third of a second at 6 frames a second";
}

TEST_F(LevelDrawTest, SceneryOfOneTableIsDrawnAsTheKindOfItsDrawable)
{
    // A second "Flag" record of the mesh kind shares the first one's sprite and is drawn as a sprite.
    GameField field;
    field.AddAnimatedObject("Flag", 10.0f, 300.0f, 0, 0);
    field.AddAnimatedObject("Flag", 200.0f, 300.0f, 1, 0);
    ASSERT_EQ(field.GetAnimatedObjects().size(), 2u);
    ASSERT_NE(field.GetAnimatedObjects()[1].drawable, nullptr);
    const auto& flag = *field.GetAnimatedObjects()[1].drawable;
    EXPECT_EQ(typeid(flag), typeid(Korrin::AnimatedSprite));
    EXPECT_EQ(field.GetAnimatedObjects()[1].kind, 0);
    field.Update(1.0f / 60.0f);
    DrawField(field);
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}

// Records naming a table the scenery script lacks are reported once for the table and then cost nothing
// at each frame: they keep no drawable to update or draw. The others draw as before.
TEST_F(LevelDrawTest, SceneryOfAMissingTableIsReportedOnceAndKeepsNoDrawable)
{
    ReportRecorder::Clear();
    GameField field;
    for (int record = 0; record < 500; ++record)
    {
        field.AddAnimatedObject("NoSuchTable", static_cast<float>(record), 300.0f,
                                static_cast<std::uint8_t>(record % 2), 0);
    }
    field.AddAnimatedObject("Flag", 10.0f, 300.0f, 0, 0);
    ASSERT_EQ(field.GetAnimatedObjects().size(), 501u);
    for (const AnimBkObject& object : field.GetAnimatedObjects())
    {
        EXPECT_EQ(object.drawable == nullptr, object.table == "NoSuchTable") << object.table;
    }
    EXPECT_EQ(ReportRecorder::Boxes().size(), 1u) << ReportRecorder::LastDescription();
    EXPECT_NE(ReportRecorder::LastDescription().find("NoSuchTable"), std::string::npos);
    field.Update(1.0f / 60.0f);
    DrawField(field);
}

// A level that names scenery tables its script does not hold is the file at fault: its one box names the
// level and the table, the level is the file marked damaged, and the script, undamaged, still asks of a
// fault of its own.
TEST_F(LevelDrawTest, SceneryTablesALevelNamesInVainAreTheLevelsFaultNotTheScripts)
{
    ReportRecorder::Clear();
    const auto report = [](const char* file, const char* what)
    {
        const Korrin::ReportFileScope scope(file);
        Korrin::ReportAndBreak(what, Korrin::kEngineModule, "test", 1);
    };
    {
        const Korrin::ReportFileScope level("level12.lev");
        GameField field;
        for (int record = 0; record < 50; ++record)
        {
            char table[16];
            std::snprintf(table, sizeof(table), "NoSuch%05d", record);
            field.AddAnimatedObject(table, static_cast<float>(record), 300.0f,
                                    static_cast<std::uint8_t>(record % 2), 0);
        }
        field.AddAnimatedObject("Flag", 10.0f, 300.0f, 0, 0);
        EXPECT_NE(field.GetAnimatedObjects().back().drawable, nullptr);
    }
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u) << ReportRecorder::LastDescription();
    const std::string box = ReportRecorder::LastDescription();
    EXPECT_EQ(box.rfind("level12.lev names the scenery NoSuch00000, which animbk1.lua does not hold", 0), 0u)
        << box;
    report("animbk1.lua", "a fault of the script's own");
    EXPECT_EQ(ReportRecorder::Boxes().size(), 2u) << "the script was not marked damaged";
    report("level12.lev", "one more of the level");
    EXPECT_EQ(ReportRecorder::Boxes().size(), 2u) << "the level was marked damaged";
}

TEST_F(LevelDrawTest, AFieldOfAnUnknownStyleHasNoTileSheetButDrawsSafely)
{
    GameField field;
    field.LoadTileSheet(7);
    EXPECT_EQ(field.GetStyle(), 7);
    field.SetTile(0, 0, 2);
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
    for (std::uint16_t number : {1, 2, 3, 3})
    {
        mGame.StartLevel(number);
        const EntityManager& entities = *mGame.GetLevel()->GetEntityManager();
        std::vector<const Entity*> expected;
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
        EXPECT_FALSE(expected.empty()) << "level " << number;
        EXPECT_EQ(std::vector<const Entity*>(entities.GetOverlays().begin(), entities.GetOverlays().end()),
                  expected)
            << "level " << number;
    }
}
