#include "engine/Render/Sprite.h"

#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Texture.h"
#include "engine/Script/LuaScript.h"
#include "tests/engine/Render/SpriteFixture.h"

#include <gmock/gmock.h>
#include <string>

using Korrin::NullSprite;
using Korrin::Rect;
using Korrin::RenderData;
using Korrin::Sprite;
using TestSupport::ReportRecorder;

namespace
{

class SpriteTest : public TestSupport::SpriteTest
{
};

struct Corner
{
    float x, y, u, v;
};

std::vector<Corner> Corners(const NullSprite& sprite)
{
    std::vector<Corner> corners;
    for (int i = 0; i < 4; ++i)
    {
        const Korrin::Vertex& vertex = sprite.GetVertex(i);
        corners.push_back({vertex.x, vertex.y, vertex.u, vertex.v});
    }
    return corners;
}

MATCHER_P4(IsCorner, x, y, u, v, "")
{
    return arg.x == x && arg.y == y && arg.u == u && arg.v == v;
}

} // namespace

TEST_F(SpriteTest, DrawWritesTheQuadBottomLeftFirstWithMatchingTextureCoordinates)
{
    Sprite* sprite = mSprites.CreateSprite("Sheet.png");
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->GetSrcRect(), (Rect{0, 0, 64, 32}));
    sprite->SetSrcRect(16, 8, 32, 24);
    EXPECT_EQ(QuadsDrawn([&] { sprite->Draw(100, 50); }), 1u);
    EXPECT_THAT(Corners(*sprite), testing::ElementsAre(IsCorner(100.0f, 66.0f, 0.25f, 0.75f),
                                                       IsCorner(116.0f, 66.0f, 0.5f, 0.75f),
                                                       IsCorner(116.0f, 50.0f, 0.5f, 0.25f),
                                                       IsCorner(100.0f, 50.0f, 0.25f, 0.25f)));
    sprite->SetMirrorH(true);
    sprite->SetMirrorV(true);
    sprite->SetSrcRect(16, 8, 32, 24);
    EXPECT_THAT(Corners(*sprite), testing::ElementsAre(IsCorner(100.0f, 66.0f, 0.5f, 0.25f),
                                                       IsCorner(116.0f, 66.0f, 0.25f, 0.25f),
                                                       IsCorner(116.0f, 50.0f, 0.25f, 0.75f),
                                                       IsCorner(100.0f, 50.0f, 0.5f, 0.75f)));
}

