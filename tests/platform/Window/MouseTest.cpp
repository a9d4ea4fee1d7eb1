/*
 * Tests how a mouse device reads input from the headless window system, how cursor moves become
 * hit-test messages, and how keys turn into characters. The fixture supplies `mWindows`, the
 * focused window `mWindow`, the recorded messages `mSeen` and `Pump`. A device is bound with
 * `SetCooperativeLevel` and `Acquire` before `GetState` reads it. Input set on `mWindows` is read
 * only after `NextInputFrame` has passed. `KeyText` is tested on its own, first translating keys
 * with modifiers and then finding the keystroke for a character.
 */
#include "platform/Input/KeyText.h"
#include "platform/Input/VirtualKey.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "platform/Window/MouseDevice.h"
#include "tests/platform/ShownWindowFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

namespace Result = Platform::InputResult;

// A shown window with the focus and a mouse device bound to it.
class MouseDeviceTest : public ShownWindowFixture
{
protected:
    // Base class members are built before this one, so `mWindows` already exists when the device
    // is constructed from it.
    Platform::MouseDevice mDevice{mWindows};
};

TEST_F(MouseDeviceTest, ReadsButtonsAndTheMovementSinceTheLastReadWithTheWheelIn120sANotch)
{
    ASSERT_EQ(mDevice.SetCooperativeLevel(mWindow), Result::Ok);
    mWindows.Mouse().TurnWheel(5 * Platform::kWheelUnitsPerNotch); // before acquisition: not reported
    // A second `Acquire` while the device is held answers `AlreadyAcquired`, not `Ok`.
    ASSERT_EQ(mDevice.Acquire(), Result::Ok);
    EXPECT_EQ(mDevice.Acquire(), Result::AlreadyAcquired);

    mWindows.PressMouseButton(0, true);
    mWindows.Mouse().TurnWheel(-Platform::kWheelUnitsPerNotch);
    mWindows.MoveCursor({10, 20});
    // Every change above is read by `GetState` only after this input frame.
    mWindows.NextInputFrame();
    Platform::MouseState state;
    ASSERT_EQ(mDevice.GetState(state), Result::Ok);
    // One notch down is -120. The five notches turned before acquisition would have made the total
    // 480, so they are not counted.
    EXPECT_EQ(state.z, -120);
    EXPECT_EQ(state.x, 10);
    // A button's byte is 0x80 when it is down and 0 when it is up.
    EXPECT_EQ(state.buttons[0], 0x80);
    EXPECT_EQ(state.buttons[1], 0);
    // The left button appears in the high bit of the keyboard state's `LeftButton` entry.
    EXPECT_NE(mWindows.GetKeyboardState()[Platform::VirtualKey::LeftButton] & 0x80, 0)
        << "the keyboard state carries the buttons too";

    mWindows.NextInputFrame();
    ASSERT_EQ(mDevice.GetState(state), Result::Ok);
    EXPECT_EQ(state.z, 0) << "the wheel reports movement, not a position";
    EXPECT_EQ(state.buttons[0], 0x80) << "a held button stays down";
    EXPECT_EQ(mWindows.Mouse().Position(), (Platform::CursorPoint{10, 20}));
}

TEST_F(MouseDeviceTest, LosingTheFocusLosesTheInputUntilTheDeviceIsAcquiredAgainWithTheFocus)
{
    // The result is not checked here: only the focus behaviour below is under test.
    mDevice.SetCooperativeLevel(mWindow);
    ASSERT_EQ(mDevice.Acquire(), Result::Ok);
    mWindows.PressMouseButton(1, true);

    mWindows.NotifyFocus(false);
    // Without the focus, acquiring is refused with `OtherAppHasPriority`.
    EXPECT_EQ(mDevice.Acquire(), Result::OtherAppHasPriority) << "a foreground device needs the focus";
    Platform::MouseState state;
    // The first read after the loss reports `InputLost`. Later reads report only `NotAcquired`.
    EXPECT_EQ(mDevice.GetState(state), Result::InputLost);
    EXPECT_EQ(mDevice.GetState(state), Result::NotAcquired);

    mWindows.NotifyFocus(true);
    ASSERT_EQ(mDevice.Acquire(), Result::Ok);
    ASSERT_EQ(mDevice.GetState(state), Result::Ok);
    EXPECT_EQ(state.buttons[1], 0) << "buttons held when the focus went are released";
}

