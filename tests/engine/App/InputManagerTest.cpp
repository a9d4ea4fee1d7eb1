/*
 * Runs a RecordingApplication for a fixed number of frames on a headless window system, with a
 * ScriptedInput script feeding the mouse and keyboard, and records in each Update what
 * InputManager reports as a Snapshot. Script lines name a frame, an action and its arguments; the
 * tests expect an action for frame n to be seen in frame n. duringFrame lets a test press keys or
 * buttons from inside a frame, after that frame's snapshot. Frame(n) reads the snapshots
 * one-based, and the tests check pressed, held and released edges, wheel sums, clearing while
 * inactive and the arrow cursor's visibility.
 */
#include "engine/App/InputManager.h"

#include "engine/App/Application.h"
#include "engine/Gui/CursorManager.h"
#include "platform/Input/VirtualKey.h"
#include "platform/Services/Services.h"
#include "platform/System/FixedStepClock.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "platform/Window/ScriptedInput.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using Korrin::InputManager;
namespace Key = Platform::VirtualKey;

// What the input manager showed in one frame.
struct Snapshot
{
    bool active = false;
    bool leftDown = false;
    bool leftPressed = false;
    bool leftReleased = false;
    bool rightDown = false;
    bool escapeDown = false;
    bool escapePressed = false;
    bool escapeReleased = false;
    bool anyKeyDown = false;
    float x = 0.0f;
    float y = 0.0f;
    float wheel = 0.0f;
};

class RecordingApplication : public Korrin::Application
{
public:
    std::vector<Snapshot> frames;
    std::function<void(int frame)> duringFrame = [](int) {};

    bool Update() override
    {
        const InputManager* input = InputManager::GetInstance();
        Snapshot snapshot;
        snapshot.active = IsActive();
        snapshot.leftDown = input->IsButtonDown(InputManager::kLeftButton);
        snapshot.leftPressed = input->IsButtonPressed(InputManager::kLeftButton);
        snapshot.leftReleased = input->IsButtonReleased(InputManager::kLeftButton);
        snapshot.rightDown = input->IsButtonDown(InputManager::kRightButton);
        snapshot.escapeDown = input->IsKeyDown(Key::Escape);
        snapshot.escapePressed = input->IsKeyPressed(Key::Escape);
        snapshot.escapeReleased = input->IsKeyReleased(Key::Escape);
        for (int key = 0; key < 256; ++key)
        {
            // Counts a key held in the previous frame as well as one held now, over all 256 codes,
            // so a leftover key in either buffer shows up.
            snapshot.anyKeyDown = snapshot.anyKeyDown || input->IsKeyDown(static_cast<std::uint8_t>(key)) ||
                                  input->GetPreviousKeys()[static_cast<std::size_t>(key)] != 0;
        }
        snapshot.x = input->GetX();
        snapshot.y = input->GetY();
        snapshot.wheel = input->GetWheel();
        frames.push_back(snapshot);
        // Runs after the snapshot, so anything it presses can only show in a later frame; it
        // receives the one-based number of the frame just recorded.
        duringFrame(static_cast<int>(frames.size()));
        return true;
    }
};

// Runs an application in a 1024 x 768 window for a number of frames, fed by a script.
class InputManagerTest : public testing::Test
{
protected:
    InputManagerTest()
        : mServices(std::make_unique<Platform::HeadlessWindowSystem>(),
                    std::make_unique<Platform::FixedStepClock>())
    {
    }

    void Run(const std::string& script, std::uint64_t frames)
    {
        auto input = std::make_unique<Platform::ScriptedInput>();
        std::string error;
        // A script that does not parse fails the test with the parser's message; an assertion here
        // ends only this helper.
        ASSERT_TRUE(input->Parse(script, error)) << error;
        mServices.SetScriptedInput(std::move(input));
        // The run closes itself after this many frames, so one snapshot is expected for each.
        mServices.SetFrameLimit(frames);
        ASSERT_EQ(mApplication.Run("Input", true), 0);
        ASSERT_EQ(mApplication.frames.size(), frames);
    }

    const Snapshot& Frame(int number) const
    {
        // Frame numbers start at 1, matching the frame argument the hooks receive.
        return mApplication.frames[static_cast<std::size_t>(number - 1)];
    }

    Platform::Services mServices;
    RecordingApplication mApplication;
};

TEST_F(InputManagerTest, AHeldButtonIsDownInEveryFrameAndPressedOnlyInTheFirst)
{
    // Left is pressed in frame 2 and released in 5; Escape goes down in 3 and up in 4, so each
    // edge appears in exactly one frame.
    Run("2 press left\n5 release left\n3 keydown Escape\n4 keyup Escape\n", 6);
    EXPECT_FALSE(Frame(1).leftDown);
    EXPECT_TRUE(Frame(2).leftDown && Frame(2).leftPressed);
    for (int frame : {3, 4})
    {
        EXPECT_TRUE(Frame(frame).leftDown) << frame;
        EXPECT_FALSE(Frame(frame).leftPressed) << frame;
    }
    EXPECT_TRUE(!Frame(5).leftDown && Frame(5).leftReleased);
    // A release shows only in the frame it happened in.
    EXPECT_FALSE(Frame(6).leftReleased);

    EXPECT_TRUE(Frame(3).escapeDown && Frame(3).escapePressed);
    EXPECT_TRUE(!Frame(4).escapeDown && Frame(4).escapeReleased);
}

