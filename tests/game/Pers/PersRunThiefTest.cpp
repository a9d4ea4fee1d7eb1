/*
 * Drives a thief through a level built by ThiefLevelFixture and checks what the player can do with
 * him. He stays hidden from his shelf start through his bush run. Once he walks off, the pointer
 * finds him and clicks fill his cage faster than it empties; a catch throws a bag and sends him
 * back into hiding. The helpers StartFromShelf and SendToTarget start him and then wait until he
 * leaves his hiding, and only after that does a click reach him. The last test writes his record,
 * reads it back, and then spoils his own trailing bytes one way at a time.
 */
#include "engine/File/BinaryReader.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Pers/PersRunBuyer.h"
#include "tests/game/Pers/ThiefLevelFixture.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>

using TestSupport::LevelFileBuilder;

namespace
{

// Adds two steps on top of ThiefLevelFixture. Each ends with an assertion that fails the test if
// the thief never starts or never leaves his bush.
class PersRunThiefTest : public TestSupport::ThiefLevelFixture
{
protected:
    // Starts the thief from his shelf: his entry was due at 0:00, the clock says 0:01.
    void StartFromShelf()
    {
        Thieves().StartThief(0, 1, 0.0f);
        ASSERT_TRUE(mThief->IsActive());
    }

    // Starts him and runs him out of his bush until he walks to a target.
    void SendToTarget()
    {
        StartFromShelf();
        // At most 200 frames of 0.05 s, ten seconds of play, bound the wait, so a thief who stays
        // hidden fails the assertion below instead of looping forever.
        for (int frame = 0; frame < 200 && mThief->IsHidden(); ++frame)
        {
            Characters().Update(0.05f);
        }
        ASSERT_FALSE(mThief->IsHidden());
    }
};

} // namespace

TEST_F(PersRunThiefTest, HeIsHiddenFromHisStartUntilHeWalksOffToHisFirstTarget)
{
    BuildWithShelf();
    EXPECT_TRUE(mThief->IsHidden());
    EXPECT_FALSE(ClickThief(*mThief)) << "a thief who is not out takes no click";
    StartFromShelf();
    EXPECT_EQ(mThief->GetAnimationName(), "firstrun");
    EXPECT_EQ(mThief->GetFacing(), Pers::kLeft) << "a shelf right of the middle sends him left";
    std::set<std::string> played;
    // On each frame while he is still hidden, the loop records the animation he plays and checks
    // that a click is refused and the cage stays at 0. The set keeps each name once, so the checks
    // below test which animations appeared, not how often.
    for (int frame = 0; frame < 200 && mThief->IsHidden(); ++frame)
    {
        played.insert(mThief->GetAnimationName());
        EXPECT_FALSE(ClickThief(*mThief)) << mThief->GetAnimationName();
        EXPECT_EQ(mThief->GetCageProgress(), 0.0f);
        Characters().Update(0.05f);
    }
    EXPECT_FALSE(mThief->IsHidden());
    EXPECT_TRUE(played.count("tremble") == 1 && played.count("standshort") == 1);
    // Exactly one of the two bush animations plays, whichever the run picks.
    EXPECT_TRUE(played.count("bush") + played.count("bush1") == 1);
    EXPECT_FALSE(mThief->GetPath().empty()) << "he walks to a target";
}

