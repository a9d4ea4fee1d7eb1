/*
 * Loads the entities' sample pictures, particle effects, fonts and icon sheet through the
 * fixture's sprite, particle, font and file managers, and checks that each holds what the game
 * code reads. Animated sprites must have their expected frame counts and a texture, and each named
 * particle effect must have at least one emitter. Each game font must have a smiling-face glyph,
 * and each queued goods' icon frame must look like a drawn picture rather than a plain ball.
 * Loaders put problems into Reports(), which the first test requires to be empty at its end.
 */
#include "engine/File/FileData.h"
#include "engine/Gui/Font.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "game/Entity/EntityTaskManager.h"
#include "game/Game/Tables/GameTables.h"
#include "platform/Image/PngCodec.h"
#include "tests/game/SampleMedia.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>

// The entities' sample data: the pictures their scripts name exist and hold the frames the code reads.
class EntitySampleDataTest : public TestSupport::SampleMediaTest
{
};

TEST_F(EntitySampleDataTest, TheEntitiesPicturesHaveTheirFrames)
{
    struct Case
    {
        const char* table;
        const char* file;
        std::size_t frames;
    };
    // Each table name is looked up in its script file, and the number is how many frames the
    // sprite must hold.
    const Case cases[] = {{"BuyersArrow", "BuyersArrow.lua", 4},
                          {"BuildingTaskList", "GuiBuilding.lua", 43},
                          {"ShopObj", "shop.lua", 28}};
    for (const Case& test : cases)
    {
        Korrin::AnimatedSprite* sprite = mSprites.LoadAnimatedSprite(test.table, test.file);
        ASSERT_NE(sprite, nullptr) << test.table;
        EXPECT_EQ(sprite->GetFrameCount(), test.frames) << test.table;
        EXPECT_NE(sprite->GetTexture(), nullptr) << test.table;
    }
    Korrin::Sprite* lid = mSprites.LoadSprite("BackDoor", "StoreHouse.lua");
    ASSERT_NE(lid, nullptr);
    EXPECT_NE(lid->GetTexture(), nullptr);
    for (const char* effect : {"stealing", "BuildingUp", "BuildingUpgrade"})
    {
        // The system is created from the file named after the effect with ".particle" appended,
        // and it must have at least one emitter.
        EXPECT_GT(
            mParticles.CreateParticleSystem(std::string(effect) + ".particle", effect)->GetEmitterCount(), 0u)
            << effect;
    }
    // The streamed front() is only evaluated when the expectation fails, which is when the list is
    // not empty.
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(EntitySampleDataTest, TheGameFontsHaveTheUpgradeButtonsSmile)
{
    for (const char* font : {"font01.fnt", "font02.fnt", "font03.fnt", "font04.fnt", "font07.fnt"})
    {
        const Korrin::Font* loaded = mFonts.GetFont(font);
        ASSERT_NE(loaded, nullptr) << font;
        // U+263A is the white smiling face that the upgrade button shows at a garden's last level.
        EXPECT_NE(loaded->FindGlyph(u'\u263A'), nullptr) << font;
    }
}

TEST_F(EntitySampleDataTest, EveryQueuedGoodsShowsItsOwnPictureNotABall)
{
    // The queues' icons, 23 x 23 each: a goods' frame holds its picture, drawn in many colours with a
    // dark outline, where a plain ball had one colour, a highlight and a stalk.
    constexpr int kIcon = 23;
    Korrin::FileData data;
    ASSERT_TRUE(mFiles.FindFileData("building_tasks.png", data));
    Platform::Image sheet;
    ASSERT_TRUE(Platform::PngCodec::Decode(data.GetData(), data.GetSize(), sheet));
    int checked = 0;
    // Goods ids 84 to 125 are scanned, and ids with no icon frame or no goods index are skipped.
    for (int goods = 84; goods <= 125; ++goods)
    {
        const std::uint16_t frame = EntityTaskManager::IconFrame(static_cast<std::uint8_t>(goods));
        if (frame == EntityTaskManager::kFreeFrame || GetGoodsIndex(static_cast<std::uint8_t>(goods)) < 0)
        {
            continue;
        }
        // Frames sit side by side in one row 23 pixels high, so frame 5 starts at x = 115.
        const int left = frame * kIcon;
        // The pixel just inside the frame's top-left corner is taken as the empty slot's colour
        // and left out of the count.
        const std::uint32_t slot = sheet.At(left + 1, 1);
        std::set<std::uint32_t> colours;
        bool outlined = false;
        // Only the inner 21 x 21 pixels are read, which skips the one-pixel border.
        for (int y = 1; y < kIcon - 1; ++y)
        {
            for (int x = left + 1; x < left + kIcon - 1; ++x)
            {
                const std::uint32_t pixel = sheet.At(x, y);
                if (pixel == slot)
                {
                    continue;
                }
                colours.insert(pixel);
                // A pixel counts as outline when each of its three 8-bit channels, at bits 16, 8
                // and 0, is below 80.
                outlined = outlined ||
                           (((pixel >> 16) & 0xFF) < 80 && ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 80);
            }
        }
        EXPECT_GE(colours.size(), 8u) << "goods " << goods;
        EXPECT_TRUE(outlined) << "goods " << goods;
        ++checked;
    }
    // At least 16 goods must pass the checks, so skipped ids cannot leave the test empty.
    EXPECT_GE(checked, 16) << "the crops and every product a building makes";
}