TEST_F(InputManagerTest, TheWheelGivesEachFramesMovementAndThePointerIsInClientPixels)
{
    // Two wheel lines in frame 2 add up to 3 notches, 360, so one notch counts 120; the fractional
    // x of 100.4 reads as whole client pixels.
    Run("2 wheel 1\n2 wheel 2\n3 move 100.4 200\n4 wheel -1\n", 5);
    EXPECT_FLOAT_EQ(Frame(1).wheel, 0.0f);
    EXPECT_FLOAT_EQ(Frame(2).wheel, 360.0f);
    EXPECT_FLOAT_EQ(Frame(3).wheel, 0.0f);
    EXPECT_FLOAT_EQ(Frame(3).x, 100.0f);
    EXPECT_FLOAT_EQ(Frame(3).y, 200.0f);
    EXPECT_FLOAT_EQ(Frame(4).wheel, -120.0f);
    EXPECT_FLOAT_EQ(Frame(5).x, 100.0f) << "the pointer stays where it was put";
}

TEST_F(InputManagerTest, WhileInactiveEverythingReadsReleasedAndAHeldButtonIsPressedAgainOnReturn)
{
    // The focus goes at the start of frame 3, which releases what was held; the application learns it
    // after that frame. While it is away the hands press again and the wheel turns.
    mApplication.duringFrame = [this](int frame)
    {
        if (frame == 4)
        {
            Platform::WindowSystem& windows = mServices.Window();
            // These presses happen while the application is inactive; frames 4 to 6 must not show
            // them, but frame 7 must show what is still held.
            windows.PressMouseButton(0, true);
            windows.PressKey(Key::Escape, true);
            windows.Mouse().TurnWheel(120);
        }
    };
    Run("1 move 300 300\n2 press left\n2 keydown Escape\n3 focus lost\n6 focus gained\n", 9);
    EXPECT_TRUE(Frame(2).leftDown && Frame(2).escapeDown);
    EXPECT_TRUE(Frame(3).active && !Frame(3).leftDown && Frame(3).leftReleased);
    for (int frame : {4, 5, 6})
    {
        const Snapshot& inactive = Frame(frame);
        EXPECT_FALSE(inactive.active) << frame;
        EXPECT_FALSE(inactive.leftDown || inactive.leftReleased || inactive.rightDown) << frame;
        EXPECT_FALSE(inactive.anyKeyDown) << frame;
        // The pointer reads 0 while inactive, then returns to 300 once the application is active
        // again.
        EXPECT_FLOAT_EQ(inactive.x, 0.0f);
        EXPECT_FLOAT_EQ(inactive.y, 0.0f);
        EXPECT_FLOAT_EQ(inactive.wheel, 0.0f);
    }
    // Back in front, what is still held reads as pressed, since the frames before were cleared.
    EXPECT_TRUE(Frame(7).active);
    EXPECT_TRUE(Frame(7).escapeDown && Frame(7).escapePressed);
    EXPECT_TRUE(Frame(7).leftDown && Frame(7).leftPressed);
    EXPECT_FLOAT_EQ(Frame(7).x, 300.0f);
    // The press edge from the return shows only in the first active frame.
    EXPECT_FALSE(Frame(8).leftPressed);
}

TEST_F(InputManagerTest, TheArrowHidesOverTheClientAreaOnlyWhenTheCursorManagerSaysSo)
{
    auto& windows = static_cast<Platform::HeadlessWindowSystem&>(mServices.Window());
    std::vector<bool> arrowAfterMove;
    std::vector<bool> markedHidden;
    mApplication.duringFrame = [&](int frame)
    {
        if (frame > 1)
        {
            arrowAfterMove.push_back(windows.IsArrowCursorVisible());
            markedHidden.push_back(Korrin::CursorManager::GetInstance()->IsSystemCursorHidden());
        }
        // Frames 1, 5 and 6 ask for the system cursor; frames 2 to 4 refuse it.
        Korrin::CursorManager::GetInstance()->SetShowSystemCursor(frame < 2 || frame > 4);
    };
    // The set-cursor message of a move is handled after its frame, with the flag that frame left: frame 1
    // moves inside with the arrow wanted, 2 and 3 inside with it refused, 4 outside with it refused, 5
    // inside with it wanted again.
    Run("1 move 10 10\n2 move 20 20\n3 move 30 30\n4 move -5 30\n5 move 40 40\n", 6);
    // Frame 4's move goes outside the client area, so the arrow stays visible there although it
    // was refused.
    EXPECT_EQ(arrowAfterMove, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(markedHidden, (std::vector<bool>{false, true, true, false, false}));
}

} // namespace
