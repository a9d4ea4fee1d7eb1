/*
 * Exercises the thief bag list on a bare field. Bags thrown from a point rise, fall, land on the
 * first walkable cell below, blink near the end of their life and vanish, while clicks collect
 * them for money and for achievement progress. The fixture lays one floor row, gives the task 100
 * money and defines achievement 11. Its helpers step the list at 60 frames a second and click the
 * first bag by hover, press and TryClick. The last tests check that a save and load continues
 * exactly and that damaged blocks are refused.
 */
#include "game/Pers/ThiefBag.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Util/InputLocks.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/support/AchievementDefinitions.h"
#include "tests/support/LeftButton.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// A floor on row 20 under a bag list of its own, with the level's money and the achievements.
class ThiefBagTest : public testing::Test
{
protected:
    ThiefBagTest()
    {
        // Tables are built before the bags' Init and freed in the destructor, so each test starts
        // from fresh tables.
        GameTables::Build();
        for (std::int32_t i = 0; i < 16; ++i)
        {
            // Tile 2 across columns 0 to 15 of row 20 is the only floor the fixture lays.
            mField.SetTile(i, kFloorRow, 2);
        }
        mBags.SetGameField(&mField);
        mBags.Init();
        mTask.money = 100;
        // Achievement 11 counts bags caught while falling; FallingCatches reads its progress back.
        TestSupport::DefineAchievements(mAchievements, "{ {Id = 11, MaxProgress = 50, Prize = 10} }");
    }
    ~ThiefBagTest() override { GameTables::Free(); }

    // Runs the list until the first bag is in that state.
    void RunUntil(const std::function<bool(const ThiefBag::Bag&)>& state)
    {
        // At most 600 frames, ten seconds of play, pass before the assertion below reports that
        // the state was never reached.
        for (int frame = 0; frame < 600 && !state(mBags.GetBags().front()); ++frame)
        {
            mBags.Update(1.0f / 60.0f);
        }
        ASSERT_TRUE(state(mBags.GetBags().front()));
    }
    static bool Falling(const ThiefBag::Bag& bag) { return bag.speed > 0.0f; }
    static bool Landed(const ThiefBag::Bag& bag) { return bag.speed == ThiefBag::kLanded; }

    // A click at the middle of the first bag's catching box.
    void ClickFirst()
    {
        // The bag is copied because a successful click removes it from the list.
        const ThiefBag::Bag bag = mBags.GetBags().front();
        // Hover is cleared first so that only bags under this point are hovered when the press is
        // tried.
        mBags.ClearHover();
        mBags.IsPointInside({bag.x + 30.0f, bag.y + 40.0f});
        mButton.Press();
        // TryClick reports false even after collecting, so other clickable objects are still
        // asked.
        EXPECT_FALSE(mBags.TryClick()) << "the level goes on asking the others";
    }

    std::uint32_t FallingCatches() const { return mAchievements.GetData(11)->mProgress; }

    static constexpr std::int32_t kFloorRow = 20;
    TestSupport::RenderFixture mRender;
    TestSupport::LeftButton mButton{mRender.Services().Window()};
    AchievementSystem mAchievements;
    LevelTaskInfo mTask;
    GameField mField;
    ThiefBag mBags;
};

} // namespace