TEST_F(MouseDeviceTest, AStaleAcquisitionIsReportedLostOnceEvenWhenTheFocusCameBack)
{
    mDevice.SetCooperativeLevel(mWindow);
    mDevice.Acquire();
    mWindows.NotifyFocus(false);
    mWindows.NotifyFocus(true);
    // Acquiring now succeeds, yet the read that follows still reports the earlier loss once.
    EXPECT_EQ(mDevice.Acquire(), Result::Ok);
    Platform::MouseState state;
    EXPECT_EQ(mDevice.GetState(state), Result::InputLost);
    EXPECT_EQ(mDevice.Acquire(), Result::Ok);
    EXPECT_EQ(mDevice.GetState(state), Result::Ok);
}

TEST_F(MouseDeviceTest, PointerMovesTellTheWindowWhetherThePointerIsOverTheClientArea)
{
    // The window's client area is 1024 x 768 inside a 4-pixel frame and a 23-pixel caption.
    mSeen.clear();
    // The client area spans x from 0 to 1023, so 1023 is inside and 1024 and -1 are outside.
    mWindows.MoveCursor({1023, 767});
    mWindows.MoveCursor({1024, 100});
    mWindows.MoveCursor({-1, 100});
    Pump();
    // Each of the three moves posts one `SetCursor` message, and its `second` holds the hit code.
    ASSERT_EQ(mSeen.size(), 3u);
    EXPECT_EQ(mSeen[0].code, Platform::MessageCode::SetCursor);
    EXPECT_EQ(mSeen[0].second, Platform::HitClient);
    EXPECT_EQ(mSeen[1].second, Platform::HitNowhere);
    EXPECT_EQ(mSeen[2].second, Platform::HitNowhere);
}

TEST_F(MouseDeviceTest, TypedCharactersArriveAsMessagesAndBecomeTheirKeysCharacters)
{
    Platform::WindowSystem::KeyboardState state{};
    // With no modifiers held, the A key gives a small 'a'.
    EXPECT_EQ(mWindows.CharacterForKey(Platform::VirtualKey::LetterA, state), u'a');
    mSeen.clear();
    mWindows.TypeCharacter(Platform::VirtualKey::LetterA, u'\u00e4');
    Pump();
    ASSERT_EQ(mSeen.size(), 1u);
    EXPECT_EQ(mSeen[0].code, Platform::MessageCode::Char);
    // The `Char` message carries the typed character in `first`: 'ä' is 0xE4.
    EXPECT_EQ(mSeen[0].first, 0xE4u);
    mWindows.NextInputFrame();
    // After a frame, the key's character is the one last typed with it, not the layout's 'a'.
    EXPECT_EQ(mWindows.CharacterForKey(Platform::VirtualKey::LetterA, state), u'\u00e4');
}

// A backend that, like the real window system, reports the text of every key press.
class TextReportingWindowSystem : public Platform::HeadlessWindowSystem
{
protected:
    // This backend is one that reports typed text, which changes what `CharacterForKey` falls back
    // to.
    bool ReportsTypedText() const override { return true; }
};

