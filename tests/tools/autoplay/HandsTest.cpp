#include "tools/autoplay/Hands.h"

#include "platform/Window/ScriptedInput.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// The automatic player's hands at a person's pace: a click at a new place comes after the pace's wait,
// clicks again at one place at most six a second, and without a pace every click comes at once.

namespace
{

// The frames of the presses the hands played, frame by frame until they are idle.
std::vector<std::uint64_t> PressFrames(Hands& hands)
{
    std::uint64_t frame = 0;
    while (hands.Busy())
    {
        hands.PlayInto(++frame);
    }
    std::vector<std::uint64_t> presses;
    std::istringstream lines(hands.Played());
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.find("press left") != std::string::npos)
        {
            presses.push_back(std::stoull(line));
        }
    }
    return presses;
}

} // namespace

TEST(Hands, APersonsPaceWaitsBeforeANewPlaceAndKeepsRepeatsToSixASecond)
{
    Platform::ScriptedInput script;
    Hands hands(script);
    hands.SetPace(1.0f);
    hands.Click(100.0f, 100.0f);
    hands.Click(400.0f, 300.0f); // a new place: a second later
    hands.Click(405.0f, 300.0f); // the same button again: a sixth of a second later
    hands.Click(405.0f, 300.0f);
    hands.Click(100.0f, 100.0f); // back: a new place again
    const std::vector<std::uint64_t> presses = PressFrames(hands);
    ASSERT_EQ(presses.size(), 5u);
    EXPECT_GE(presses[0], 60u) << "the first click is at a new place";
    EXPECT_GE(presses[1] - presses[0], 60u);
    EXPECT_EQ(presses[2] - presses[1], 10u);
    EXPECT_EQ(presses[3] - presses[2], 10u);
    EXPECT_GE(presses[4] - presses[3], 60u);
}

TEST(Hands, WithoutAPaceClicksComeFrameAfterFrame)
{
    Platform::ScriptedInput script;
    Hands hands(script);
    hands.Click(100.0f, 100.0f);
    hands.Click(400.0f, 300.0f);
    hands.Click(400.0f, 300.0f);
    const std::vector<std::uint64_t> presses = PressFrames(hands);
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses, (std::vector<std::uint64_t>{2, 5, 8}));
}

TEST(Hands, AFollowedTargetIsReachedOnceThenClickedWhereItHasGot)
{
    Platform::ScriptedInput script;
    Hands hands(script);
    hands.SetPace(0.5f);
    hands.Reach(500.0f, 200.0f);
    hands.ClickFollowing(560.0f, 200.0f); // it ran on while the hand came: no second reach
    const std::vector<std::uint64_t> presses = PressFrames(hands);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], 33u) << "the reach's move and its 30 frames, then the move and the press";
}
