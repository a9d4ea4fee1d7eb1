/*
 * Checks the game's entry helpers: command-line parsing into a parsed-options result, bounded
 * formatting into fixed-size text buffers, conversion of narrow text to UTF-16, and the crash
 * filter that writes a dump file and prints a line naming the fault. Each test builds its input,
 * calls the function once per case and compares the result with literal expectations.
 */
#include "game/Shell/CommandLine.h"
#include "game/Shell/CrashDumpFilter.h"
#include "game/Util/TextFormat.h"
#include "platform/System/CrashHandler.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

TEST(CommandLine, ReadsEveryOption)
{
    std::string error;
    const auto line =
        CommandLine::Parse({"--headless", "--fixed-step", "--frames", "300", "--save-dir", "saves", "--data",
                            "game data", "--windowed", "--report-answer", "ok", "--screenshot",
                            "120:shots/out.png", "--renderer", "software", "--screenshot", "300:last.png"},
                           error);
    // ASSERT stops the test here, so the field checks below never dereference an empty result; the
    // streamed error says why parsing failed.
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_TRUE(line->fixedStep);
    EXPECT_EQ(line->frames, 300u);
    EXPECT_EQ(line->saveDir, "saves");
    EXPECT_EQ(line->dataDir, "game data");
    EXPECT_EQ(line->windowed, true);
    EXPECT_EQ(line->reportAnswer, 1);
    ASSERT_EQ(line->screenshots.size(), 2u) << "every screenshot is kept";
    EXPECT_EQ(line->screenshots[0].frame, 120u);
    EXPECT_EQ(line->screenshots[0].path, "shots/out.png");
    EXPECT_EQ(line->screenshots[1].frame, 300u) << "the last frame of the run can be shot";
    EXPECT_EQ(line->screenshots[1].path, "last.png");
    EXPECT_EQ(line->renderer, Platform::RendererChoice::Software);

    // An empty argument list must still parse, giving the defaults: no windowed choice, answer
    // code 2 and the automatic renderer.
    const auto none = CommandLine::Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->windowed.has_value()) << "without an option the player's setting decides";
    EXPECT_EQ(none->reportAnswer, 2);
    EXPECT_EQ(none->renderer, Platform::RendererChoice::Automatic);
    const auto gl = CommandLine::Parse({"--renderer", "gl"}, error);
    ASSERT_TRUE(gl) << error;
    EXPECT_EQ(gl->renderer, Platform::RendererChoice::OpenGl);
}

TEST(CommandLine, RefusesMistakesWithAReason)
{
    // Each list breaks a different rule: a missing or empty value, a frame count that is zero,
    // negative or not wholly digits, an unknown option or renderer, a screenshot without a frame,
    // at frame 0, without a path or past the frame count in either option order, and headless
    // combined with the gl renderer.
    const std::vector<std::vector<std::string>> mistakes = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--frames", "-5"},
        {"--save-dir"},
        {"--save-dir", ""},
        {"--data", ""},
        {"--input", ""},
        {"--report-answer", "maybe"},
        {"--colour"},
        {"--screenshot", "out.png"},
        {"--screenshot", "0:out.png"},
        {"--screenshot", "5:"},
        {"--screenshot", "400:x.png", "--frames", "300"},
        {"--frames", "300", "--screenshot", "10:a.png", "--screenshot", "301:b.png"},
        {"--renderer"},
        {"--renderer", "vulkan"},
        {"--headless", "--renderer", "gl"},
    };
    for (const auto& arguments : mistakes)
    {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(arguments, error)) << arguments[0];
        // A refusal must always come with a non-empty reason.
        EXPECT_FALSE(error.empty());
    }
}

TEST(TextFormat, ShortTextThatDoesNotFitIsNotProduced)
{
    char buffer[TextFormat::kShortLength];
    EXPECT_TRUE(TextFormat::FormatShortText(buffer, "ExceptionAddress: %p", static_cast<void*>(buffer)));
    EXPECT_EQ(std::string(buffer).rfind("ExceptionAddress: 0x", 0), 0u);

    // A string as long as the buffer leaves no room for the terminator, so it is refused; one
    // character shorter fits.
    const std::string tooLong(TextFormat::kShortLength, 'x');
    EXPECT_FALSE(TextFormat::FormatShortText(buffer, "%s", tooLong.c_str()));
    // On refusal the buffer is left as an empty string, not a truncated one.
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(TextFormat::FormatShortText(buffer, "%s", tooLong.substr(1).c_str()));

    // Static storage keeps the long buffer off the stack; a short-length string must fit in it
    // whole.
    static char longBuffer[TextFormat::kLongLength];
    EXPECT_TRUE(TextFormat::FormatLongText(longBuffer, "Reallocate = %s\n", tooLong.c_str()));
    EXPECT_EQ(std::string(longBuffer), "Reallocate = " + tooLong + "\n");
    const std::string tooLongForLong(TextFormat::kLongLength, 'x');
    EXPECT_FALSE(TextFormat::FormatLongText(longBuffer, "%s", tooLongForLong.c_str()));
    EXPECT_STREQ(longBuffer, "");
}

TEST(TextFormat, AnsiToWideReadsUtf8ElseWindows1252)
{
    EXPECT_EQ(AnsiToWide("Wrenfold"), u"Wrenfold");
    EXPECT_EQ(AnsiToWide("\xD0\x9C\xD0\xB5\xD0\xB4"), u"\u041C\u0435\u0434"); // Cyrillic in UTF-8
    EXPECT_EQ(AnsiToWide("\xF0\x9F\x8C\xBB"), u"\U0001F33B") << "outside the basic plane: a surrogate pair";
    // Because 0x80 and 0x96 make the input invalid UTF-8, the whole string is read as
    // Windows-1252: 0xE9 gives é, 0x80 the euro sign and 0x96 an en dash.
    EXPECT_EQ(AnsiToWide("caf\xE9 \x80 \x96"), u"caf\u00E9 \u20AC \u2013") << "not UTF-8: Windows-1252";
    EXPECT_EQ(AnsiToWide(""), u"");
}

// A file that cannot be opened yields an empty string, so the searches on the dump then fail.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CrashDumpFilter, WritesTheDumpAndNamesTheFault)
{
    struct Case
    {
        int signal;
        int code;
        const char* expected;
    };
    // Only SEGV_MAPERR and FPE_INTDIV print the instruction address; FPE_FLTDIV and SIGABRT print
    // the fallback line instead.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, "Dump created.\nExceptionAddress: 0x1234\n"},
        {SIGFPE, FPE_INTDIV, "Dump created.\nExceptionAddress: 0x1234\n"},
        {SIGFPE, FPE_FLTDIV, "Dump created.\nOpppsss!!!\n"},
        {SIGABRT, 0, "Dump created.\nOpppsss!!!\n"},
    };
    for (const Case& c : cases)
    {
        // Removing the previous case's dump keeps a stale file from satisfying this case's checks.
        std::filesystem::remove("OrvaleDump.dmp");
        Platform::CrashInfo info;
        info.signal = c.signal;
        info.code = c.code;
        info.instructionAddress = reinterpret_cast<const void*>(0x1234);
        testing::internal::CaptureStdout();
        // The filter returns 1 for every signal tried, and the dump written must record the signal
        // number and a backtrace.
        EXPECT_EQ(CrashDumpFilter(&info), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
        const std::string dump = ReadFile("OrvaleDump.dmp");
        EXPECT_NE(dump.find("signal: " + std::to_string(c.signal)), std::string::npos) << dump;
        EXPECT_NE(dump.find("backtrace:"), std::string::npos);
    }
}

} // namespace
