/*
 * Loads the shipped data for the rope, the thief's cage and the bag through the fixture's sprite,
 * particle, panel and hint managers, and checks that every resource their code asks for by name
 * exists and has the shape the code expects. The pixel checks read decoded pictures directly. The
 * rope table must draw nothing past one field cell, each cage's frame 0 must be empty, and its
 * later frames must close in steadily without ever looking shut. The bag needs one frame per
 * number of its landing sequence, and the sounds are looked up in the audio list script.
 */
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Util/Array.h"
#include "game/Entity/EntityRope.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Util/HintManager.h"
#include "platform/Image/PngCodec.h"
#include "tests/game/Entity/Garden/GardenPanelFixture.h"
#include "tests/game/Pers/CageLook.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

// The ropes', the thief's and the bags' sample data: every table, page element, name, hint and sound
// their code names.
class RopeAndThiefSampleDataTest : public TestSupport::GardenPanelFixture
{
};

TEST_F(RopeAndThiefSampleDataTest, TheRopeFindsItsTablePictureEffectNamesAndPage)
{
    Korrin::Sprite* table = mSprites.LoadSprite("RopeTable", "Rope.lua");
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->GetTexture(), nullptr);
    // The source rectangle's width must equal the width the rope code uses for the table.
    EXPECT_EQ(table->GetSrcRect().right - table->GetSrcRect().left, EntityRope::kTableWidth);
    Korrin::ParticleSystem* build = mParticles.CreateParticleSystem("RopeUp.particle", "RopeUp");
    ASSERT_NE(build, nullptr);
    EXPECT_GT(build->GetEmitterCount(), 0u);
    EntityRope rope;
    rope.Init();
    // Each of the three levels, 0 to 2, must name a link.
    for (std::size_t level = 0; level < 3; ++level)
    {
        EXPECT_FALSE(rope.GetLinkName(level).empty()) << level;
    }
    // Selecting the rope's entity type makes its page current, and that page is then searched for
    // the named elements.
    mPanel.SetCurrentByType(Entity::kRope);
    Korrin::GuiContainer* page = mPanel.GetPanel(mPanel.GetCurrent());
    ASSERT_NE(page, nullptr);
    for (const char* element : {"TABROPE_BUY", "ROPE_UPGRADE", "ROPE_GARDEN_TEXT"})
    {
        EXPECT_NE(page->GetByName(element), nullptr) << element;
    }
    mHints.Load();
    for (const char* hint : {"BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4"})
    {
        EXPECT_NE(mHints.GetByName(hint), nullptr) << hint;
    }
    // The failure message is built only when the check fails, so front() is reached only once a
    // report has been recorded.
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

// The rope table's picture, coil and all, keeps within the cell its table stands in: what stands in the
// next column, a ladder's bank or a well, is never touched by it.
TEST_F(RopeAndThiefSampleDataTest, TheRopeTablesPictureKeepsWithinItsCell)
{
    // The picture is read from the media folder beside the game binary rather than through the
    // sprite manager, so its raw pixels can be counted.
    std::ifstream file(std::filesystem::path(WF_GAME_BINARY).parent_path() / "media" / "rope_table.png",
                       std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    Platform::Image picture;
    ASSERT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                           picture));
    const auto cell = static_cast<int>(FieldGeometry::kCellWidth);
    // If the picture were no wider than a cell, the outside count would be zero by construction
    // and the check would prove nothing.
    ASSERT_GT(picture.width, cell);
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            // A pixel counts as drawn when its top byte, the alpha, is non-zero; columns from the
            // cell width onward are outside.
            const bool drawn = (picture.At(x, y) >> 24) != 0;
            (x >= cell ? outside : inside) += drawn ? 1 : 0;
        }
    }
    // Requiring drawn pixels inside stops a blank picture from passing.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0) << "pixels drawn past the table's cell";
}