TEST_F(PersRunThiefTest, TheBoxAroundTheRootBoneTakesThePointerEdgesIncludedForHimAsForABuyer)
{
    BuildWithShelf();
    SendToTarget();
    mThief->SetHold(true);
    auto* buyer = Make<PersRunBuyer>(140);
    buyer->SetActive(true);
    buyer->SetIJ(5, 22);
    // Figures drawn far wider than the box (a picture on the body, twenty times its size) do not widen it.
    for (Pers* character : {static_cast<Pers*>(mThief), static_cast<Pers*>(buyer)})
    {
        // Bone 1 gets a sprite scaled twentyfold, so a box taken from what is drawn would accept
        // far more than the fixed box does.
        Korrin::Bone* body = character->GetFigure()->GetSkeleton()->GetBone(1);
        body->SetSprite(mSprites.LoadAnimatedSprite("BackCell1", "thieflist.lua"));
        body->mScale = {20.0f, 20.0f};
    }
    // 32 to each side, 64 up and 32 down of the root bone, edges included; a pixel further, nothing.
    const struct
    {
        float dx;
        float dy;
        bool inside;
    } cases[] = {
        {0.0f, 0.0f, true},   {-32.0f, -64.0f, true}, {32.0f, -64.0f, true},   {-32.0f, 32.0f, true},
        {32.0f, 32.0f, true}, {-33.0f, 0.0f, false},  {33.0f, 0.0f, false},    {0.0f, -65.0f, false},
        {0.0f, 33.0f, false}, {33.0f, 33.0f, false},  {-32.0f, -65.0f, false},
    };
    // The same table runs on the thief and on a buyer, measured from each one's own root position,
    // so both types must keep the same edges.
    for (Pers* character : {static_cast<Pers*>(mThief), static_cast<Pers*>(buyer)})
    {
        const Korrin::Vector2 root = character->GetRootPosition();
        for (const auto& c : cases)
        {
            // The hover is cleared before each point, so a hover left by the previous hit cannot
            // make a miss read as 1.
            character->ClearHover();
            EXPECT_EQ(character->IsPointInside({root.x + c.dx, root.y + c.dy}), c.inside)
                << character->GetType() << " at " << c.dx << "," << c.dy;
            // A hit sets the hover to 1, and a miss leaves it at kNone.
            EXPECT_EQ(character->GetHover(), c.inside ? 1 : FieldObject::kNone) << c.dx << "," << c.dy;
        }
    }
    // Once inactive, the same root point that was inside just above no longer counts.
    mThief->SetActive(false);
    EXPECT_FALSE(mThief->IsPointInside(mThief->GetRootPosition())) << "a hidden thief takes no pointer";
}

TEST_F(PersRunThiefTest, ClicksSlowerThanTheCageOpensNeverCatchHim)
{
    BuildWithShelf();
    SendToTarget();
    // Twelve rounds of one click followed by 0.8 s of play. Each click lifts progress from 0 to
    // 0.7, and the 0.8 s bring it back down to 0. It therefore never builds toward the full cage
    // of 4.0, and no bag is thrown.
    for (int click = 0; click < 12; ++click)
    {
        mThief->SetHold(true);
        ASSERT_TRUE(ClickThief(*mThief));
        EXPECT_FLOAT_EQ(mThief->GetCageProgress(), 0.7f) << "a click closes the cage by 0.7";
        Run(0.8f);
        EXPECT_EQ(mThief->GetCageProgress(), 0.0f) << "the cage never opens past its start";
    }
    EXPECT_TRUE(mThief->IsActive());
    EXPECT_TRUE(Bags().GetBags().empty());
}

TEST_F(PersRunThiefTest, QuickClicksInterruptATheftAndCatchHimWithHisBag)
{
    BuildWithShelf();
    SendToTarget();
    mThief->SetHold(true);
    // Starting the stealing animation before the first click shows that the click cuts the theft
    // short.
    mThief->PlayAnimation("stealing", Pers::kKeepFacing);
    // The bag's landing place is measured from this position, taken before any click.
    const Korrin::Vector2 where = mThief->GetPosition();
    ASSERT_TRUE(ClickThief(*mThief));
    EXPECT_EQ(mThief->GetAnimationName(), "stand") << "the theft is interrupted";
    ASSERT_EQ(mThief->GetCageFull(), 4.0f);
    // 0.7 a click: the sixth passes the four frames of the cage.
    for (int click = 2; click <= 6; ++click)
    {
        ASSERT_TRUE(ClickThief(*mThief)) << click;
    }
    EXPECT_FALSE(mThief->IsActive());
    EXPECT_TRUE(mThief->IsHidden());
    EXPECT_EQ(mThief->GetCageProgress(), 0.0f) << "the cage is ready for his next run";
    ASSERT_EQ(Bags().GetBags().size(), 1u);
    // The bag starts 30 less than his position on each axis.
    EXPECT_EQ(Bags().GetBags().front().x, where.x - 30.0f);
    EXPECT_EQ(Bags().GetBags().front().y, where.y - 30.0f);
    EXPECT_EQ(Bags().GetBags().front().speed, ThiefBag::kThrowSpeed);
}