// A picture asked for and not had (missing or damaged) is logged, and its drawable still draws, untextured,
// in its colour, as a drawable made without a picture does.
TEST_F(SpriteTest, AMissingImageDrawsUntexturedInItsColourAndIsLogged)
{
    Sprite* sprite = mSprites.CreateSprite("nothing.png");
    EXPECT_EQ(sprite->GetTexture(), nullptr);
    EXPECT_NE(mRender.Log().Text().find("NullSprite::LoadImage is NULL nothing.png"), std::string::npos);
    sprite->SetColour(1.0f, 0.5f, 0.0f, 1.0f);
    mRender.Render().SetClearColour(Korrin::Colour{0.0f, 0.0f, 0.0f, 1.0f});
    mRender.Device().RecordDrawCalls(4);
    EXPECT_EQ(QuadsDrawn([&] { sprite->DrawScale(10, 20, 30, 40); }), 1u);
    ASSERT_EQ(mRender.Device().DrawCalls().size(), 1u);
    EXPECT_EQ(mRender.Device().DrawCalls()[0].texture, nullptr);
    const Platform::Image frame = mRender.BackBuffer();
    auto pixel = [&frame](int x, int y)
    { return frame.pixels[static_cast<std::size_t>(y * frame.width + x)]; };
    EXPECT_EQ(pixel(25, 40), 0xFFFF8000u) << "the drawable's own colour";
    EXPECT_EQ(pixel(45, 40) & 0xFFFFFFu, 0u) << "and only where it lies";
    Sprite* empty = mSprites.CreateSprite("empty");
    EXPECT_EQ(empty->GetSrcRect(), Rect{});
    EXPECT_EQ(QuadsDrawn([&] { empty->DrawScale(0, 0, 10, 10); }), 1u);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

// A picture that a data file names and that is not there (a name cut short, garbled or left out) is that
// file's fault: the log names the file beside the picture, and the drawable draws untextured in its place.
// A picture asked for by code alone names no file.
TEST_F(SpriteTest, APictureThatCannotBeLoadedIsLoggedUnderTheFileNamingIt)
{
    Script("pictures.lua", "Gone = { Image = \"shee.png\" }\nGarbled = { Image = \"\xff\xfesheet.png\" }\n"
                           "Unnamed = { Pos = { 1, 2 } }\nHere = { Image = \"sheet.png\" }\n");
    const struct
    {
        const char* table;
        bool textured;
        const char* line; // null: no line naming the file
    } cases[] = {
        {"Gone", false, "pictures.lua: the picture \"shee.png\" it names cannot be loaded"},
        {"Garbled", false, "pictures.lua: Garbled.Image is a text that is not valid UTF-8"},
        {"Unnamed", false, "pictures.lua: Unnamed.Image is missing, not a text"},
        {"Here", true, nullptr},
    };
    for (const auto& c : cases)
    {
        const std::size_t before = mRender.Log().Text().size();
        Sprite* sprite = mSprites.LoadSprite(c.table, "pictures.lua");
        ASSERT_NE(sprite, nullptr) << c.table;
        EXPECT_EQ(sprite->GetTexture() != nullptr, c.textured) << c.table;
        EXPECT_EQ(QuadsDrawn([&] { sprite->Draw(0, 0); }), 1u) << c.table;
        const std::string added = mRender.Log().Text().substr(before);
        if (c.line == nullptr)
        {
            EXPECT_EQ(added.find("pictures.lua"), std::string::npos) << added;
        }
        else
        {
            EXPECT_NE(added.find(c.line), std::string::npos) << added;
        }
    }
    mSprites.CreateSprite("nothing.png");
    EXPECT_EQ(mRender.Log().Text().find("\"nothing.png\" it names"), std::string::npos);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

// A list naming thousands of missing pictures (a picture cache list) leaves some lines, not thousands: the
// lines about the pictures it names count against the list, within the lines the log keeps of one file. A
// picture it names that is there still loads, and a picture the code names alone is logged as ever.
TEST_F(SpriteTest, AListNamingThousandsOfMissingPicturesLeavesALogOfSomeLines)
{
    Script("cachelist.lua", "List = {}\n");
    const auto lines = [this](const std::string& text)
    {
        const std::string log = mRender.Log().Text();
        std::size_t count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        {
            ++count;
        }
        return count;
    };
    {
        Korrin::LuaScript list;
        list.LoadFile("cachelist.lua", Korrin::LuaScript::IfMissing::Report);
        for (int picture = 0; picture < 5000; ++picture)
        {
            mSprites.CreateSprite("wfmissing" + std::to_string(picture) + ".png");
        }
        EXPECT_NE(mSprites.CreateSprite("sheet.png")->GetTexture(), nullptr);
    }
    EXPECT_LE(lines("wfmissing"), 100u);
    EXPECT_GE(lines("wfmissing"), 50u) << "the first lines stay";
    EXPECT_EQ(lines("Create Texture: sheet.png"), 1u);
    mSprites.CreateSprite("nothing.png");
    EXPECT_EQ(lines("NullSprite::LoadImage is NULL nothing.png"), 1u);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

// A part of a picture is used as it stands, also where it reaches outside the picture: the quad takes its
// size and its texture coordinates its numbers, and the sampler wraps what lies outside (the grey sheet
// shows everywhere). Each edge outside the picture is logged under the file.
TEST_F(SpriteTest, APartReachingOutsideItsPictureIsDrawnAsItStands)
{
    Script("parts.lua", "Beyond = { Image = \"sheet.png\", SrcRect = { -32, 16, 96, 64 } }\n");
    Sprite* sprite = mSprites.LoadSprite("Beyond", "parts.lua");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetSrcRect(), (Rect{-32, 16, 96, 64}));
    mRender.Render().SetClearColour(Korrin::Colour{0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(QuadsDrawn([&] { sprite->Draw(100, 50); }), 1u);
    EXPECT_THAT(Corners(*sprite),
                testing::ElementsAre(IsCorner(100.0f, 98.0f, -0.5f, 2.0f),
                                     IsCorner(228.0f, 98.0f, 1.5f, 2.0f), IsCorner(228.0f, 50.0f, 1.5f, 0.5f),
                                     IsCorner(100.0f, 50.0f, -0.5f, 0.5f)));
    const Platform::Image frame = mRender.BackBuffer();
    auto pixel = [&frame](int x, int y)
    { return frame.pixels[static_cast<std::size_t>(y * frame.width + x)]; };
    for (const auto& [x, y] : {std::pair{100, 50}, std::pair{163, 73}, std::pair{227, 97}})
    {
        EXPECT_EQ(pixel(x, y), 0xFF808080u) << x << "," << y;
    }
    EXPECT_EQ(pixel(228, 97) & 0xFFFFFFu, 0u);
    const std::string log = mRender.Log().Text();
    for (const char* line : {"parts.lua: Beyond.SrcRect[1] is the number -32, out of its picture's range 0 "
                             "to 64: used as it stands",
                             "parts.lua: Beyond.SrcRect[3] is the number 96, out of its picture's range 0 to "
                             "64: used as it stands",
                             "parts.lua: Beyond.SrcRect[4] is the number 64, out of its picture's range 0 to "
                             "32: used as it stands"})
    {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(log.find("SrcRect[2]"), std::string::npos) << "an edge inside the picture says nothing";
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(SpriteTest, DrawExOfAnOddSizeIsOnePixelWider)
{
    Sprite* sprite = mSprites.CreateSprite("sheet.png");
    sprite->SetSrcRect(0, 0, 15, 10);
    QuadsDrawn([&] { sprite->DrawEx(100.0f, 100.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f); });
    EXPECT_FLOAT_EQ(sprite->GetVertex(1).x - sprite->GetVertex(0).x, 16.0f);
    EXPECT_FLOAT_EQ(sprite->GetVertex(0).y - sprite->GetVertex(3).y, 10.0f);
    EXPECT_FLOAT_EQ(sprite->GetVertex(0).x, 92.0f); // centred on (x + pivot)
    // A quarter turn about (x, y) with the pivot 10 to the right moves the centre below (x, y).
    QuadsDrawn([&] { sprite->DrawEx(100.0f, 100.0f, 1.0f, 1.0f, 1.5707964f, 10.0f, 0.0f); });
    const float centreX = (sprite->GetVertex(0).x + sprite->GetVertex(2).x) * 0.5f;
    const float centreY = (sprite->GetVertex(0).y + sprite->GetVertex(2).y) * 0.5f;
    EXPECT_NEAR(centreX, 100.0f, 1e-3);
    EXPECT_NEAR(centreY, 110.0f, 1e-3);
}

TEST_F(SpriteTest, DrawInRectClipsAndKeepsTheNarrowedRectangle)
{
    Sprite* sprite = mSprites.CreateSprite("sheet.png");
    const Rect clip{100, 100, 200, 200};
    EXPECT_EQ(QuadsDrawn([&] { sprite->DrawInRect(Rect{0, 0, 64, 32}, clip, 300.0f, 120.0f); }), 0u);
    EXPECT_EQ(QuadsDrawn([&] { sprite->DrawInRect(Rect{0, 0, 64, 32}, clip, 68.0f, 120.0f); }), 1u);
    // The right half shows, placed at the clip's left edge.
    EXPECT_EQ(sprite->GetSrcRect(), (Rect{32, 0, 64, 32}));
    EXPECT_FLOAT_EQ(sprite->GetVertex(0).x, 100.0f);
    EXPECT_FLOAT_EQ(sprite->GetVertex(1).x, 132.0f);

    sprite->SetSrcRect(0, 0, 64, 32);
    QuadsDrawn([&] { sprite->DrawInRectRestoring(clip, 150.0f, 180.0f); });
    EXPECT_EQ(sprite->GetSrcRect(), (Rect{0, 0, 64, 32}));
    EXPECT_FLOAT_EQ(sprite->GetVertex(1).x, 200.0f);
    EXPECT_FLOAT_EQ(sprite->GetVertex(0).y, 200.0f);
}

TEST_F(SpriteTest, LoadsEveryKeyOfATable)
{
    Script("things.lua", R"(
Plain = { Image = "sheet.png", Pos = { 5, 6 }, SrcRect = { 8, 4, 40 }, Colour = { 0.5, 0.25 },
          BlendMode = "add", MirrorH = 1 }
Misspelt = { Image = "sheet.png", BlendMode = "adde" }
Alpha = { BlendMode = "alpha" }
)");
    Sprite* plain = mSprites.LoadSprite("Plain", "things.lua");
    EXPECT_EQ(plain->GetImageName(), "sheet.png");
    EXPECT_EQ(plain->GetPosition(), (Korrin::Vector2{5, 6}));
    EXPECT_EQ(plain->GetSrcRect(), (Rect{8, 4, 40, 0}));
    EXPECT_EQ(plain->GetColour(), (Korrin::Colour{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(plain->GetVertex(2).colour, 0xFF8040FFu);
    EXPECT_EQ(plain->GetBlendMode(), RenderData::kBlendAdd);
    EXPECT_TRUE(plain->IsMirroredH());
    EXPECT_FLOAT_EQ(plain->GetVertex(0).u, 40.0f / 64.0f);
    EXPECT_EQ(mSprites.LoadSprite("Misspelt", "things.lua")->GetBlendMode(), RenderData::kBlendInverseColour);
    EXPECT_EQ(mSprites.LoadSprite("Alpha", "things.lua")->GetBlendMode(), RenderData::kBlendAlpha);
    // A table that is not there leaves the base state.
    Sprite* missing = mSprites.LoadSprite("Nothing", "things.lua");
    EXPECT_EQ(missing->GetTexture(), nullptr);
    EXPECT_EQ(missing->GetColour(), (Korrin::Colour{1, 1, 1, 1}));
}

TEST_F(SpriteTest, EachKindLoadedFromAFileWithoutItsTableSaysSoAndStaysEmpty)
{
    Script("things.lua", "Other = { Image = \"sheet.png\" }\n");
    const Korrin::NullSprite* sprite = mSprites.LoadSprite("Nothing", "things.lua");
    const Korrin::AnimatedSprite* sheet = mSprites.LoadAnimatedSprite("Sheet", "things.lua");
    const Korrin::Mesh* mesh = mSprites.LoadMesh("Flag", "things.lua");
    for (const Korrin::NullSprite* drawable :
         {sprite, static_cast<const NullSprite*>(sheet), static_cast<const NullSprite*>(mesh)})
    {
        EXPECT_EQ(drawable->GetTexture(), nullptr);
    }
    EXPECT_EQ(sheet->GetFrameCount(), 0u);
    // The mesh keeps a grid of 2 x 2 vertices so that its corners can always be reached.
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    const std::string log = mRender.Log().Text();
    EXPECT_NE(log.find("things.lua: no table \"Nothing\"; the picture stays empty"), std::string::npos)
        << log;
    EXPECT_NE(log.find("things.lua: no table \"Sheet\"; the picture stays empty"), std::string::npos) << log;
    EXPECT_NE(log.find("things.lua: no table \"Flag\"; the mesh stays empty"), std::string::npos) << log;
}

TEST_F(SpriteTest, TheManagerDeletesOnlyWhatItHolds)
{
    Sprite* kept = mSprites.CreateSprite("sheet.png");
    Sprite stranger("empty");
    mSprites.DeleteSprite(&stranger);
    EXPECT_EQ(mSprites.GetCount(), 1u);
    Korrin::Texture* texture = kept->GetTexture();
    Sprite* second = mSprites.CreateSprite("SHEET.PNG");
    EXPECT_EQ(second->GetTexture(), texture);
    EXPECT_EQ(texture->GetReferenceCount(), 1);
    mSprites.DeleteSprite(kept);
    EXPECT_EQ(mSprites.GetCount(), 1u);
    EXPECT_EQ(texture->GetReferenceCount(), 0);
    mSprites.DeleteAll();
    EXPECT_EQ(Korrin::TextureManager::GetInstance()->GetTextureCount(), 0u);
}

TEST_F(SpriteTest, ReleasingDeletesTheDrawableOnceAndForgetsIt)
{
    Sprite* sprite = mSprites.CreateSprite("sheet.png");
    Korrin::AnimatedSprite* sheet = mSprites.CreateAnimatedSprite("sheet.png");
    Korrin::SpriteManager::Release(sprite);
    EXPECT_EQ(sprite, nullptr);
    EXPECT_EQ(mSprites.GetCount(), 1u);
    // A second release of the same owner's pointer is harmless, beside one released with it.
    Korrin::SpriteManager::Release(sprite, sheet);
    EXPECT_EQ(sprite, nullptr);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(mSprites.GetCount(), 0u);
}

TEST_F(SpriteTest, AGivenTextureIsHeldAndGivenBackInBalance)
{
    Korrin::TextureManager* textures = Korrin::TextureManager::GetInstance();
    Korrin::Texture* frame = textures->CreateRenderTexture("RenderTexture");
    Sprite* sprite = mSprites.CreateSprite("empty");
    sprite->SetTexture(frame);
    EXPECT_EQ(sprite->GetSrcRect(), (Rect{0, 0, 1024, 768}));
    EXPECT_FLOAT_EQ(sprite->GetVertex(2).x, 1024.0f);
    mSprites.DeleteSprite(sprite);
    // The texture's creator still holds it.
    ASSERT_EQ(textures->GetRenderTextures().size(), 1u);
    EXPECT_EQ(textures->GetRenderTextures()[0], frame);
    EXPECT_EQ(frame->GetReferenceCount(), 0);
}
