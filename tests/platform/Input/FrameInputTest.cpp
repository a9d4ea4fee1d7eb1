/*
 * Tests FrameInput, which queues key changes and typed characters and hands them out on each
 * NextFrame, checking that each press gets a frame of its own in which it is seen down before its
 * release and that changes keep their order. Frames steps the input and writes what each frame
 * shows as a compact string. Strike queues a whole tap (press, character, release) before any
 * frame runs. The last two tests cover the toggle bit, ReleaseAll emptying the queue, and the
 * kCapacity bound under a flood of taps.
 */
#include "platform/Input/FrameInput.h"

#include "platform/Input/VirtualKey.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{

namespace Key = Platform::VirtualKey;
using Platform::FrameInput;
// Assumes the letter keys have consecutive codes starting at LetterA.
constexpr std::uint8_t kLetterB = Key::LetterA + 1;

// Which of the keys A, B and Shift each frame sees down, as "A", "AB", "-" for none, with the character
// of A's press where it typed one: "A:a".
std::string Frames(FrameInput& input, int frames)
{
    std::string seen;
    for (int frame = 0; frame < frames; ++frame)
    {
        // NextFrame runs before the keys are read, so events queued before the first call show in
        // the first frame written.
        input.NextFrame();
        std::string one;
        if (input.IsDown(Key::Shift))
        {
            one += "S";
        }
        if (input.IsDown(Key::LetterA))
        {
            one += "A";
            // Character is nonzero only in a frame where A's press typed one: a tap typing 'a'
            // writes "A:a", while a held key with no character writes "A".
            if (input.Character(Key::LetterA) != 0)
            {
                one += ':';
                one += static_cast<char>(input.Character(Key::LetterA));
            }
        }
        if (input.IsDown(kLetterB))
        {
            one += "B";
        }
        seen += (seen.empty() ? "" : " ") + (one.empty() ? std::string("-") : one);
    }
    return seen;
}

void Strike(FrameInput& input, std::uint8_t key, char16_t character)
{
    input.ChangeKey(key, true);
    input.TypeCharacter(key, character);
    input.ChangeKey(key, false);
}

TEST(FrameInput, EveryPressIsSeenInAFrameOfItsOwnAndTheChangesKeepTheirOrder)
{
    const struct
    {
        const char* what;
        void (*happen)(FrameInput&);
        const char* frames;
    } cases[] = {
        {"a held key is seen at once and stays", [](FrameInput& in) { in.ChangeKey(Key::LetterA, true); },
         "A A A"},
        {"a tap: down in one frame, up in the next", [](FrameInput& in) { Strike(in, Key::LetterA, u'a'); },
         "A:a - -"},
        {"two taps of one key",
         [](FrameInput& in)
         {
             Strike(in, Key::LetterA, u'a');
             Strike(in, Key::LetterA, u'a');
         },
         "A:a - A:a - -"},
        {"a key after a tap waits its turn",
         [](FrameInput& in)
         {
             Strike(in, Key::LetterA, u'a');
             in.ChangeKey(kLetterB, true);
         },
         "A:a B B"},
        {"each press keeps the character it typed",
         [](FrameInput& in)
         {
             in.ChangeKey(Key::Shift, true);
             Strike(in, Key::LetterA, u'A');
             in.ChangeKey(Key::Shift, false);
             Strike(in, Key::LetterA, u'a');
         },
         "SA:A - A:a -"},
        {"a repeat of a held key is no change",
         [](FrameInput& in)
         {
             in.ChangeKey(Key::LetterA, true);
             in.ChangeKey(Key::LetterA, true);
             in.ChangeKey(Key::LetterA, false);
         },
         "A - -"},
    };
    for (const auto& test : cases)
    {
        FrameInput input;
        test.happen(input);
        const std::string expected = test.frames;
        // Frames are joined by single spaces, so "A:a - A:a - -" has four spaces and runs five
        // frames; the trailing "-" checks that nothing is still waiting.
        const int frames = static_cast<int>(std::count(expected.begin(), expected.end(), ' ')) + 1;
        EXPECT_EQ(Frames(input, frames), expected) << test.what;
    }
}

TEST(FrameInput, TheToggleBitFlipsOncePerPressAndReleasingAllDropsWhatWaits)
{
    FrameInput input;
    Strike(input, Key::Capital, 0);
    Strike(input, Key::Capital, 0);
    input.NextFrame();
    EXPECT_EQ(input.Keys()[Key::Capital], Platform::KeyDownBit | Platform::KeyToggleBit);
    // The middle frame holds the first release, and the third shows the second press with the
    // toggle bit cleared again.
    input.NextFrame();
    input.NextFrame();
    EXPECT_EQ(input.Keys()[Key::Capital], Platform::KeyDownBit) << "the second press toggles back";

    input.ChangeKey(Key::LetterA, true);
    input.NextFrame();
    Strike(input, kLetterB, u'b');
    // Called with A held and B's whole tap still queued, so both what is held and what waits must
    // go.
    input.ReleaseAll();
    EXPECT_EQ(input.Waiting(), 0u);
    EXPECT_EQ(Frames(input, 1), "-") << "the focus went: nothing held, nothing to come";
    EXPECT_EQ(input.Keys()[Key::Capital], 0) << "released, with its toggle as the last press left it";
}

TEST(FrameInput, AFloodOfTapsInOneFrameStaysBoundedAndEndsWithTheKeyUp)
{
    FrameInput input;
    for (int tap = 0; tap < 500; ++tap)
    {
        Strike(input, Key::LetterA, u'a');
        // Checked after every tap, so the bound must hold while events pile up, not only at the
        // end.
        ASSERT_LE(input.Waiting(), FrameInput::kCapacity);
    }
    int frames = 0;
    int pressesSeen = 0;
    bool wasDown = input.IsDown(Key::LetterA);
    // The 1000-frame cap ends the loop even if Waiting never drops to zero.
    while (input.Waiting() > 0 && frames < 1000)
    {
        input.NextFrame();
        ++frames;
        // Only a change from up to down counts as a press, so a key that stays down across frames
        // counts once.
        pressesSeen += input.IsDown(Key::LetterA) && !wasDown ? 1 : 0;
        wasDown = input.IsDown(Key::LetterA);
    }
    EXPECT_FALSE(input.IsDown(Key::LetterA));
    EXPECT_GE(pressesSeen, static_cast<int>(FrameInput::kCapacity / 3)) << "the newest taps are still seen";
}

} // namespace
