/*
 * Tests reading an input script and playing it into the headless window system. A script has lines
 * of the form "FRAME command arguments". Each line is parsed into events, and the events are
 * played by frame, so the window sees the matching keys, mouse input, focus changes and close
 * requests. `VirtualToClient` maps a 1024 x 768 virtual screen onto the real client area. Parsing
 * and `LoadFile` refuse bad lines, missing files, folders and oversized input, naming the line and
 * leaving no events.
 */
#include "platform/Window/ScriptedInput.h"

#include "platform/Input/VirtualKey.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "tests/platform/ShownWindowFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

namespace Code = Platform::MessageCode;
namespace Key = Platform::VirtualKey;

bool IsDown(const Platform::WindowSystem& windows, std::uint8_t key)
{
    // A key is down when the high bit 0x80 of its state byte is set.
    return (windows.GetKeyboardState()[key] & 0x80) != 0;
}

// A focused window of a 1024 x 768 client area, a script, and the messages that playing it posts.
class ScriptedInputTest : public ShownWindowFixture
{
protected:
    void Load(const std::string& text)
    {
        std::string error;
        // A parse that fails stops the test, and the parser's error is printed with it.
        ASSERT_TRUE(mScript.Parse(text, error)) << error;
    }

    void Play(std::uint64_t frame)
    {
        mScript.Play(frame, mWindows);
        // Pumping after each frame hands the posted messages to the window, so they land in
        // `mSeen`.
        Pump();
    }

    std::vector<std::uint32_t> SeenCodes() const
    {
        std::vector<std::uint32_t> codes;
        for (const Platform::Message& message : mSeen)
        {
            codes.push_back(message.code);
        }
        return codes;
    }

    Platform::ScriptedInput mScript;
};

TEST_F(ScriptedInputTest, EventsArePlayedAtTheStartOfTheirFramesInTheOrderWritten)
{
    // The lines are not in frame order, and the last one ends in "\r\n". Both are accepted.
    Load("# a comment line\n"
         "2 move 100 50   # and a comment after a command\n"
         "3 click left\n"
         "3 wheel -2\n"
         "1 keydown Escape\n"
         "4 keyup esc\r\n");
    Play(1);
    EXPECT_TRUE(IsDown(mWindows, Key::Escape)) << "events are sorted by frame";
    // Frame 1 posts only the key-down message.
    EXPECT_EQ(SeenCodes(), std::vector<std::uint32_t>{Code::KeyDown});

    Play(2);
    EXPECT_EQ(mWindows.Mouse().Position(), (Platform::CursorPoint{100, 50}));
    // Frame 2 adds a `SetCursor` message after the frame 1 `KeyDown`. The point (100, 50) falls in
    // the client area.
    ASSERT_EQ(mSeen.size(), 2u);
    EXPECT_EQ(mSeen[1].code, Code::SetCursor);
    EXPECT_EQ(mSeen[1].second, Platform::HitClient);

    Play(3);
    EXPECT_TRUE(mWindows.Mouse().IsButtonDown(0));
    // Two notches down give -2 × 120 = -240.
    EXPECT_EQ(mWindows.Mouse().TakeState().z, -240);
    Play(4);
    EXPECT_FALSE(mWindows.Mouse().IsButtonDown(0)) << "a click releases on the next frame";
    // "esc" names the same key as "Escape".
    EXPECT_FALSE(IsDown(mWindows, Key::Escape));
}

TEST_F(ScriptedInputTest, TypedTextPressesOneKeyEveryOtherFrameWithShiftForCapitals)
{
    // In a `type` line, '#' is text, not the start of a comment.
    Load("10 type Hi #1");
    Play(10);
    EXPECT_TRUE(IsDown(mWindows, Key::Shift));
    // `LetterA + 7` is H. The capital H is pressed together with Shift.
    EXPECT_TRUE(IsDown(mWindows, Key::LetterA + 7));
    Play(11);
    EXPECT_FALSE(IsDown(mWindows, Key::Shift));
    EXPECT_FALSE(IsDown(mWindows, Key::LetterA + 7));
    Play(12);
    // The next character, i (`LetterA + 8`), is pressed two frames after H.
    EXPECT_TRUE(IsDown(mWindows, Key::LetterA + 8));
    // The five characters are pressed on frames 10, 12, 14, 16 and 18. By frame 20, all five
    // `Char` messages have been seen.
    Play(20);

    std::u16string typed;
    for (const Platform::Message& message : mSeen)
    {
        if (message.code == Code::Char)
        {
            typed.push_back(static_cast<char16_t>(message.first));
        }
    }
    EXPECT_EQ(typed, u"Hi #1") << "the text runs to the end of the line, '#' included";
}

TEST_F(ScriptedInputTest, FocusAndCloseBecomeTheWindowsMessages)
{
    Load("1 focus lost\n2 focus gained\n3 close\n");
    Play(1);
    EXPECT_FALSE(mWindows.HasFocus());
    Play(2);
    EXPECT_TRUE(mWindows.HasFocus());
    Play(3);
    // After the close request, the handle is no longer a window.
    EXPECT_FALSE(mWindows.IsWindow(mWindow)) << "a close request closes the window as its button would";
}

