#include "engine/Log/LogFileStream.h"
#include "engine/Log/LogLine.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "platform/System/Process.h"
#include "platform/Window/Message.h"
#include "platform/Window/MessageBox.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/ReportRecorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace
{

using TestSupport::ReportRecorder;

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LogManager, LinesAreStampedWithTheTimeOfDay)
{
    Korrin::LogManager log;
    ASSERT_TRUE(log.Open("log.log", "stamped.log"));
    log.Write("Level %d loaded from %s", 3, "lev03.lev");
    log.Write("%s", "");
    const std::string text = ReadFile("stamped.log");
    EXPECT_TRUE(
        std::regex_match(text, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: Level 3 loaded from lev03.lev\n"
                                          "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: \n")))
        << text;
}

// A log or report file whose place holds a link, or a pipe, is not opened: the file the link points at keeps
// what it holds, and the game neither blocks on the pipe nor writes through it.
TEST(LogManager, ALinkOrAPipeWhereTheLogGoesIsNotWritten)
{
    const std::filesystem::path folder = std::filesystem::absolute("log-link");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path kept = folder / "kept.txt";
    std::ofstream(kept) << "not the log's\n";
    std::filesystem::create_symlink(kept, folder / "log.log");
    ASSERT_EQ(::mkfifo((folder / "pipe.log").c_str(), 0644), 0);
    Korrin::LogManager log;
    EXPECT_FALSE(log.Open("log.log", (folder / "log.log").string()));
    EXPECT_FALSE(log.Open("log.log", (folder / "pipe.log").string()));
    log.Write("%s", "a line");
    EXPECT_EQ(ReadFile(kept.string()), "not the log's\n");
    EXPECT_EQ(Korrin::LogFileStream::OpenFile((folder / "log.log").string()), nullptr);
    EXPECT_EQ(ReadFile(kept.string()), "not the log's\n");
    ASSERT_TRUE(log.Open("log.log", (folder / "plain.log").string()));
    log.Write("%s", "a line");
    EXPECT_NE(ReadFile((folder / "plain.log").string()).find("a line"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(LogManager, LongLinesAreCutAndLinesWithoutAStreamAreDropped)
{
    Korrin::LogManager log;
    log.Write("dropped: no stream is open yet");
    ASSERT_TRUE(log.Open("log.log", "long.log"));
    const std::string longText(5000, 'x');
    log.Write("%s", longText.c_str());
    const std::string text = ReadFile("long.log");
    ASSERT_EQ(text.size(), 10 + Korrin::LogManager::kLineLimit + 1);
    EXPECT_EQ(text.find("dropped"), std::string::npos);
}

// A finished line goes, stamped and unformatted, to the stream named "log.log" only, and nowhere while
// that one is not open; Write's formatted text ends there the same way.
TEST(LogManager, AFinishedLineGoesToTheDefaultLogOnly)
{
    Korrin::LogManager log;
    ASSERT_TRUE(log.Open("Array.log", "default-other.log"));
    log.WriteDefault("dropped: the default log is not open");
    ASSERT_TRUE(log.Open("log.log", "default.log"));
    log.WriteDefault("100% of %s, as given");
    log.Write("%d%% of %s", 100, "the rest");
    EXPECT_TRUE(std::regex_match(ReadFile("default.log"),
                                 std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: 100% of %s, as given\n"
                                            "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: 100% of the rest\n")))
        << ReadFile("default.log");
    EXPECT_EQ(ReadFile("default-other.log"), "");
}

// The one-line helpers write what Write writes: a plain line as it stands (a "%" in it is text), a
// formatted one formatted, a long one cut; before the log is made they are dropped without a report.
TEST(LogLine, WritesAsTheLogManagerDoesAndNothingWithoutALog)
{
    ReportRecorder::Clear();
    Korrin::LogLine("dropped: no log yet");
    Korrin::LogFormatted("dropped: %s", "no log yet");
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
    {
        Korrin::LogManager log;
        ASSERT_TRUE(log.Open("log.log", "log-line.log"));
        Korrin::LogLine("100% of %s, as given");
        Korrin::LogLine(std::string("a string's line"));
        Korrin::LogFormatted("%d%% of %s", 100, "the rest");
        Korrin::LogLine(std::string(5000, 'x'));
    }
    const std::string text = ReadFile("log-line.log");
    const std::size_t longLine = text.rfind(": x");
    ASSERT_NE(longLine, std::string::npos) << text;
    const std::string stamp = "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: ";
    EXPECT_TRUE(std::regex_match(text.substr(0, longLine - 8),
                                 std::regex(stamp + "100% of %s, as given\n" + stamp + "a string's line\n" +
                                            stamp + "100% of the rest\n")))
        << text.substr(0, longLine);
    EXPECT_EQ(text.substr(longLine + 2), std::string(Korrin::LogManager::kLineLimit, 'x') + "\n");
}

// Text that a data file wrote (an error's message, a name, a value) may hold line breaks and a terminal's
// commands. Each control character is shown escaped wherever the text goes: the log keeps one line per
// line, and the report (box, "Assert.txt" and the standard error) one line for its description, so that
// no data file can forge a line of the game's or clear the terminal. UTF-8 text stays as it is.
TEST(LogManager, ControlCharactersFromDataAreShownEscapedInTheLogTheReportAndTheStandardError)
{
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {"x\nERROR NOTIFICATION... forged\n...\x1b[2J", "x\\nERROR NOTIFICATION... forged\\n...\\x1b[2J"},
        {"a\rb\tc\x7f\x01", "a\\rb\\tc\\x7f\\x01"},
        {"\xc2\x9b"
         "2J and \xc2\x85",
         "\\u009b2J and \\u0085"},
        {"\xd0\x9a\xd0\xb2\xd0\xb8\xd0\xb1 \xc2\xa0\\n", "\xd0\x9a\xd0\xb2\xd0\xb8\xd0\xb1 \xc2\xa0\\n"},
    };
    for (const auto& test : cases)
    {
        {
            Korrin::LogManager log;
            ASSERT_TRUE(log.Open("log.log", "escaped.log"));
            log.Write("Script damaged: %s", test.text.c_str());
        }
        const std::string text = ReadFile("escaped.log");
        EXPECT_EQ(text.substr(10), "Script damaged: " + test.shown + "\n") << text;

        ReportRecorder::Clear();
        Platform::MessageBox::SetHandler(nullptr);
        Platform::MessageBox::SetInteractive(false);
        Platform::MessageBox::SetHeadlessAnswer(Platform::DialogButton::Ok);
        testing::internal::CaptureStderr();
        Korrin::ReportAssert(test.text, "Korrin.dll", "Source\\Script\\LuaScript", 380);
        const std::string errors = testing::internal::GetCapturedStderr();
        ReportRecorder::Install();
        const std::string report = "ERROR NOTIFICATION...\nDLL Name:\n  Korrin.dll\n\nDeSrciption:\n  " +
                                   test.shown + "\n\nFile:\n  Source\\Script\\LuaScript\n\nLine:\n  380\n";
        EXPECT_EQ(errors, report);
        EXPECT_EQ(ReadFile("Assert.txt"), report.substr(report.find('\n') + 1));
    }
}

TEST(ReportAssert, WritesTheReportAndShowsItInTheErrorBox)
{
    ReportRecorder::Clear();
    const int button =
        Korrin::ReportAssert("mInputManager==NULL", "Korrin.dll", "Source\\App\\Application", 433);
    EXPECT_EQ(button, Platform::DialogButton::Ok);
    const std::string expected = "DLL Name:\n  Korrin.dll\n\nDeSrciption:\n  mInputManager==NULL\n\n"
                                 "File:\n  Source\\App\\Application\n\nLine:\n  433";
    EXPECT_EQ(ReadFile("Assert.txt"), expected + "\n");
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(ReportRecorder::Boxes()[0].text, expected);
    EXPECT_EQ(ReportRecorder::Boxes()[0].title, "ERROR NOTIFICATION...");
    EXPECT_EQ(ReportRecorder::Boxes()[0].flags, 0x2011u);
    EXPECT_EQ(ReportRecorder::Breaks(), 0) << "ReportAssert alone never stops";
}

TEST(ReportAssert, TheFileHoldsOnlyTheLastReportAndAnEmptyDescriptionKeepsItsSection)
{
    Korrin::ReportAssert("first", "Game.exe", "Source\\Main", 1);
    Korrin::ReportAssert("", "Game.exe", "Source\\Main", 2);
    EXPECT_EQ(ReadFile("Assert.txt"),
              "DLL Name:\n  Game.exe\n\nDeSrciption:\n  \n\nFile:\n  Source\\Main\n\nLine:\n  2\n");
}

// A report names its source file from the source tree down, whatever folder the build machine kept the tree
// in; names that are not a source file's path stay as they are. A program that only reads writes no report
// file: the box alone says it.
TEST(ReportAssert, TheSourceFileIsNamedFromTheSourceTreeAndTheReportFileCanBeLeftUnwritten)
{
    ReportRecorder::Clear();
    EXPECT_NE(Korrin::FormatAssertReport("x", "Korrin.dll", __FILE__, 7)
                  .find("\n\nFile:\n  tests/engine/Log/LogTest.cpp\n\nLine:\n  7"),
              std::string::npos);
    {
        TestSupport::LogCapture log;
        for (const char* file : {"a.lua", "b.lua", "c.lua", "d.lua", "e.lua", "f.lua"})
        {
            const Korrin::ReportFileScope scope(file);
            Korrin::ReportAndBreak("damaged", "Korrin.dll", "Source\\Script\\LuaScript", 1);
        }
        Korrin::AskAboutUnaskedFiles();
    }
    ASSERT_EQ(ReportRecorder::Boxes().size(), 6u);
    EXPECT_NE(ReportRecorder::Boxes()[5].text.find("\n\nFile:\n  engine/Log/ReportAssert.cpp\n\nLine:\n  "),
              std::string::npos)
        << ReportRecorder::Boxes()[5].text;
    EXPECT_NE(ReadFile("Assert.txt").find("\n\nFile:\n  engine/Log/ReportAssert.cpp\n"), std::string::npos);

    std::remove("Assert.txt");
    Korrin::SetReportFileWritten(false);
    Korrin::ReportAssert("not written", "Game.exe", "Source\\Main", 3);
    Korrin::SetReportFileWritten(true);
    EXPECT_FALSE(std::filesystem::exists("Assert.txt"));
    EXPECT_NE(ReportRecorder::LastDescription().find("not written"), std::string::npos);
}

TEST(ReportAssertDeathTest, CancelEndsTheProcessWithCode255)
{
    EXPECT_EXIT(
        {
            Platform::MessageBox::SetHandler([](const std::string&, const std::string&, std::uint32_t)
                                             { return Platform::DialogButton::Cancel; });
            Korrin::ReportAssert("broken", "Game.exe", "Source\\Game\\Level", 10);
        },
        testing::ExitedWithCode(255), "");
}

TEST(ReportAssertDeathTest, HeadlessWithoutAHandlerAnswersAsTold)
{
    EXPECT_EXIT(
        {
            Platform::MessageBox::SetHandler(nullptr);
            Platform::MessageBox::SetInteractive(false);
            Platform::MessageBox::SetHeadlessAnswer(Platform::DialogButton::Cancel);
            Korrin::ReportAssert("no one to ask", "Korrin.dll", "Source\\App\\Application", 227);
        },
        testing::ExitedWithCode(255), "no one to ask");
}

TEST(ReportAssertDeathTest, WithoutADebuggerOkGoesOnAfterTheReportAndCancelEnds)
{
    ASSERT_FALSE(Platform::Process::DebuggerAttached()) << "run the tests without a debugger";
    const struct
    {
        int answer;
        int exitCode;
        const char* output;
    } cases[] = {
        {Platform::DialogButton::Ok, 7, "went on past the report"},
        {Platform::DialogButton::Cancel, 255, "ERROR NOTIFICATION"},
    };
    for (const auto& test : cases)
    {
        EXPECT_EXIT(
            {
                // The real program: no recorder, no stand-in for a debugger, the headless answer.
                Platform::MessageBox::SetHandler(nullptr);
                Platform::Process::SetBreakHandler(nullptr);
                Platform::MessageBox::SetInteractive(false);
                Platform::MessageBox::SetHeadlessAnswer(test.answer);
                Korrin::ReportAndBreak("a slider without its image", "Korrin.dll", "Source\\Gui\\GuiSlider",
                                       22);
                std::fprintf(stderr, "went on past the report\n");
                Platform::Process::EndNow(7);
            },
            testing::ExitedWithCode(test.exitCode), test.output)
            << test.answer;
    }
    EXPECT_NE(ReadFile("Assert.txt").find("a slider without its image"), std::string::npos);
}

} // namespace