TEST(KeyCharacters, AKeyGivesOnlyWhatItsCurrentPressTypedAndShortcutsTypeNothing)
{
    namespace Key = Platform::VirtualKey;
    // Each case: A is pressed (with its text when the backend reported one) while the modifier is held,
    // after an earlier press of A typed "a" and was released.
    const struct
    {
        const char* what;
        bool reportsText;
        std::uint8_t modifier;
        char16_t typedNow;
        char16_t expected;
    } cases[] = {
        {"the text of this press", true, 0, u'\u00e4', u'\u00e4'},
        {"a press the backend typed nothing for", true, 0, 0, 0},
        {"Ctrl+A", true, Key::Control, 0, 0},
        {"Alt+A", true, Key::Menu, 0, 0},
        {"Ctrl+A with text reported anyway", true, Key::Control, u'a', 0},
        {"no reported text: the common layout", false, 0, 0, u'a'},
        {"no reported text, Ctrl held", false, Key::Control, 0, 0},
    };
    for (const auto& test : cases)
    {
        // The backend is picked per case, so each case starts with a fresh key state.
        std::unique_ptr<Platform::WindowSystem> windows =
            test.reportsText ? std::make_unique<TextReportingWindowSystem>()
                             : std::make_unique<Platform::HeadlessWindowSystem>();
        // The first press types "a" and is released. A later press must not give back that "a".
        windows->SetKeyDown(Key::LetterA, true);
        windows->TypeCharacter(Key::LetterA, u'a');
        windows->SetKeyDown(Key::LetterA, false);

        if (test.modifier != 0)
        {
            windows->SetKeyDown(test.modifier, true);
        }
        windows->SetKeyDown(Key::LetterA, true);
        if (test.typedNow != 0)
        {
            windows->TypeCharacter(Key::LetterA, test.typedNow);
        }
        // A key changes once per input frame: three frames take the press, the release and the new press.
        for (int frame = 0; frame < 3; ++frame)
        {
            windows->NextInputFrame();
        }
        Platform::WindowSystem::KeyboardState state{};
        if (test.modifier != 0)
        {
            // The state passed to `CharacterForKey` marks held keys with `KeyDownBit`, the same
            // way the system's state does.
            state[test.modifier] = Platform::KeyDownBit;
        }
        state[Key::LetterA] = Platform::KeyDownBit;
        // Only the case with no reported text and no modifier gives 'a', from the layout.
        EXPECT_EQ(windows->CharacterForKey(Key::LetterA, state), test.expected) << test.what;
    }
}

TEST(KeyText, TranslatesWithShiftAndCapsLockAndFindsTheStrokeOfACharacter)
{
    Platform::KeyText::KeyboardState state{};
    using Platform::KeyText;
    namespace Key = Platform::VirtualKey;
    // `LetterA + 1` is the B key. F1 has no character and gives 0.
    EXPECT_EQ(KeyText::Translate(Key::LetterA + 1, state), u'b');
    EXPECT_EQ(KeyText::Translate(Key::Digit0 + 2, state), u'2');
    EXPECT_EQ(KeyText::Translate(Key::F1, state), 0);
    state[Key::Shift] = 0x80;
    EXPECT_EQ(KeyText::Translate(Key::LetterA + 1, state), u'B');
    // With Shift held, the 2 key gives '@'.
    EXPECT_EQ(KeyText::Translate(Key::Digit0 + 2, state), u'@');
    // Caps Lock counts by its toggle bit 0x01, not by the down bit 0x80.
    state[Key::Capital] = 0x01;
    EXPECT_EQ(KeyText::Translate(Key::LetterA + 1, state), u'b')
        << "Shift with Caps Lock gives small letters";
    state[Key::Shift] = 0;
    EXPECT_EQ(KeyText::Translate(Key::LetterA + 1, state), u'B');
    state[Key::Control] = 0x80;
    // Control held makes the letter give no character.
    EXPECT_EQ(KeyText::Translate(Key::LetterA + 1, state), 0);

    // 'Q' is the 17th letter, `LetterA + 16`, pressed with Shift.
    EXPECT_EQ(KeyText::StrokeFor(u'Q').virtualKey, Key::LetterA + 16);
    EXPECT_TRUE(KeyText::StrokeFor(u'Q').shift);
    EXPECT_EQ(KeyText::StrokeFor(u'?').virtualKey, Key::OemSlash);
    EXPECT_TRUE(KeyText::StrokeFor(u'?').shift);
    // A character with no key of its own is given the key `Packet`.
    EXPECT_EQ(KeyText::StrokeFor(u'\u00e9').virtualKey, Key::Packet);
}

} // namespace
