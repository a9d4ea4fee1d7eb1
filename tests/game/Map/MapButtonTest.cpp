/*
 * Drives two MapButtons through scripted frames of cursor positions and left-button states, then
 * checks each button's mouse state after the last frame; further tests cover a blocked button and
 * the hit box. Both buttons receive every frame, the first before the second, and they share the
 * static MapButton::pressedId. That static outlives any button, so each test resets it to
 * kNothingPressed first; otherwise a press left by an earlier test would carry over.
 */
#include "game/Map/MapButton.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// Two buttons side by side; a frame is the cursor's place and the left button's state.
struct Frame
{
    // Horizontal cursor position only: every frame uses the height 25, which lies inside both
    // buttons' plates.
    float x;
    // Whether the left mouse button is held during this frame.
    bool down;
};

struct Case
{
    // Describes the sequence for the reader only; no name generator is passed to
    // INSTANTIATE_TEST_SUITE_P, so the instances are numbered.
    const char* name;
    std::vector<Frame> frames;
    // The mouse states of the first and the second button in the last frame.
    std::uint32_t first;
    std::uint32_t second;
};

class MapButtonTest : public testing::TestWithParam<Case>
{
protected:
    // The first button sits at the origin and the second 100 units to its right, so kOnFirst and
    // kOnSecond are both 15 units into their own plates.
    MapButtonTest()
    {
        MapButton::pressedId = MapButton::kNothingPressed;
        mFirst.pos = {0.0f, 0.0f};
        mSecond.pos = {100.0f, 0.0f};
    }

    MapButton mFirst;
    MapButton mSecond;
};

// The hit box test puts a plate's x range at 5 to 30 past its pos, so 15 and 115 hit the first and
// second button, while 60 falls between them.
constexpr float kOnFirst = 15.0f;
constexpr float kOnSecond = 115.0f;
constexpr float kOutside = 60.0f;

} // namespace

// Only the state after the last frame is checked; every earlier frame only builds up the press
// that the last frame ends.
TEST_P(MapButtonTest, PressAndReleaseDecideTheClick)
{
    for (const Frame& frame : GetParam().frames)
    {
        mFirst.UpdateMouseAt(false, {frame.x, 25.0f}, frame.down);
        mSecond.UpdateMouseAt(false, {frame.x, 25.0f}, frame.down);
    }
    EXPECT_EQ(mFirst.mouse, GetParam().first);
    EXPECT_EQ(mSecond.mouse, GetParam().second);
}

// As the expected values show, a press that starts off every button is taken by the button the
// cursor reaches while still held, and a release away from a button drops its press, so a later
// release over it only hovers.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MapButtonTest,
    testing::Values(
        Case{"hover", {{kOnFirst, false}}, MapButton::kHover, MapButton::kNone},
        Case{"press", {{kOnFirst, false}, {kOnFirst, true}}, MapButton::kPressed, MapButton::kNone},
        Case{"click", {{kOnFirst, true}, {kOnFirst, false}}, MapButton::kClicked, MapButton::kNone},
        Case{"pressed on one, released on the other: neither",
             {{kOnFirst, true}, {kOnSecond, true}, {kOnSecond, false}},
             MapButton::kNone,
             MapButton::kHover},
        Case{"left and came back while held: clicks",
             {{kOnFirst, true}, {kOutside, true}, {kOnFirst, true}, {kOnFirst, false}},
             MapButton::kClicked,
             MapButton::kNone},
        Case{"press outside dragged onto a button presses it",
             {{kOutside, true}, {kOnSecond, true}, {kOnSecond, false}},
             MapButton::kNone,
             MapButton::kClicked},
        Case{"release outside forgets the press",
             {{kOnFirst, true}, {kOutside, false}, {kOnFirst, false}},
             MapButton::kHover,
             MapButton::kNone}));

// The first argument of UpdateMouseAt blocks the button: a release over it then yields kNone and
// clears pressedId, and a further blocked frame still yields kNone rather than a hover.
TEST(MapButton, ABlockedButtonNeitherHighlightsNorClicksAndForgetsItsPress)
{
    MapButton::pressedId = MapButton::kNothingPressed;
    MapButton button;
    button.UpdateMouseAt(false, {15.0f, 25.0f}, true);
    EXPECT_EQ(button.UpdateMouseAt(true, {15.0f, 25.0f}, false), MapButton::kNone);
    EXPECT_EQ(MapButton::pressedId, MapButton::kNothingPressed);
    EXPECT_EQ(button.UpdateMouseAt(true, {15.0f, 25.0f}, false), MapButton::kNone);
}

// For pos (100, 200) the points (105, 210) and (130, 240) count as inside, while x 104.9 on the
// left and y 240.1 at the bottom are outside.
TEST(MapButton, TheHitBoxIsTheButtonsPlateEdgesIncluded)
{
    MapButton button;
    button.pos = {100.0f, 200.0f};
    EXPECT_TRUE(button.Contains({105.0f, 210.0f}));
    EXPECT_TRUE(button.Contains({130.0f, 240.0f}));
    EXPECT_FALSE(button.Contains({104.9f, 220.0f}));
    EXPECT_FALSE(button.Contains({120.0f, 240.1f}));
}