TEST_F(ThiefBagTest, ABagRisesFallsLandsOnTheFloorAndLiesFiveSeconds)
{
    mBags.AddBag(300.0f, 200.0f);
    RunUntil(Landed);
    const ThiefBag::Bag bag = mBags.GetBags().front();
    // The bag lands 30 to the left of the point it was thrown from: 300 gives 270.
    EXPECT_EQ(bag.x, 270.0f);
    // The floor's top line is row * 24 + 40 and the bag's foot lies 46 below its y: 20 * 24 + 40 -
    // 46 = 474.
    EXPECT_EQ(bag.y, kFloorRow * 24.0f + 40.0f - 46.0f) << "its foot stands on the floor's top line";
    EXPECT_EQ(mBags.FrameOf(bag), 0);
    // The landing sequence plays as step runs up; at step 12 its last entry, number 6, shows as
    // frame index 5.
    RunUntil([](const ThiefBag::Bag& b) { return b.step == 12.0f; });
    EXPECT_EQ(mBags.FrameOf(mBags.GetBags().front()), 5) << "the sequence ends on frame number 6";
    // 302 frames is just over five seconds on the floor, after which the bag must be gone.
    for (int frame = 0; frame < 5 * 60 + 2; ++frame)
    {
        mBags.Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(mBags.GetBags().empty());
}

// A bag thrown over a column of ladder rungs, rope or bed cells stops on the first of them it meets as it
// falls, as on a floor; over cells nobody walks it falls on to the floor in row 20.
TEST_F(ThiefBagTest, ABagComesToRestOnAnyWalkableCellItFallsOn)
{
    constexpr std::int32_t kTopRow = 10;
    struct Case
    {
        const char* column;
        std::uint16_t tile;
        bool restsAbove;
    };
    const Case cases[] = {{"ladder rungs", 71, true},
                          {"a rope", 72, true},
                          {"bed cells", 97, true},
                          {"scenery nobody walks", 40, false}};
    for (const Case& c : cases)
    {
        // Rows 10 to 19 of column 4 are filled, so a bag that rests on them lands within that
        // span; each case overwrites the same cells.
        for (std::int32_t j = kTopRow; j < kFloorRow; ++j)
        {
            mField.SetTile(4, j, c.tile);
        }
        mBags.AddBag(300.0f, 400.0f);
        RunUntil(Landed);
        const float y = mBags.GetBags().front().y;
        // Inverts the landing formula: y 474 gives (474 + 6) / 24 = 20.
        const auto row = static_cast<std::int32_t>((y + 46.0f - 40.0f) / 24.0f);
        EXPECT_EQ(y, row * 24.0f + 40.0f - 46.0f) << c.column;
        if (c.restsAbove)
        {
            EXPECT_GE(row, kTopRow) << c.column;
            EXPECT_LT(row, kFloorRow) << c.column;
        }
        else
        {
            EXPECT_EQ(row, kFloorRow) << c.column;
        }
        // The bag must be gone before the next case, so that front() there is that case's own bag.
        for (int frame = 0; frame < 1200 && !mBags.GetBags().empty(); ++frame)
        {
            mBags.Update(1.0f / 60.0f);
        }
        ASSERT_TRUE(mBags.GetBags().empty());
    }
}

TEST_F(ThiefBagTest, ARisingBagCannotBeCollected)
{
    mBags.AddBag(300.0f, 200.0f);
    // A tenth of a second after the throw the bag is still rising.
    mBags.Update(0.1f);
    ClickFirst();
    EXPECT_EQ(mBags.GetBags().size(), 1u);
    EXPECT_EQ(mTask.money, 100);
}

TEST_F(ThiefBagTest, AFallingBagPays75AndCountsAndALandedOnePays50)
{
    mBags.AddBag(300.0f, 200.0f);
    RunUntil(Falling);
    ClickFirst();
    // A falling catch pays 75 (100 to 175) and moves achievement 11 to 1; the landed catch then
    // pays 50 (to 225) and leaves the achievement at 1.
    EXPECT_EQ(mTask.money, 175);
    EXPECT_EQ(FallingCatches(), 1u);
    mBags.AddBag(300.0f, 200.0f);
    RunUntil(Landed);
    ClickFirst();
    EXPECT_EQ(mTask.money, 225);
    EXPECT_EQ(FallingCatches(), 1u);
    EXPECT_TRUE(mBags.GetBags().empty());
}

TEST_F(ThiefBagTest, OneClickCollectsEveryBagUnderIt)
{
    mBags.AddBag(300.0f, 200.0f);
    mBags.AddBag(310.0f, 200.0f);
    // RunUntil watches only the first bag, but both were thrown in the same frame at the same
    // height; 200 is 100 plus two landed payouts of 50.
    RunUntil(Landed);
    ClickFirst();
    EXPECT_TRUE(mBags.GetBags().empty());
    EXPECT_EQ(mTask.money, 200);
}

TEST_F(ThiefBagTest, ABagBlinksInItsLastTwoSecondsAndStillPaysInTheLast)
{
    mBags.AddBag(300.0f, 200.0f);
    // Past 4.9 s of age the bag is in its last stretch, and its alpha follows 10 * sin(20 * age).
    RunUntil([](const ThiefBag::Bag& b) { return b.age > 4.9f; });
    const ThiefBag::Bag bag = mBags.GetBags().front();
    EXPECT_FLOAT_EQ(ThiefBag::AlphaOf(bag), 10.0f * std::sin(20.0f * bag.age));
    // A landed bag aged 2.9 s, not yet in its last two seconds, is drawn fully opaque.
    EXPECT_EQ(ThiefBag::AlphaOf({0, ThiefBag::kLanded, 0, 0, 12, 2.9f}), 1.0f);
    ClickFirst();
    // Even this late, a landed catch pays 50: 100 to 150.
    EXPECT_EQ(mTask.money, 150);
}

TEST_F(ThiefBagTest, ClicksAreRefusedWhileTheFieldIsLocked)
{
    mBags.AddBag(300.0f, 200.0f);
    RunUntil(Landed);
    // The lock is a global, so it is released straight after the click to leave other tests
    // unaffected.
    InputLocks::fieldClicksLocked = true;
    ClickFirst();
    InputLocks::fieldClicksLocked = false;
    EXPECT_EQ(mBags.GetBags().size(), 1u);
}

TEST_F(ThiefBagTest, ABagWithNoFloorGoesOnceBelowTheScreen)
{
    // Thrown at 900, 700, the bag finds no floor and keeps falling.
    mBags.AddBag(900.0f, 700.0f);
    for (int frame = 0; frame < 600 && !mBags.GetBags().empty(); ++frame)
    {
        // Its y never exceeds 768 + 23 while it is still listed, so it is dropped soon after
        // passing below the screen.
        EXPECT_LE(mBags.GetBags().front().y, 768.0f + 23.0f);
        mBags.Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(mBags.GetBags().empty());
}

TEST_F(ThiefBagTest, AFallingBagContinuesItsFallAfterALoad)
{
    mBags.AddBag(300.0f, 200.0f);
    RunUntil(Falling);
    // The second bag is still rising when saved, so both a falling bag and a rising bag go through
    // the save.
    mBags.AddBag(500.0f, 200.0f);
    Korrin::BinaryWriter out;
    mBags.Save(out);
    ThiefBag loaded;
    loaded.SetGameField(&mField);
    loaded.Init();
    Korrin::BinaryReader in(out.Bytes());
    loaded.Load(in);
    ASSERT_TRUE(in.Ok());
    ASSERT_EQ(loaded.GetBags().size(), 2u);
    for (int frame = 0; frame < 120; ++frame)
    {
        mBags.Update(1.0f / 60.0f);
        loaded.Update(1.0f / 60.0f);
    }
    Korrin::BinaryWriter after;
    Korrin::BinaryWriter afterLoaded;
    mBags.Save(after);
    loaded.Save(afterLoaded);
    // Identical saves after two seconds of parallel updates show that the loaded list carries on
    // every saved field exactly.
    EXPECT_EQ(afterLoaded.Bytes(), after.Bytes());
    EXPECT_TRUE(Landed(loaded.GetBags().front()));
}

TEST_F(ThiefBagTest, HostileBlocksAreRefused)
{
    mBags.AddBag(300.0f, 200.0f);
    Korrin::BinaryWriter out;
    mBags.Save(out);
    const std::vector<std::uint8_t> saved = out.Bytes();
    const auto put32 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
    { std::memcpy(bytes.data() + at, &value, 4); };
    const float inf = std::numeric_limits<float>::infinity();
    std::uint32_t infBits = 0;
    std::memcpy(&infBits, &inf, 4);
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // The offsets follow the saved layout: the count at 0, the first bag's speed at 5 and its age
    // at 21. 0xFFFFFFFF stands for a negative count, 1001 passes the limit of 1000, and 2 promises
    // a bag the block does not hold.
    const Case cases[] = {
        {"a negative count", [&](auto& b) { put32(b, 0, 0xFFFFFFFFu); }},
        {"more than 1000 bags", [&](auto& b) { put32(b, 0, 1001); }},
        {"a count past the block", [&](auto& b) { put32(b, 0, 2); }},
        {"a speed at no number", [&](auto& b) { put32(b, 5, infBits); }},
        {"an age at no number", [&](auto& b) { put32(b, 21, infBits); }},
    };
    for (const Case& test : cases)
    {
        std::vector<std::uint8_t> bytes = saved;
        test.spoil(bytes);
        // A fresh list for each case, so an empty list after a refused block shows that nothing
        // from it was kept.
        ThiefBag bags;
        Korrin::BinaryReader in(bytes);
        bags.Load(in);
        EXPECT_FALSE(in.Ok()) << test.what;
        EXPECT_TRUE(bags.GetBags().empty()) << test.what;
    }
}
