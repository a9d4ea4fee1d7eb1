/*
 * Drives the thief manager of a level built by the fixture through its own saved block and through
 * per-frame StartThief calls. It checks when a pending start fires, how a new series is queued
 * once the refill timer runs out, which entities are rob targets, and that Load refuses damaged
 * blocks. Schedule forges a block holding one pending entry, so each case starts from a known
 * queue while the started-thief count stays as it was.
 */
#include "engine/File/BinaryReader.h"
#include "game/Entity/Entity.h"
#include "tests/game/Pers/ThiefLevelFixture.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using TestSupport::LevelFileBuilder;

namespace
{

class PersThiefManagerTest : public TestSupport::ThiefLevelFixture
{
protected:
    // Replaces the pending starts by one entry at the shelf, through the manager's own block.
    void Schedule(std::uint8_t minute, std::uint8_t second)
    {
        // The block holds the started count, the refill timer and the entry count, then for each
        // entry two 32-bit cell coordinates and a minute and a second byte: 22 bytes for one
        // entry, in the order the test below reads back.
        Korrin::BinaryWriter out;
        // Writing back the current started count leaves that counter unchanged; only the queue and
        // the timer are replaced.
        out.WriteU32(Thieves().GetStartedThieves());
        // A zero timer keeps a case's 0.016 s step far below the 17 s refill, so no new series is
        // queued during a case.
        out.WriteF32(0.0f);
        out.WriteU32(1);
        out.WriteI32(kShelfI);
        out.WriteI32(22);
        out.WriteU8(minute);
        out.WriteU8(second);
        Korrin::BinaryReader in(out.Bytes());
        Thieves().Load(in);
        ASSERT_TRUE(in.Ok());
    }
};

} // namespace

TEST_F(PersThiefManagerTest, AnEntryIsDueFromItsMinuteWhileTheClocksSecondIsPastItsOwn)
{
    BuildWithShelf();
    // The cases show the rule: an entry starts when the clock's minute is at least its minute and
    // the clock's second is strictly past its second. So 1:30 waits at 2:10, since 10 is not past
    // 30, and an entry on second 59 never fires.
    struct Case
    {
        std::uint8_t minute, second; // the entry
        std::uint8_t clockMinute, clockSecond;
        bool starts;
    };
    const Case cases[] = {
        {1, 30, 1, 30, false}, {1, 30, 1, 31, true},  {1, 30, 0, 59, false}, {1, 30, 2, 10, false},
        {1, 30, 2, 31, true},  {2, 0, 1, 59, false},  {2, 0, 2, 0, false},   {2, 0, 2, 1, true},
        {0, 59, 1, 0, false},  {0, 59, 0, 59, false}, {2, 59, 3, 0, false},  {2, 59, 9, 59, false},
        {0, 0, 0, 1, true},    {0, 0, 0, 0, false},
    };
    for (const Case& test : cases)
    {
        // Each case begins with the thief free, so one started by the previous case cannot hold
        // this one back.
        mThief->SetActive(false);
        Schedule(test.minute, test.second);
        Thieves().StartThief(test.clockMinute, test.clockSecond, 0.016f);
        const std::string label = std::to_string(test.minute) + ":" + std::to_string(test.second) + " at " +
                                  std::to_string(test.clockMinute) + ":" + std::to_string(test.clockSecond);
        EXPECT_EQ(mThief->IsActive(), test.starts) << label;
        // A started entry leaves the queue; one that is not yet due stays in it.
        EXPECT_EQ(Thieves().GetPendingStarts().empty(), test.starts) << label;
        if (test.starts)
        {
            EXPECT_EQ(mThief->GetAnimationName(), "firstrun") << label;
        }
    }
}

TEST_F(PersThiefManagerTest, ALevelWithoutShelvesNeverStartsAThief)
{
    LevelFileBuilder level = LevelFileBuilder::Complete();
    Build(level);
    auto* thief = Make<PersRunThief>(Pers::kThief);
    float highest = 0.0f;
    for (int second = 0; second < 60; ++second)
    {
        // second / 60 is always 0 here, so the clock runs from 0:00 to 0:59 while each call adds a
        // whole second to the timer.
        Thieves().StartThief(static_cast<std::uint8_t>(second / 60), static_cast<std::uint8_t>(second % 60),
                             1.0f);
        highest = std::max(highest, Thieves().GetRefillTimer());
        // With one-second steps the timer never climbs more than one step past the delay before it
        // resets.
        EXPECT_LE(Thieves().GetRefillTimer(), PersThiefManager::kRefillDelay + 1.0f);
    }
    EXPECT_FALSE(thief->IsActive());
    EXPECT_EQ(Thieves().GetStartedThieves(), 0u);
    EXPECT_EQ(highest, 17.0f) << "the timer runs up to 17 seconds and starts again";
}

