#include "engine/File/FileSysManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/Game/Education.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Map/Map.h"
#include "game/Map/MapShopGui.h"
#include "game/Util/HintArrow.h"
#include "tests/engine/Render/RenderFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

constexpr std::size_t kGardener = 0;
constexpr std::size_t kRope = MapShopGui::kRopeIndex;

class MapShopTest : public testing::Test
{
protected:
    MapShopTest()
    {
        mInfo.highestLevel = 2;
        mInfo.totalMoney = 100;
        // The price table's own records start with the rope bought; these players have none yet.
        Record(1).owned = 0;
    }

    CostRecord& Record(std::uint8_t id) { return *mTable.GetCostPtr(id); }

    GameInfo mInfo;
    TableCost mTable;
    MapShopGui mShop;
};

} // namespace

TEST_F(MapShopTest, BuyingTheRopeMarksItBoughtAndTakesItsPrice)
{
    ASSERT_TRUE(mShop.Buy(kRope));
    EXPECT_EQ(Record(1).owned, 1);
    EXPECT_EQ(Record(1).upgradeLevel, 0);
    EXPECT_EQ(mInfo.totalMoney, 20u);
}

TEST_F(MapShopTest, APurchaseAboveTheMoneyOrPastTheLastRowChangesNothing)
{
    mInfo.totalMoney = 79;
    EXPECT_FALSE(mShop.Buy(kRope)) << "a stale button must not buy the rope for 79";
    EXPECT_EQ(Record(1).owned, 0);
    EXPECT_EQ(mInfo.totalMoney, 79u);

    mInfo.totalMoney = 100000;
    Record(132).upgradeLevel = Record(132).maxLevel;
    EXPECT_FALSE(mShop.Buy(kGardener)) << "the gardener has no row past its last level";
    EXPECT_EQ(Record(132).upgradeLevel, Record(132).maxLevel);
    EXPECT_EQ(mInfo.totalMoney, 100000u);

    Record(132).upgradeLevel = 0;
    Record(132).rows.resize(1);
    EXPECT_FALSE(mShop.Buy(kGardener)) << "a record without the row of the next level";
    EXPECT_EQ(Record(132).upgradeLevel, 0);
}

TEST(MapShopNames, TheGoodsTableAndTheHintNames)
{
    EXPECT_EQ(MapShopGui::GetIdByIndex(20), 1);
    EXPECT_EQ(MapShopGui::GetIdByIndex(22), 0);
    EXPECT_EQ(MapShopGui::GetIndexById(138), 21);
    EXPECT_EQ(MapShopGui::GetIndexById(200), 0);
    EXPECT_EQ(MapShopGui::GetNameById(131), "ShopBox");
    EXPECT_EQ(MapShopGui::GetNameById(2), "Name not found ! (MapShopGui)");
    EXPECT_EQ(MapShopGui::HintName(0, 0), "GardenerHint0");
    EXPECT_EQ(MapShopGui::HintName(9, 1), "MillHint1") << "the mill's card asks for the field mill's hint";
    EXPECT_EQ(MapShopGui::HintName(MapShopGui::kRopeIndex, 2), "RopeUpgradeHint2");
    EXPECT_EQ(MapShopGui::HintName(MapShopGui::kRopeIndex, 4), "");
}

// The arrow to a needed good points at its card's place: six to a row, 153 pixels apart and 154 rows
// apart; the rope and the cage at the right end of the last row.
TEST(MapShopArrow, TheArrowPointsAtEachGoodsPlaceInTheGrid)
{
    struct Case
    {
        int index;
        Korrin::Vector2 target;
    };
    for (const Case& test : {Case{0, {97, 118}}, Case{5, {862, 118}}, Case{6, {97, 272}}, Case{7, {250, 272}},
                             Case{13, {250, 426}}, Case{18, {97, 580}}, Case{19, {250, 580}},
                             Case{20, {709, 580}}, Case{21, {862, 580}}, Case{22, {0, 0}}, Case{100, {0, 0}}})
    {
        const Korrin::Vector2 target = MapShopGui::ArrowTarget(test.index);
        EXPECT_EQ(target.x, test.target.x) << "good " << test.index;
        EXPECT_EQ(target.y, test.target.y) << "good " << test.index;
    }
}

// Drawn at rest over the sample data's arrow, the arrow's tip (its lowest pixels) touches the place it is
// drawn for, wherever that place is.
TEST(MapShopArrow, TheDrawnArrowsTipTouchesItsTarget)
{
    TestSupport::RenderFixture render;
    Korrin::FileSysManager files(std::filesystem::path(WF_GAME_BINARY).parent_path().string());
    files.AddDirectory("media");
    Korrin::SpriteManager sprites;
    HintArrow arrow;
    arrow.Create();
    arrow.Load();
    // At the start of its bob, as the shop's first frame with it shows it.
    arrow.Update(0.0f);
    for (const int index : {7, 21})
    {
        const Korrin::Vector2 target = MapShopGui::ArrowTarget(index);
        render.Render().BeginFrame();
        render.Render().BeginScene(nullptr);
        arrow.Draw(target);
        render.Render().EndScene();
        const Platform::Image frame = render.BackBuffer();
        const std::uint32_t clear = frame.At(0, 0);
        int lowest = -1;
        int left = frame.width;
        int right = -1;
        for (int y = 0; y < frame.height; ++y)
        {
            for (int x = 0; x < frame.width; ++x)
            {
                if (frame.At(x, y) == clear)
                {
                    continue;
                }
                if (y > lowest)
                {
                    lowest = y;
                    left = x;
                }
                if (y == lowest)
                {
                    right = x;
                }
            }
        }
        ASSERT_GE(lowest, 0) << "the arrow is drawn";
        EXPECT_NEAR(static_cast<float>(lowest), target.y, 2.0f) << "good " << index;
        EXPECT_NEAR(static_cast<float>(left + right) / 2.0f, target.x, 2.0f) << "good " << index;
    }
}

TEST(MapHints, TheRopesTitleFollowsTheLevelThatBringsEachUpgrade)
{
    EXPECT_EQ(Map::GoodsSlot(1, 2, 0), 20);
    EXPECT_EQ(Map::GoodsSlot(1, 8, 1), 21);
    EXPECT_EQ(Map::GoodsSlot(1, 13, 2), 22);
    EXPECT_EQ(Map::GoodsSlot(1, 23, 3), 23);
    EXPECT_EQ(Map::GoodsSlot(1, 40, 2), 22) << "elsewhere the title of the upgrade required";
    EXPECT_EQ(Map::GoodsSlot(138, 40, 1), 24);
    EXPECT_EQ(Map::GoodsSlot(99, 3, 0), -1);
    EXPECT_EQ(Map::GoodsFrameBase(5), 49);
    EXPECT_EQ(Map::GoodsFrameBase(99), 0);
}

TEST(MapShopTutorial, ATutorialOfTheMapScreenRunsNoLevelRoutine)
{
    Korrin::FileSysManager files(std::string(WF_FIXTURES_DIR) + "/../../media");
    EducationSlot slot;
    slot.Start("Educationshop.lua", 1, true);
    ASSERT_NE(slot.Get(), nullptr);
    EXPECT_FALSE(slot.Get()->HasLevelRoutines());
    slot.Start("Educationshop.lua", EducationSlot::kLevelScreen, true);
    EXPECT_TRUE(slot.Get()->HasLevelRoutines());
}