TEST_F(PersRunThiefTest, WithNothingToRobHeStands)
{
    LevelFileBuilder level;
    // With the builder's buyers removed there is nothing to rob. ChooseNextTarget then leaves him
    // standing, with no path and still hidden, and the thief manager offers no target either.
    level.buyers.clear();
    level.Floor(22);
    Build(level);
    auto* thief = Make<PersRunThief>(Pers::kThief);
    thief->SetActive(true);
    thief->SetIJ(3, 22);
    thief->ChooseNextTarget();
    EXPECT_EQ(thief->GetAnimationName(), "stand");
    EXPECT_TRUE(thief->GetPath().empty());
    EXPECT_TRUE(thief->IsHidden());
    EXPECT_EQ(Thieves().ChooseTarget(), nullptr);
}

TEST_F(PersRunThiefTest, TwoThievesOnOneCellStealOneAtATime)
{
    BuildWithShelf();
    auto* second = Make<PersRunThief>(Pers::kThief);
    for (PersRunThief* thief : {mThief, second})
    {
        thief->SetActive(true);
        thief->SetIJ(10, 22);
    }
    mThief->PlayAnimation("stealing", Pers::kKeepFacing);
    // A thief already stealing on cell 10,22 bars the second thief from stealing there.
    EXPECT_FALSE(Thieves().MayStealHere(second));
    mThief->PlayAnimation("run", Pers::kKeepFacing);
    EXPECT_TRUE(Thieves().MayStealHere(second)) << "a thief who runs on is no obstacle";
    // On the next cell, 11,22, even a stealing thief is no obstacle: only a thief on the same cell
    // counts.
    mThief->SetIJ(11, 22);
    mThief->PlayAnimation("stealing1", Pers::kKeepFacing);
    EXPECT_TRUE(Thieves().MayStealHere(second));
}

TEST_F(PersRunThiefTest, ARecordReadsBackAndHostileOnesAreRefused)
{
    BuildWithShelf();
    SendToTarget();
    mThief->SetHold(true);
    ASSERT_TRUE(ClickThief(*mThief));
    Korrin::BinaryWriter out;
    mThief->Save(out);
    const std::vector<std::uint8_t> saved = out.Bytes();
    // The thief's own state is the last six bytes of the record. A hidden byte sits at own, a
    // target slot at own + 1, and the cage progress as a four-byte float at own + 2.
    const std::size_t own = saved.size() - 6;
    {
        // Read back unchanged, the record uses up every byte and restores him out of hiding with
        // the one click's progress.
        Korrin::BinaryReader in(saved);
        mThief->Load(in);
        ASSERT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
        EXPECT_FALSE(mThief->IsHidden());
        EXPECT_FLOAT_EQ(mThief->GetCageProgress(), 0.7f) << "the one click's progress";
    }
    // Overwrites four bytes at the given offset with a float's raw bytes.
    const auto putFloat = [](std::vector<std::uint8_t>& bytes, std::size_t at, float value)
    { std::memcpy(bytes.data() + at, &value, 4); };
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Each case spoils one field. The cases are a hidden byte of 2, a target slot of 3, a negative
    // or infinite cage, and a record one byte short. Every one must leave the reader failed.
    const Case cases[] = {
        {"a hidden byte of 2", [&](auto& b) { b[own] = 2; }},
        {"target slot 3", [&](auto& b) { b[own + 1] = 3; }},
        {"a negative cage", [&](auto& b) { putFloat(b, own + 2, -0.5f); }},
        {"a cage at no number",
         [&](auto& b) { putFloat(b, own + 2, std::numeric_limits<float>::infinity()); }},
        {"a cut record", [&](auto& b) { b.pop_back(); }},
    };
    for (const Case& test : cases)
    {
        // Each case works on a fresh copy, so one spoiled field never leaks into the next case.
        std::vector<std::uint8_t> bytes = saved;
        test.spoil(bytes);
        Korrin::BinaryReader in(bytes);
        mThief->Load(in);
        EXPECT_FALSE(in.Ok()) << test.what;
    }
}
