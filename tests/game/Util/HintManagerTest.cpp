/*
 * Checks HintManager's per-frame protocol: each frame the game calls Show for every hint it wants,
 * with a priority, and then calls Update once. A requested hint waits out its delay, becomes
 * current and fades in. It is dropped in the first frame without a request. The fixture loads A
 * and B with a delay of 0.5 s and Slow with a delay of 2 s.
 */
#include "game/Util/HintManager.h"

#include "game/Util/Hint.h"
#include "tests/game/Util/HintScripts.h"

#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace
{

// 32 frames are exactly 0.5 s and 128 exactly 2 s, the delays the tests count to.
constexpr float kHintFrame = 1.0f / 64.0f; // exact in binary, so waits add up exactly

class HintManagerTest : public TestSupport::HintScriptTest
{
protected:
    HintManagerTest()
    {
        Script("hints.lua", R"(
HintList = { "A", "B", "Slow" }
A = Hint(0.5)
B = Hint(0.5)
Slow = Hint(2)
)");
        mHints.LoadFile("hints.lua", false);
    }

    // One frame: the requests, then the manager's update.
    void Frame(std::initializer_list<std::pair<const char*, std::uint32_t>> requests)
    {
        for (const auto& [name, priority] : requests)
        {
            mHints.Show(name, priority, {300.0f, 200.0f});
        }
        mHints.Update(kHintFrame);
    }

    bool Shows(const char* name)
    {
        return mHints.GetCurrent() != nullptr && mHints.GetCurrent() == mHints.GetByName(name);
    }

    // FadeColour takes the hint's time, which already holds the delay when the hint becomes
    // current; the caller must make sure a hint is current.
    float Alpha() const { return HintManager::FadeColour(mHints.GetCurrent()->time).alpha; }

    HintManager mHints;
};

} // namespace

TEST_F(HintManagerTest, ARequestedHintWaitsItsDelayThenFadesIn)
{
    for (int frame = 0; frame < 32; ++frame) // 0.5 s of requests: not yet past the delay
    {
        Frame({{"A", 1}});
        ASSERT_EQ(mHints.GetCurrent(), nullptr) << frame;
    }
    // Frame 33 makes A current with its time at the delay, 0.5, not 33/64; ten frames later (0.156
    // s) it is first visible, and six more (0.25 s after) make it opaque.
    Frame({{"A", 1}});
    ASSERT_TRUE(Shows("A"));
    EXPECT_FLOAT_EQ(mHints.GetCurrent()->time, 0.5f) << "it becomes current at its delay";
    for (int frame = 0; frame < 9; ++frame) // 0.14 s: still invisible
    {
        Frame({{"A", 1}});
    }
    EXPECT_EQ(Alpha(), 0.0f);
    Frame({{"A", 1}});
    EXPECT_GT(Alpha(), 0.0f) << "visible 0.15 s after it became current";
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame({{"A", 1}});
    }
    EXPECT_EQ(Alpha(), 1.0f) << "opaque 0.1 s later, and held there";
}

