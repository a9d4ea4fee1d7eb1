#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Texture.h"
#include "engine/Util/Array.h"
#include "engine/Util/Rect.h"
#include "game/Entity/Garden/Plant.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Util/AniMeshContainer.h"
#include "platform/Image/PngCodec.h"
#include "tests/game/SampleMedia.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <vector>

// The garden's and the well's sample data: every sprite holds the frames its tables name, and the
// visuals hold the parts the garden sets from its stage sprites.
class GardenSampleDataTest : public TestSupport::SampleMediaTest
{
protected:
    GardenSampleDataTest() { GameTables::Build(); }
    ~GardenSampleDataTest() override { GameTables::Free(); }

    // The largest entry of the tables: the frames the sprite they draw must have.
    static std::size_t MostFrames(const std::vector<std::uint32_t>& tables)
    {
        std::size_t most = 0;
        for (const std::uint32_t table : tables)
        {
            const Korrin::Array<std::uint8_t>& entries = GameTables::Frames(table);
            for (std::uint32_t i = 0; i < entries.Size(); ++i)
            {
                most = std::max<std::size_t>(most, entries[i]);
            }
        }
        return most;
    }
};

TEST_F(GardenSampleDataTest, EveryPlantSpriteHasTheFramesItsGrowthTablesName)
{
    struct Case
    {
        const char* table;
        std::vector<std::uint32_t> tables;
    };
    const Case cases[] = {
        {"CarrotCenter", {1}},       {"CarrotRight", {2}},     {"CarrotLeft", {3}},
        {"Tomato", {4, 5, 6, 7, 8}}, {"PotatoesCenter", {9}},  {"PotatoesRight", {10}},
        {"PotatoesLeft", {11}},      {"PotatoesD", {12}},      {"SunflowerM", {13, 17, 18}},
        {"SunflowerF1", {14}},       {"SunflowerF3", {15}},    {"SunflowerF2", {16}},
        {"WheatCenter", {19, 22}},   {"WheatRight", {20, 23}}, {"WheatLeft", {21, 24}},
    };
    for (const Case& test : cases)
    {
        Korrin::AnimatedSprite* sprite = mSprites.LoadAnimatedSprite(test.table, "Plants.lua");
        ASSERT_NE(sprite, nullptr) << test.table;
        EXPECT_EQ(sprite->GetFrameCount(), MostFrames(test.tables)) << test.table;
        EXPECT_NE(sprite->GetTexture(), nullptr) << test.table;
    }
    // The sunflower heads' offsets follow the stalk's frames: one at least for each.
    for (std::uint32_t offsets = 30; offsets <= 32; ++offsets)
    {
        EXPECT_GE(GameTables::Offsets(offsets).Size(), MostFrames({13})) << offsets;
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(GardenSampleDataTest, TheGardensAndTheWellsPicturesHaveTheirFrames)
{
    struct Case
    {
        const char* table;
        const char* file;
        std::size_t frames;
    };
    const Case cases[] = {{"Seeds", "Seeds.lua", 5},           {"garden01", "garden.lua", 6},
                          {"garden05", "garden.lua", 6},       {"BuyGarden", "garden.lua", 2},
                          {"Waterwell1", "Waterwell.lua", 17}, {"Waterwell2", "Waterwell.lua", 15},
                          {"Waterwell3", "Waterwell.lua", 12}, {"Pail01", "Waterwell.lua", 14},
                          {"Pail03", "Waterwell.lua", 14}};
    for (const Case& test : cases)
    {
        Korrin::AnimatedSprite* sprite = mSprites.LoadAnimatedSprite(test.table, test.file);
        ASSERT_NE(sprite, nullptr) << test.table;
        EXPECT_GE(sprite->GetFrameCount(), test.frames) << test.table;
        EXPECT_NE(sprite->GetTexture(), nullptr) << test.table;
    }
    // The well's and the pails' frame tables name no frame past their pictures'.
    EXPECT_EQ(MostFrames({33}), 17u);
    EXPECT_EQ(MostFrames({34}), 15u);
    EXPECT_EQ(MostFrames({35}), 12u);
    EXPECT_EQ(MostFrames({36, 37, 38}), 14u);
    for (const char* mesh : {"garden1.mesh", "garden2.mesh", "garden3.mesh", "garden4.mesh", "garden5.mesh",
                             "garden1_up.mesh", "s_table03.mesh"})
    {
        AniMeshContainer visual;
        visual.Load(mesh, true);
        // The garden sets the texture of the first three parts from its stage sprites.
        EXPECT_GE(visual.GetEntityCount(), std::string(mesh) == "s_table03.mesh" ? 2u : 3u) << mesh;
        EXPECT_EQ(visual.GetTextureCount(), 1u) << mesh;
    }
    EXPECT_GT(mParticles.CreateParticleSystem("GardenUpgrade.particle", "GardenUpgrade")->GetEmitterCount(),
              0u);
    // The gardener's magic on his first arrival.
    EXPECT_EQ(mParticles.CreateParticleSystem("char_magic.particle", "char_magic")->GetEmitterCount(), 2u);
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

// A sunflower's heads are drawn apart from its stalk and move with the stalk's frame as it sways. In
// every frame they show in, each head sits on its stem: the stalk's picture has its stem's green right
// under the head's centre. Each head is drawn at its own place for each frame of the stalk: the head's
// place (35, -40) moved by its offset for that frame, the second head lowest on the stalk's last frame.
TEST_F(GardenSampleDataTest, ASunflowersHeadsSitOnTheirStemsInEveryFrameTheyShowIn)
{
    const std::filesystem::path file =
        std::filesystem::path(WF_GAME_BINARY).parent_path() / "media" / "plant_sunflower.png";
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    Platform::Image stalkPicture;
    ASSERT_TRUE(Platform::PngCodec::Decode(bytes.data(), bytes.size(), stalkPicture)) << file;

    Plant plant;
    plant.Init();
    plant.Place(10, 12);
    plant.SetType(Plant::kSunflower);
    plant.SetSownMark(Plant::kSunflower);
    plant.SetFruitCount(Plant::kMostFruits);
    const Korrin::AnimatedSprite* stalk = plant.GetPartSprite(Plant::kStalkSprite);
    ASSERT_NE(stalk, nullptr);
    Korrin::RenderSystem& render = mRender.Render();
    // Where each head's centre is drawn from the bed's place, by the stalk's frame.
    std::map<int, std::pair<float, float>> heads[Plant::kMostFruits];
    std::set<int> framesWithHeads;
    for (int step = 0; step < 60 * 30 && plant.GetStage() == Plant::kGrowing; ++step)
    {
        plant.Update(1.0f / 60.0f);
        mRender.Device().RecordDrawCalls(16);
        render.BeginFrame();
        render.BeginScene(nullptr);
        plant.Draw();
        render.EndScene();
        const Korrin::Rect& source = stalk->GetSrcRect();
        const int frame = static_cast<int>(source.left / source.Width()) +
                          static_cast<int>(source.top / source.Height()) *
                              (stalk->GetTextureWidth() / static_cast<int>(source.Width()));
        // The stalk is drawn upright, its picture's top-left corner at its quad's fourth corner.
        const Korrin::Vertex& corner = stalk->GetVertex(3);
        const auto stemGreen = stalkPicture.At(static_cast<int>(source.left + source.Width() / 2.0f),
                                               static_cast<int>(source.bottom) - 3);
        for (std::size_t j = 0; j < Plant::kMostFruits; ++j)
        {
            const Korrin::AnimatedSprite* head = plant.GetPartSprite(Plant::kHeadSprite + j);
            ASSERT_TRUE(head != nullptr && head->GetTexture() != nullptr) << "head " << j;
            const bool drawn =
                std::any_of(mRender.Device().DrawCalls().begin(), mRender.Device().DrawCalls().end(),
                            [&](const Platform::DrawRecord& call)
                            { return call.texture == head->GetTexture()->GetDeviceTexture(); });
            if (!drawn)
            {
                continue;
            }
            framesWithHeads.insert(frame);
            Korrin::Vector2 centre;
            for (int v = 0; v < 4; ++v)
            {
                centre.x += head->GetVertex(v).x / 4.0f;
                centre.y += head->GetVertex(v).y / 4.0f;
            }
            const int x = static_cast<int>(source.left + std::floor(centre.x - corner.x));
            const int y = static_cast<int>(source.top + std::floor(centre.y - corner.y));
            ASSERT_TRUE(x >= source.left && x < source.right && y >= source.top && y < source.bottom)
                << "head " << j << " off the stalk's frame " << frame;
            EXPECT_EQ(stalkPicture.At(x, y), stemGreen) << "head " << j << " on the stalk's frame " << frame;
            heads[j][frame] = {centre.x - plant.GetX(), centre.y - plant.GetY()};
        }
    }
    EXPECT_EQ(framesWithHeads, (std::set<int>{8, 9, 10, 11})) << "the heads show as the stalk sways";
    const std::map<int, std::pair<float, float>> places[Plant::kMostFruits] = {
        {{8, {28.0f, -66.0f}}, {9, {30.0f, -61.0f}}, {10, {32.0f, -51.0f}}, {11, {30.0f, -52.0f}}},
        {{8, {49.0f, -39.0f}}, {9, {49.0f, -34.0f}}, {10, {50.0f, -31.0f}}, {11, {49.0f, -28.0f}}},
        {{8, {15.0f, -32.0f}}, {9, {13.0f, -29.0f}}, {10, {15.0f, -28.0f}}, {11, {14.0f, -24.0f}}},
    };
    for (std::size_t j = 0; j < Plant::kMostFruits; ++j)
    {
        EXPECT_EQ(heads[j], places[j]) << "head " << j;
    }
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}