TEST_F(PersThiefManagerTest, DueEntriesGoWhileEveryThiefIsOutAndTheNextSeriesFollowsSeventeenSecondsLater)
{
    // The shelf's entry is due at 0:40; with the thief already out, the 0:41 frame finds it due
    // but no free thief to send.
    BuildWithShelf(0, 40);
    mThief->SetActive(true);
    Thieves().StartThief(0, 41, 0.016f);
    // A due entry is dropped even when no thief can take it, and the started count stays 0.
    EXPECT_TRUE(Thieves().GetPendingStarts().empty()) << "the entry went without a free thief";
    EXPECT_EQ(Thieves().GetStartedThieves(), 0u);
    for (int frame = 1; frame <= 17; ++frame)
    {
        Thieves().StartThief(0, 41, 1.0f);
        EXPECT_TRUE(Thieves().GetPendingStarts().empty()) << frame;
    }
    // The timer now holds 0.016 + 17 + 0.5 = 17.516 s, past the delay, so a series is queued from
    // the clock: 0:59 plus the shelf's 0:40 gives 1:39, and the timer returns to 0.
    Thieves().StartThief(0, 59, 0.5f);
    ASSERT_EQ(Thieves().GetPendingStarts().size(), 1u);
    const PersThiefManager::StartShelf next = Thieves().GetPendingStarts().front();
    EXPECT_EQ(next.minutes, 1);
    EXPECT_EQ(next.seconds, 39) << "0:59 and the shelf's 0:40";
    EXPECT_EQ(Thieves().GetRefillTimer(), 0.0f);
}

// A series scheduled so that a start falls on second 59, which no clock second is past, takes it at the next
// minute: the thief comes a second later rather than never, and the series after it follows as usual.
TEST_F(PersThiefManagerTest, ASeriesStartFallingOnSecondFiftyNineComesAtTheNextMinute)
{
    BuildWithShelf(0, 40);
    mThief->SetActive(true);
    Thieves().StartThief(0, 41, 0.016f); // the written start goes, every thief being out
    // 0.016 + 17.5 passes the delay at 1:19; 1:19 plus 0:40 is 1:59, which is queued as 2:00.
    Thieves().StartThief(1, 19, 17.5f);  // refilled at 1:19, plus the shelf's 0:40
    ASSERT_EQ(Thieves().GetPendingStarts().size(), 1u);
    EXPECT_EQ(Thieves().GetPendingStarts().front().minutes, 2);
    EXPECT_EQ(Thieves().GetPendingStarts().front().seconds, 0);
    mThief->SetActive(false);
    // 2:00 is taken at 2:01, the first second past it.
    Thieves().StartThief(2, 1, 0.016f);
    EXPECT_TRUE(mThief->IsActive());
    EXPECT_TRUE(Thieves().GetPendingStarts().empty());
}

TEST_F(PersThiefManagerTest, TheShelfIsARobTargetAndTheShopIsRobbedFromBothHalves)
{
    BuildWithShelf();
    std::vector<std::pair<std::uint8_t, std::uint8_t>> targets;
    for (const PersThiefManager::Target& target : Thieves().GetTargets())
    {
        // Each target is recorded as its entity type and the part robbed, in the order the manager
        // lists them.
        targets.emplace_back(target.entity->GetType(), target.part);
    }
    EXPECT_EQ(
        targets,
        (std::vector<std::pair<std::uint8_t, std::uint8_t>>{
            {Entity::kStartShelf, 0}, {Entity::kShop, 1}, {Entity::kShop, 2}, {Entity::kStorehouse, 0}}));
}

TEST_F(PersThiefManagerTest, ABlockReadsBackAndHostileOnesAreRefused)
{
    BuildWithShelf(1, 20);
    Korrin::BinaryWriter out;
    Thieves().Save(out);
    const std::vector<std::uint8_t> saved = out.Bytes();
    // 12 bytes of header plus 10 for the single entry the shelf scheduled.
    ASSERT_EQ(saved.size(), 12u + 10u);
    {
        Korrin::BinaryReader in(saved);
        Thieves().Load(in);
        ASSERT_TRUE(in.Ok());
        // A round trip must read the block exactly to its end.
        EXPECT_TRUE(in.AtEnd());
    }
    // Overwrites four bytes at an offset in host byte order, the same order the writer used for
    // each 32-bit field.
    const auto put32 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
    { std::memcpy(bytes.data() + at, &value, 4); };
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uint32_t nanBits = 0;
    std::memcpy(&nanBits, &nan, 4);
    // The offsets follow the layout: 4 is the timer, 8 the entry count, 16 the entry's second
    // coordinate and 21 its second byte. A count of 2 promises a second entry that the 22 bytes do
    // not hold.
    const Case cases[] = {
        {"a timer at no number", [&](auto& b) { put32(b, 4, nanBits); }},
        {"more pending starts than a level has shelves", [&](auto& b) { put32(b, 8, 256); }},
        {"a count past the block", [&](auto& b) { put32(b, 8, 2); }},
        {"a cell off the field", [&](auto& b) { put32(b, 16, 26); }},
        {"second 60", [&](auto& b) { b[21] = 60; }},
    };
    for (const Case& test : cases)
    {
        std::vector<std::uint8_t> bytes = saved;
        test.spoil(bytes);
        Korrin::BinaryReader in(bytes);
        Thieves().Load(in);
        EXPECT_FALSE(in.Ok()) << test.what;
        // A refused block keeps the single entry from the earlier good load.
        EXPECT_EQ(Thieves().GetPendingStarts().size(), 1u) << test.what;
    }
}