// A hint whose script gives no delay: two seconds of hovering show nothing, the next frame shows it and
// it fades in over about a tenth of a second.
TEST_F(HintManagerTest, AHintWithoutItsOwnDelayAppearsAfterTwoSecondsOfHoveringNotBefore)
{
    Script("plain.lua", R"(HintList = { "Plain" } Plain = Hint())");
    mHints.LoadFile("plain.lua", false);
    for (int frame = 0; frame < 128; ++frame) // 2.0 s of requests
    {
        Frame({{"Plain", 1}});
        ASSERT_EQ(mHints.GetCurrent(), nullptr) << "shown after " << (frame + 1) * kHintFrame << " s";
    }
    // Frame 129 makes it current, and unlike A it is already visible on the next frame.
    Frame({{"Plain", 1}});
    ASSERT_TRUE(Shows("Plain"));
    Frame({{"Plain", 1}});
    EXPECT_GT(Alpha(), 0.0f) << "visible at once";
    for (int frame = 0; frame < 6; ++frame) // 0.1 s
    {
        Frame({{"Plain", 1}});
    }
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(HintManagerTest, AFrameWithoutARequestHidesTheHintAtOnce)
{
    for (int frame = 0; frame < 40; ++frame)
    {
        Frame({{"A", 2}});
    }
    ASSERT_TRUE(Shows("A"));
    EXPECT_EQ(mHints.GetPriority(), 2u);
    // Priority-2 requests show A at once; one empty frame clears the current hint, sets the
    // priority back to 1, and resets A's time and pending count.
    Frame({});
    EXPECT_EQ(mHints.GetCurrent(), nullptr);
    EXPECT_EQ(mHints.GetPriority(), 1u);
    EXPECT_EQ(mHints.GetByName("A")->time, 0.0f);
    EXPECT_EQ(mHints.GetByName("A")->pending, 0);
}

TEST_F(HintManagerTest, AnEqualPriorityReplacesTheShownHintALowerOneKeepsItAlive)
{
    for (int frame = 0; frame < 40; ++frame)
    {
        Frame({{"A", 1}});
    }
    ASSERT_TRUE(Shows("A"));
    // Priority 0 is below the shown 1, so it only keeps A; priority 1 equals it, so B replaces A,
    // A's pending is cleared, and B must wait its own 0.5 s, which 40 frames (0.625 s) exceed.
    Frame({{"B", 0}});
    EXPECT_TRUE(Shows("A")) << "a lower request only keeps the shown hint";
    Frame({{"B", 1}});
    EXPECT_EQ(mHints.GetCurrent(), nullptr) << "B replaces A and starts its own wait";
    EXPECT_EQ(mHints.GetByName("A")->pending, 0);
    for (int frame = 0; frame < 40; ++frame)
    {
        Frame({{"B", 1}});
    }
    EXPECT_TRUE(Shows("B"));
}

TEST_F(HintManagerTest, APendingHintWhoseRequestsStopStartsAgainFromNothing)
{
    for (int frame = 0; frame < 20; ++frame)
    {
        Frame({{"A", 1}});
    }
    EXPECT_GT(mHints.GetByName("A")->time, 0.0f);
    // After 20 frames (0.3125 s) of waiting, one empty frame resets A, so 32 more frames reach
    // only 0.5 s and A is not yet shown.
    Frame({});
    EXPECT_EQ(mHints.GetByName("A")->time, 0.0f);
    EXPECT_EQ(mHints.GetByName("A")->pending, 0);
    for (int frame = 0; frame < 32; ++frame)
    {
        Frame({{"A", 1}});
    }
    EXPECT_EQ(mHints.GetCurrent(), nullptr) << "the full delay again";
}

TEST_F(HintManagerTest, AnUrgentRequestSkipsMostOfTheWait)
{
    // Priority 2 gives a head start of 1.1 s, beyond A's 0.5, so A is current at once with its
    // time at the delay; for Slow, 1.1 s plus at most 10/64 s stays under its 2 s.
    Frame({{"A", 2}});
    ASSERT_TRUE(Shows("A")) << "delay 0.5 is below the urgent head start of 1.1";
    EXPECT_FLOAT_EQ(mHints.GetCurrent()->time, 0.5f);
    Frame({});
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame({{"Slow", 2}});
        EXPECT_EQ(mHints.GetCurrent(), nullptr) << "a delay of 2 is not reached from 1.1 each frame";
    }
}

TEST_F(HintManagerTest, AnUnknownNameIsReportedAndDoesNothing)
{
    ReportRecorder::Clear();
    Frame({{"Nobody", 1}});
    EXPECT_NE(ReportRecorder::LastDescription().find("Double name: Nobody (HintManager::GetByName)"),
              std::string::npos);
    EXPECT_EQ(mHints.GetCurrent(), nullptr);
}

TEST_F(HintManagerTest, TheCharacterListKeepsItsOrderAndIsReplacedOnReload)
{
    Script("people.lua", R"(HintList = { "Zed", "A", "Amy" }
Zed = Hint(1) Amy = Hint(1) A = Hint(1))");
    // Loading with true also fills the character list in script order; Count grows from 3 to 5
    // because A is already held and adds no hint.
    mHints.LoadFile("people.lua", true);
    EXPECT_EQ(mHints.GetCharacterNames(), (std::vector<std::string>{"Zed", "A", "Amy"}))
        << "a name already held is listed too";
    EXPECT_EQ(mHints.Count(), 5u);
    Script("people2.lua", R"(HintList = { "Bo" } Bo = Hint(1))");
    // A second such load replaces the list and Bo makes 6, while a HintList given as text adds
    // nothing.
    mHints.LoadFile("people2.lua", true);
    EXPECT_EQ(mHints.GetCharacterNames(), (std::vector<std::string>{"Bo"}));
    Script("none.lua", R"(HintList = "A")");
    mHints.LoadFile("none.lua", false);
    EXPECT_EQ(mHints.Count(), 6u);
}