TEST_F(RopeAndThiefSampleDataTest, TheCageAndTheBagHaveTheirFrames)
{
    for (const char* cage : {"Cell1", "Cell2", "Cell3", "BackCell1", "BackCell2", "BackCell3"})
    {
        Korrin::AnimatedSprite* sprite = mSprites.LoadAnimatedSprite(cage, "thieflist.lua");
        ASSERT_NE(sprite, nullptr) << cage;
        // At least two frames are needed, since frame 0 is checked to be empty and frame 1 to be
        // drawn.
        ASSERT_GE(sprite->GetFrameCount(), 2u) << cage;
        // The cage is drawn at every progress: its frame 0, a thief not yet clicked, is empty.
        ASSERT_NE(sprite->GetTexture(), nullptr) << cage;
        const Platform::DeviceTexture* pixels = sprite->GetTexture()->GetDeviceTexture();
        ASSERT_NE(pixels, nullptr) << cage;
        // The frames are taken as one strip of equal widths. For example, a 256-pixel texture with
        // 4 frames gives 64-pixel frames, with frame 2 spanning x 128 to 191.
        const int frameWidth = pixels->Width() / static_cast<int>(sprite->GetFrameCount());
        const auto opaqueTexels = [&](int frame)
        {
            int count = 0;
            for (int y = 0; y < pixels->Height(); ++y)
            {
                for (int x = frame * frameWidth; x < (frame + 1) * frameWidth; ++x)
                {
                    count += (pixels->At(x, y) >> 24) != 0 ? 1 : 0;
                }
            }
            return count;
        };
        EXPECT_EQ(opaqueTexels(0), 0) << cage;
        EXPECT_GT(opaqueTexels(1), 0) << cage;
    }
    Korrin::AnimatedSprite* bag = mSprites.LoadAnimatedSprite("ThiefBag", "thieflist.lua");
    ASSERT_NE(bag, nullptr);
    // The landing sequence lists frame numbers counted from 1, so its highest entry must equal the
    // bag's frame count; the bag test sees number 6 drawn as frame index 5.
    const Korrin::Array<std::uint8_t>& landing = GameTables::Frames(40);
    std::uint8_t highest = 0;
    for (std::uint32_t i = 0; i < landing.Size(); ++i)
    {
        highest = std::max(highest, landing[i]);
    }
    EXPECT_EQ(bag->GetFrameCount(), highest) << "one frame for each number of the landing sequence";
}

// The thief is caught only when a click takes the cage past its last frame, and he vanishes at once:
// every frame a player sees is a cage still coming down, its gap shrinking frame by frame and never shut.
TEST_F(RopeAndThiefSampleDataTest, EveryCageFrameShowsHowFarTheBarsHaveComeDownAndNoneLooksShut)
{
    for (const char* level : {"1", "2", "3"})
    {
        // Tags every failure in this iteration with the cage level.
        SCOPED_TRACE(std::string("cage ") + level);
        Korrin::AnimatedSprite* front =
            mSprites.LoadAnimatedSprite(std::string("Cell") + level, "thieflist.lua");
        Korrin::AnimatedSprite* back =
            mSprites.LoadAnimatedSprite(std::string("BackCell") + level, "thieflist.lua");
        ASSERT_NE(front, nullptr);
        ASSERT_NE(back, nullptr);
        // The front and back pictures are measured together for each frame, so their frame counts
        // must agree.
        ASSERT_EQ(front->GetFrameCount(), back->GetFrameCount());
        // -1 means no frame has been measured yet, so the first frame is not compared.
        int previousGap = -1;
        // Frame 0 is skipped because it is the empty cage shown before any click.
        for (std::uint16_t frame = 1; frame < front->GetFrameCount(); ++frame)
        {
            const TestSupport::CageLook look = TestSupport::LookOfCage(*front, *back, frame);
            ASSERT_TRUE(look.drawn) << "frame " << frame;
            EXPECT_FALSE(look.LooksClosed())
                << "frame " << frame << ": a gap of " << look.gap << " of " << look.height << " px";
            if (previousGap >= 0)
            {
                // The gap must shrink strictly, so no two consecutive frames show the same
                // opening.
                EXPECT_LT(look.gap, previousGap) << "frame " << frame << " comes further down";
            }
            previousGap = look.gap;
        }
    }
}

TEST_F(RopeAndThiefSampleDataTest, TheirSoundsAreListed)
{
    Korrin::LuaScript script;
    ASSERT_EQ(script.LoadFile("audiolist1.audio", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    std::vector<std::string> listed;
    // Each element of the audiolist1 global adds its Name field; the element index is ignored.
    script.GetGlobal("audiolist1")
        .ForEachElement([&listed](int, const LuaValue& entry)
                        { listed.push_back(entry.GetField("Name").ToString()); });
    // Order and extra entries do not matter; each sound only has to appear somewhere in the list.
    for (const char* sound : {"Board", "Rope", "ConstructionOf", "upgrade", "Cage", "catch_thief",
                              "rustle_thief", "start_thief", "Money"})
    {
        EXPECT_NE(std::find(listed.begin(), listed.end(), sound), listed.end()) << sound;
    }
}