TEST(ScriptedInput, PositionsAreScaledAndLetterboxedWhereTheClientAreaHasAnotherShape)
{
    int x = 0;
    int y = 0;
    // The arguments are the virtual point, the virtual size, the client rectangle, and then the
    // outputs. An equal size maps each point to itself.
    Platform::ScriptedInput::VirtualToClient(512, 384, 1024, 768, {0, 0, 1024, 768}, x, y);
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
    Platform::ScriptedInput::VirtualToClient(512, 384, 1024, 768, {0, 0, 800, 600}, x, y);
    // 800 / 1024 = 600 / 768 = 0.78125, so (512, 384) becomes (400, 300) with no bars.
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    // A 1920 x 1080 screen shows the frame 1440 pixels wide between bars of 240.
    Platform::ScriptedInput::VirtualToClient(0, 768, 1024, 768, {0, 0, 1920, 1080}, x, y);
    // The height limits the scale: 1080 / 768 = 1.40625. The frame is then 1024 × 1.40625 = 1440
    // wide, and (1920 - 1440) / 2 = 240.
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 1080);
    Platform::ScriptedInput::VirtualToClient(1024, 0, 1024, 768, {0, 0, 1280, 1024}, x, y);
    EXPECT_EQ(x, 1280);
    // Here the width limits the scale: 1280 / 1024 = 1.25. The frame height is 768 × 1.25 = 960,
    // leaving bars of (1024 - 960) / 2 = 32 above and below.
    EXPECT_EQ(y, 32);
    // A window a tiling window manager made 1280 x 800 has bars too.
    Platform::ScriptedInput::VirtualToClient(0, 0, 1024, 768, {0, 0, 1280, 800}, x, y);
    // The scale is 800 / 768, which makes the frame 1066.67 wide. The bars are 106.67 each, given
    // here as 107.
    EXPECT_EQ(x, 107);
    EXPECT_EQ(y, 0);
}

TEST(ScriptedInput, MistakesAreRefusedWithTheirLineAndLeaveNoEvents)
{
    const struct
    {
        const char* text;
        const char* says;
    } cases[] = {
        {"move 1 2", "1: a line starts with its frame"},
        {"0 close", "1: a line starts with its frame"},
        {"999999999999 close", "1: a line starts with its frame"},
        {"1 close\n2 jump", "2: unknown command 'jump'"},
        {"1 move 1", "1: write FRAME move X Y"},
        {"1 move 1 nan", "1: write FRAME move X Y"},
        {"1 move 1e9 0", "1: write FRAME move X Y"},
        {"1 press thumb", "1: the buttons are left, right and middle"},
        {"1 wheel 0", "1: write FRAME wheel NOTCHES"},
        {"1 wheel 5000", "1: write FRAME wheel NOTCHES"},
        {"1 key 0x100", "1: unknown key '0x100'"},
        {"1 keydown F13", "1: unknown key 'F13'"},
        {"1 focus sideways", "1: write FRAME focus lost"},
        {"1 close now", "1: write FRAME close"},
        {"1 type", "1: type needs the text"},
    };
    for (const auto& entry : cases)
    {
        Platform::ScriptedInput script;
        std::string error;
        // Each case needs a fresh script, so that no events remain from an earlier case.
        EXPECT_FALSE(script.Parse(entry.text, error)) << entry.text;
        // `rfind` at position 0 checks that the error starts with the line number and the expected
        // message.
        EXPECT_EQ(error.rfind(entry.says, 0), 0u) << entry.text << " -> " << error;
        // No events remain even when an earlier line, such as "1 close", was valid.
        EXPECT_TRUE(script.Events().empty());
    }
}

TEST(ScriptedInput, KeysAreNamedOrNumbered)
{
    Platform::ScriptedInput script;
    std::string error;
    // A single digit names that digit's key, while a longer number is taken as a key code: "7" is
    // the 7 key and "65" is code 65.
    ASSERT_TRUE(script.Parse("1 keydown a\n1 keydown 7\n1 keydown F12\n1 keydown Return\n1 keydown 0x1b\n"
                             "1 keydown 65\n",
                             error))
        << error;
    const int expected[] = {Key::LetterA, Key::Digit0 + 7, Key::F1 + 11, Key::Return, Key::Escape, 65};
    // One event is made per line, kept in the order written.
    ASSERT_EQ(script.Events().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(script.Events()[i].value, expected[i]);
    }
}

TEST(ScriptedInput, AMissingFileIsRefused)
{
    Platform::ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.LoadFile("no-such-script.txt", error));
    // The error names the file it could not read.
    EXPECT_NE(error.find("no-such-script.txt"), std::string::npos);
}

// Each limit is met while the script is read, before a long line is expanded into its events, and the
// mistake is named with its line: a folder, a line far too long, a type line of too many events.
TEST(ScriptedInput, LimitsAreMetWhileReadingAndAFolderIsNoScript)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("wrenfold-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Case
    {
        std::string name;
        std::string text;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"long-line.txt", "1 click left\n2 type " + std::string(2u << 20, 'a') + "\n",
         ":2: a line longer than 1048576 bytes"},
        {"many-typed.txt", "1 click left\n\n3 type " + std::string(300000, 'A') + "\n",
         ":3: more than 1000000 events"},
    };
    for (const Case& tried : cases)
    {
        SCOPED_TRACE(tried.name);
        const std::filesystem::path path = folder / tried.name;
        // Binary mode writes the text byte for byte.
        std::ofstream(path, std::ios::binary) << tried.text;
        Platform::ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.LoadFile(path.string(), error));
        // The error is the path followed by ":LINE: message".
        EXPECT_EQ(error, path.string() + tried.says);
        EXPECT_TRUE(script.Events().empty());
    }
    Platform::ScriptedInput script;
    std::string error;
    // A folder is refused with its own message.
    EXPECT_FALSE(script.LoadFile(folder.string(), error));
    EXPECT_EQ(error, "the input script '" + folder.string() + "' is a folder, not a file");
    std::filesystem::remove_all(folder);
}

} // namespace
