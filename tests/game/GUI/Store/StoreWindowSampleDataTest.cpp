/*
 * Checks the storehouse window's sample data through the store window fixture, which builds a
 * level and initialises the window before each test. One test reads the window's loaded art, named
 * widgets, confirm buttons and particle effects; the other loads the audio list script and looks
 * up the window's sounds by name.
 */
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Sound/SoundManager.h"
#include "tests/game/GUI/Store/StoreWindowFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// The storehouse window's sample data: every table, element, effect and sound its code names.
class StoreWindowSampleDataTest : public TestSupport::StoreWindowTest
{
};

TEST_F(StoreWindowSampleDataTest, TheWindowFindsEveryPictureElementAndEffectItNames)
{
    EXPECT_TRUE(Reports().empty()) << Reports().front();
    const StoreWindowArt& art = mWindow->GetArt();
    std::vector<const Korrin::NullSprite*> sprites = {
        art.mDim,        art.mBoards[0],         art.mBoards[1], art.mMoneyIcon, art.mLockIcon,
        art.mFoundation, art.mStorehousePicture, art.mShopSlot,  art.mStoreSlot, art.mShovel,
        art.mStone};
    sprites.insert(sprites.end(), art.mShopPictures.begin(), art.mShopPictures.end());
    sprites.insert(sprites.end(), art.mShelf1Pictures.begin(), art.mShelf1Pictures.end());
    sprites.insert(sprites.end(), art.mShelf2Pictures.begin(), art.mShelf2Pictures.end());
    sprites.insert(sprites.end(), art.mStorehouseUp.begin(), art.mStorehouseUp.end());
    sprites.insert(sprites.end(), art.mStorehouseDown.begin(), art.mStorehouseDown.end());
    sprites.insert(sprites.end(), art.mFlowers.begin(), art.mFlowers.end());
    // Eleven single pictures plus the six lists must total 11 + 15 + 8 + 20 = 54; a list of
    // another length fails here.
    EXPECT_EQ(sprites.size(), 11u + 5u * 3u + 4u * 2u + 20u);
    for (std::size_t i = 1; i < sprites.size(); ++i)
    {
        ASSERT_NE(sprites[i], nullptr) << i;
        EXPECT_NE(sprites[i]->GetTexture(), nullptr) << i << ": " << sprites[i]->GetImageName();
    }
    struct Frames
    {
        const Korrin::AnimatedSprite* sprite;
        std::size_t count;
    };
    // Each goods strip must hold 28 frames, one per goods picture, and the doors 4; a shorter
    // strip fails the frame count.
    const Frames animated[] = {{art.mListIcons, 28},          {art.mShopGoods, 28},
                               {art.mShopNewGoods, 28},       {art.mStorehouseGoods, 28},
                               {art.mStorehouseNewGoods, 28}, {art.mDoors, 4}};
    for (const Frames& test : animated)
    {
        ASSERT_NE(test.sprite, nullptr);
        EXPECT_NE(test.sprite->GetTexture(), nullptr) << test.sprite->GetImageName();
        EXPECT_EQ(test.sprite->GetFrameCount(), test.count) << test.sprite->GetImageName();
    }
    EXPECT_EQ(art.mBoxOffsets.size(), 6u) << "one per place of a shelf";
    EXPECT_EQ(art.mLockOffsets.size(), 6u);
    EXPECT_NE(art.mListFont, nullptr);

    std::vector<std::string> names = {"title",       "TitleShop",    "TitleStorehouse",
                                      "LockBuyPage", "StoreShop_OK", "StoreShop_Cancel"};
    // Rows 1 to 12 each add a buy-one and a buy-all name, so 24 row names join the six fixed ones
    // for 30 lookups.
    for (int row = 1; row <= 12; ++row)
    {
        names.push_back(std::to_string(row) + "_one");
        names.push_back(std::to_string(row) + "_all");
    }
    for (const std::string& name : names)
    {
        EXPECT_NE(mWindow->GetMainWindow()->GetByName(name), nullptr) << name;
    }
    for (const char* name : {"SaleOK", "SaleCancel"})
    {
        // The cast checks that the element is a button, not only that the name exists in that
        // confirm window.
        EXPECT_NE(dynamic_cast<Korrin::GuiButton*>(mWindow->GetSaleConfirm()->GetByName(name)), nullptr)
            << name;
    }
    for (const char* name : {"BuyOK", "BuyCancel"})
    {
        EXPECT_NE(dynamic_cast<Korrin::GuiButton*>(mWindow->GetBuyConfirm()->GetByName(name)), nullptr)
            << name;
    }
    for (const char* effect : {"selected01", "selected02"})
    {
        // An effect whose file loads but has no emitter would show nothing, so the count must
        // exceed zero.
        EXPECT_GT(
            mParticles.CreateParticleSystem(std::string(effect) + ".particle", effect)->GetEmitterCount(), 0u)
            << effect;
    }
}

TEST_F(StoreWindowSampleDataTest, TheWindowsSoundsAreListed)
{
    Korrin::LuaScript script;
    // Report makes a missing file show up as a load failure instead of passing silently.
    ASSERT_EQ(script.LoadFile("audiolist1.audio", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    // The guard restores the Lua stack that GetGlobal and the field reads push onto.
    Korrin::LuaStackGuard guard(script.GetState());
    std::vector<std::string> listed;
    script.GetGlobal("audiolist1")
        .ForEachElement([&listed](int, const LuaValue& entry)
                        { listed.push_back(entry.GetField("Name").ToString()); });
    for (const char* sound : {"Product_pick", "Product_put", "click_button"})
    {
        // Matching is exact, so a sound listed under another spelling or case fails.
        EXPECT_NE(std::find(listed.begin(), listed.end(), sound), listed.end()) << sound;
    }
}

} // namespace
