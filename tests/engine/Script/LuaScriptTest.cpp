#include "engine/Script/LuaScript.h"

#include "engine/File/FileSysManager.h"
#include "engine/Script/LuaStackGuard.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/CollidingStrings.h"
#include "tests/support/ReportRecorder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using Korrin::LuaScript;
using Korrin::LuaStackGuard;
using LoadResult = Korrin::LuaScript::LoadResult;
using IfMissing = Korrin::LuaScript::IfMissing;
using TestSupport::ReportRecorder;

namespace
{

class LuaScriptTest : public testing::Test
{
protected:
    void SetUp() override { ReportRecorder::Clear(); }

    TestSupport::LogCapture mLog;
    Korrin::FileSysManager mFiles{WF_FIXTURES_DIR "/script"};
    LuaScript mScript;
};

} // namespace

TEST_F(LuaScriptTest, RunsAFileFoundUnderALowerCasedName)
{
    ASSERT_TRUE(mScript.IsOpen());
    EXPECT_EQ(mScript.LoadFile("Readers.LUA", IfMissing::Report), LoadResult::Ran);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_TRUE(mScript.GetGlobal("Button").IsTable());
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(LuaScriptTest, AMissingFileIsLoggedOrReportedAndIsNotAScriptFailure)
{
    EXPECT_EQ(mScript.LoadFile("Absent.lua", IfMissing::Log), LoadResult::FileMissing);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
    EXPECT_NE(mLog.Text().find("File not load: absent.lua"), std::string::npos);

    EXPECT_EQ(mScript.LoadFile("Absent.lua", IfMissing::Report), LoadResult::FileMissing);
    EXPECT_EQ(ReportRecorder::LastDescription(), "File not load: absent.lua");
    EXPECT_EQ(ReportRecorder::Breaks(), 1);
}

// A script that does not run is damaged data: it is logged and asks, as a missing one does, whether it
// was cut short (a syntax error) or fails as it runs.
TEST_F(LuaScriptTest, BrokenScriptsAskFailWithoutACrashAndKeepWhatRanBefore)
{
    EXPECT_EQ(mScript.LoadFile("syntax_error.lua", IfMissing::Report), LoadResult::ScriptFailed);
    EXPECT_NE(mLog.Text().find("LuaScript::LoadFile syntax_error.lua: syntax_error.lua:2:"),
              std::string::npos);
    EXPECT_EQ(
        ReportRecorder::LastDescription().rfind("Script damaged: syntax_error.lua: syntax_error.lua:2:", 0),
        0u)
        << ReportRecorder::LastDescription();

    const int top = lua_gettop(mScript.GetState());
    EXPECT_EQ(mScript.LoadFile("runtime_error.lua", IfMissing::Report), LoadResult::ScriptFailed);
    EXPECT_EQ(lua_gettop(mScript.GetState()), top) << "the error message is not left on the stack";
    EXPECT_NE(mLog.Text().find("the data is broken here"), std::string::npos);

    LuaStackGuard guard(mScript.GetState());
    EXPECT_EQ(mScript.GetGlobal("Before").GetField("Value").ToFloat(), 1.0f);
    EXPECT_TRUE(mScript.GetGlobal("After").IsNil());
    EXPECT_EQ(ReportRecorder::Boxes().size(), 2u) << "each damaged file asks once";
}

TEST_F(LuaScriptTest, SeveralFilesRunIntoOneState)
{
    ASSERT_EQ(mScript.LoadFile("readers.lua", IfMissing::Report), LoadResult::Ran);
    ASSERT_EQ(mScript.LoadFile("glyphs.lua", IfMissing::Report), LoadResult::Ran);
    LuaStackGuard guard(mScript.GetState());
    EXPECT_TRUE(mScript.GetGlobal("Button").IsTable());
    EXPECT_TRUE(mScript.GetGlobal("Glyphs").IsTable());
}

// The interpreter takes any chunk that begins with the signature's first byte for a precompiled one.
TEST(LuaScript, APrecompiledChunkIsRefused)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder("precompiled");
    Korrin::FileSysManager files(folder.Path());
    int number = 0;
    for (const std::string& bytes :
         {std::string(LUA_SIGNATURE) + std::string("\x51\x00\x01\x04\x08", 5), std::string("\x1bNot = 1\n")})
    {
        // A file asks once in a run: each case has its own.
        const std::string name = "compiled" + std::to_string(++number) + ".lua";
        ReportRecorder::Clear();
        folder.Write(name, bytes);
        LuaScript script;
        EXPECT_EQ(script.LoadFile(name, IfMissing::Report), LoadResult::ScriptFailed);
        EXPECT_EQ(ReportRecorder::LastDescription(),
                  "Script damaged: " + name + ": precompiled scripts are not read");
        LuaStackGuard guard(script.GetState());
        EXPECT_TRUE(script.GetGlobal("Not").IsNil());
    }
    EXPECT_NE(log.Text().find("precompiled scripts are not read"), std::string::npos);
}

// A data file may compute its tables, but neither run nor grow without end, nor reach past its data (the
// system, other files, the interpreter): each such file is damaged, asks once naming itself, and its log
// line says why, however the file catches errors.
TEST(LuaScript, AFileOverItsLimitsOrReachingPastItsDataIsDamaged)
{
    struct Case
    {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"while true do end", "runs more than 500000 instructions"},
        {"local t = {}\nfor i = 1, 200000 do t = {t} end", "runs more than"},
        {"local s = 'x'\nwhile true do s = s .. s end", "takes more than 16 MiB of memory"},
        {"while true do pcall(function() while true do end end) end", "runs more than"},
        // The interpreter calls a message handler inside the hook that raised the limit, where no limit
        // holds: the handler of the limit's error is never called.
        {"xpcall(function() while true do end end, function() After = 1 end)", "runs more than"},
        {"xpcall(function() while true do end end, function() while true do end end)", "runs more than"},
        {"xpcall(error, function() while true do end end)\nAfter = 1", "runs more than"},
        {"local big = string.rep(string.rep('x', 4096), 1024)\nxpcall(function() local s = big .. big .. big "
         ".. big end, function() After = 1 end)",
         "takes more than 16 MiB"},
        // One instruction on strings of megabytes costs a fraction of a millisecond: some 20 000 of them
        // keep within the instructions and would take seconds.
        {"local x = string.rep(string.rep('x', 4096), 768)\nlocal a, b = x .. 'a', x .. 'b'\n"
         "for i = 1, 20000 do local less = a < b end\nAfter = 1",
         "its work on strings as it compiles and runs comes to more than 500000 instructions"},
        {"local grown = pcall(function() local s = 'x' while true do s = s .. s end end)\nAfter = 1",
         "takes more than 16 MiB"},
        {"local s = string.rep('', 2 ^ 31)", "runs more than"},
        {"local s = ('x'):rep(1e9)", "runs more than"},
        {"local t = {}\nfor i = 1, 20000 do t[i] = i end\nfor i = 1, 1000 do table.insert(t, 1, 0) end",
         "runs more than"},
        {"os.execute('true')", "attempt to index global 'os'"},
        {"local file = io.open('config.cfg')", "attempt to index global 'io'"},
        {"local os = require('os')", "attempt to call global 'require'"},
        {"load('return 1')", "attempt to call global 'load'"},
        {"loadstring('return 1')()", "attempt to call global 'loadstring'"},
        {"dofile('readers.lua')", "attempt to call global 'dofile'"},
        {"loadfile('readers.lua')", "attempt to call global 'loadfile'"},
        {"debug.sethook()", "attempt to index global 'debug'"},
        {"package.loadlib('library.so', 'open')", "attempt to index global 'package'"},
        {"coroutine.wrap(print)()", "attempt to index global 'coroutine'"},
        {"collectgarbage('stop')", "attempt to call global 'collectgarbage'"},
        {"local proxy = newproxy(true)", "attempt to call global 'newproxy'"},
        {"local code = string.dump(print)", "attempt to call field 'dump'"},
        {"local at = ('aaa'):find('a-b')", "attempt to call method 'find'"},
        {"string.gsub('x', 'x', 'y')", "attempt to call field 'gsub'"},
    };
    TestSupport::TempFolder folder("hostile");
    Korrin::FileSysManager files(folder.Path());
    int number = 0;
    for (const Case& hostile : cases)
    {
        // A log of its own for each file, as in a run of its own: a run asks about five damaged files at
        // most.
        TestSupport::LogCapture log;
        const std::string name = "hostile" + std::to_string(++number) + ".lua";
        folder.Write(name, hostile.text);
        ReportRecorder::Clear();
        LuaScript script;
        EXPECT_EQ(script.LoadFile(name, IfMissing::Report), LoadResult::ScriptFailed) << hostile.text;
        ASSERT_EQ(ReportRecorder::Boxes().size(), 1u) << hostile.text;
        const std::string box = ReportRecorder::LastDescription();
        EXPECT_EQ(box.rfind("Script damaged: " + name + ": ", 0), 0u) << box;
        EXPECT_NE(box.find(hostile.why), std::string::npos) << box;
        EXPECT_NE(log.Text().find("LuaScript::LoadFile " + name + ": "), std::string::npos) << hostile.text;
        LuaStackGuard guard(script.GetState());
        EXPECT_TRUE(script.GetGlobal("After").IsNil()) << "a file that caught its limit went no further";
    }
}

// The functions left to data give what they always gave, several results included.
TEST(LuaScript, TheFunctionsLeftToDataWorkAsBefore)
{
    ReportRecorder::Clear();
    TestSupport::TempFolder folder("library");
    Korrin::FileSysManager files(folder.Path());
    folder.Write("library.lua", R"(
local list = {}
for _, value in ipairs({3, 1, 2}) do table.insert(list, value) end
table.sort(list)
table.insert(list, 1, 0)
Removed = table.remove(list, 1)
Joined = table.concat(list, ",")
Text = string.format("%s-%d", ("ab"):upper(), math.floor(2.7)) .. string.rep("ab", 2) .. ("wrenfold"):sub(1, 4)
Count = select("#", string.byte("abc", 1, 3)) + tonumber("10") + #tostring(12) + table.maxn(list)
Second = select(2, unpack({7, 8, 9}))
local caught = pcall(error, "caught")
Inherited = setmetatable({}, {__index = {x = 5}}).x + (caught and 100 or 0)
for key, value in pairs({a = 1}) do Pair = key .. value end
local walked, sum = 0, 0
local numbers = {1, 2, 3, x = 4, y = 5}
for key, value in pairs(numbers) do walked = walked + 1 sum = sum + value numbers[key] = nil end
local key, value = next({z = 6})
Walked = walked * 100 + sum + (next(numbers) == nil and 1000 or 0) + (key == "z" and value or 0)
)");
    LuaScript script;
    ASSERT_EQ(script.LoadFile("library.lua", IfMissing::Report), LoadResult::Ran)
        << ReportRecorder::LastDescription();
    LuaStackGuard guard(script.GetState());
    EXPECT_EQ(script.GetGlobal("Removed").ToFloat(), 0.0f);
    EXPECT_EQ(script.GetGlobal("Joined").ToString(), "1,2,3");
    EXPECT_EQ(script.GetGlobal("Text").ToString(), "AB-2ababwren");
    EXPECT_EQ(script.GetGlobal("Count").ToFloat(), 18.0f);
    EXPECT_EQ(script.GetGlobal("Second").ToFloat(), 8.0f);
    EXPECT_EQ(script.GetGlobal("Inherited").ToFloat(), 5.0f);
    EXPECT_EQ(script.GetGlobal("Pair").ToString(), "a1");
    EXPECT_EQ(script.GetGlobal("Walked").ToFloat(), 1521.0f);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

// The limits hold for one file's run: the tables it set before its limit stay readable, the next file
// run into the state has a budget of its own, and the same file run again fails again as it did.
TEST(LuaScript, EachFileHasItsOwnBudget)
{
    ReportRecorder::Clear();
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder("budget");
    Korrin::FileSysManager files(folder.Path());
    // A text of its own for each run of the test: the same text once over its limits is not run again.
    static int testRuns = 0;
    folder.Write("grows.lua", "Before = {Value = 1}\nlocal s = 'x'\nwhile true do s = s .. s end\n-- " +
                                  std::to_string(++testRuns) + "\n");
    // Some 300 000 instructions and 4 MiB: within one file's budget, not within what another left.
    folder.Write("works.lua", "local sum = 0\nfor i = 1, 100000 do sum = sum + i end\nSum = sum\n"
                              "Big = string.rep(string.rep('x', 1024), 4096)\n");
    LuaScript script;
    EXPECT_EQ(script.LoadFile("grows.lua", IfMissing::Report), LoadResult::ScriptFailed);
    {
        LuaStackGuard guard(script.GetState());
        EXPECT_EQ(script.GetGlobal("Before").GetField("Value").ToFloat(), 1.0f);
        // Reading after the limit allocates freely.
        EXPECT_TRUE(script.GetGlobal("Before").GetField(std::string(4096, 'k')).IsNil());
    }
    for (int run = 0; run < 3; ++run)
    {
        EXPECT_EQ(script.LoadFile("works.lua", IfMissing::Report), LoadResult::Ran);
    }
    LuaStackGuard guard(script.GetState());
    EXPECT_EQ(script.GetGlobal("Sum").ToFloat(), 5000050000.0f);
    EXPECT_EQ(ReportRecorder::Boxes().size(), 1u);

    LuaScript again;
    EXPECT_EQ(again.LoadFile("grows.lua", IfMissing::Report), LoadResult::ScriptFailed);
    const std::string line =
        "LuaScript::LoadFile grows.lua: it takes more than 16 MiB of memory (a table without end?)";
    const std::string text = log.Text();
    ASSERT_NE(text.find(line), std::string::npos) << text;
    EXPECT_NE(text.find(line, text.find(line) + line.size()), std::string::npos) << text;
}

TEST(LuaScript, WithoutAFileSystemNothingIsFound)
{
    ReportRecorder::Clear();
    LuaScript script;
    EXPECT_EQ(script.LoadFile("config.cfg", IfMissing::Log), LoadResult::FileMissing);
    EXPECT_EQ(ReportRecorder::LastDescription(), "FileSysManager::mSingleton==NULL");
}

// Compiled chunks are kept between loads: a file must still run as its text now stands, and an error in a
// chunk run again must still name its file and line.
TEST(LuaScript, AFileRunAgainRunsItsPresentTextAndNamesItsErrorsAsBefore)
{
    ReportRecorder::Clear();
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder("rerun");
    Korrin::FileSysManager files(folder.Path());
    const auto valueAfterRun = []
    {
        LuaScript script;
        script.LoadFile("data.lua", IfMissing::Report);
        LuaStackGuard guard(script.GetState());
        return script.GetGlobal("Value").ToFloat();
    };
    folder.Write("data.lua", "Value = 1\n");
    EXPECT_EQ(valueAfterRun(), 1.0f);
    EXPECT_EQ(valueAfterRun(), 1.0f);
    folder.Write("data.lua", "Value = 2\n");
    EXPECT_EQ(valueAfterRun(), 2.0f);

    folder.Write("failing.lua", "Before = 1\n\nlocal t = nil\nAfter = t.field\n");
    for (int run = 0; run < 2; ++run)
    {
        LuaScript script;
        EXPECT_EQ(script.LoadFile("failing.lua", IfMissing::Report), LoadResult::ScriptFailed);
    }
    const std::string text = log.Text();
    const std::string line = "LuaScript::LoadFile failing.lua: failing.lua:4: attempt to index local 't'";
    const auto first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(line, first + line.size()), std::string::npos) << text;
}

// Compiling is part of a file's work: a file of tens of thousands of strings that the interpreter's string
// table cannot tell apart (seconds to compile) stops within its budget, before it is compiled. A file larger
// than a file in Lua syntax may be is refused unread, whatever it holds.
TEST(LuaScript, AFileSlowToCompileOrTooLargeIsDamaged)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder("compile");
    Korrin::FileSysManager files(folder.Path());
    folder.Write("colliding.lua", TestSupport::CollidingStrings("Strings", 25000) + "After = 1\n");
    folder.Write("sparse.lua", "-- one comment\n");
    std::filesystem::resize_file(folder.Path() + "/sparse.lua", LuaScript::kMostFileBytes + 1u);
    const struct
    {
        const char* name;
        const char* why;
    } cases[] = {
        {"colliding.lua", "its work on strings as it compiles and runs comes to more than 500000"},
        {"sparse.lua", "File too large: sparse.lua: 2097153 bytes"},
    };
    for (const auto& file : cases)
    {
        ReportRecorder::Clear();
        LuaScript script;
        EXPECT_EQ(script.LoadFile(file.name, IfMissing::Report), LoadResult::ScriptFailed) << file.name;
        ASSERT_EQ(ReportRecorder::Boxes().size(), 1u) << file.name;
        EXPECT_NE(ReportRecorder::LastDescription().find(file.why), std::string::npos)
            << ReportRecorder::LastDescription();
        LuaStackGuard guard(script.GetState());
        EXPECT_TRUE(script.GetGlobal("After").IsNil());
    }
}

// A file found damaged as it compiles (a syntax error, its limits) is not compiled again on each later read
// of the run: the game reads some files once for each of their pictures. Each later read says so in the
// log only, and a new text of the file is read afresh.
TEST(LuaScript, AFileThatDoesNotCompileIsNotCompiledAgainOnEachRead)
{
    ReportRecorder::Clear();
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder("uncompiled");
    Korrin::FileSysManager files(folder.Path());
    // A text of its own for each run of the test: a text found damaged is remembered for the process.
    static int testRuns = 0;
    const std::string text = "-- " + std::to_string(++testRuns) + "\n" +
                             TestSupport::CollidingStrings("Strings", 100) + "Broken = =\n";
    folder.Write("slow.lua", text);
    folder.Write("same.lua", text);
    // What a read compiled shows in its budget: the work it was charged. A text remembered as damaged is
    // answered from memory, without compiling, so its budget never runs.
    const auto read = [](const char* name)
    {
        LuaScript script;
        EXPECT_EQ(script.LoadFile(name, IfMissing::Report), LoadResult::ScriptFailed) << name;
        EXPECT_EQ(script.GetBudget().Reached(), Korrin::LuaBudget::Limit::None)
            << "within its limits: a syntax error";
        return script.GetBudget().GetWork();
    };
    EXPECT_GT(read("slow.lua"), 0u) << "the first read compiles the text";
    EXPECT_GT(read("same.lua"), 0u) << "a file of its own compiles its own text";
    for (int again = 0; again < 20; ++again)
    {
        EXPECT_EQ(read("slow.lua"), 0u) << "read " << again << " after the first compiled it again";
    }
    EXPECT_EQ(ReportRecorder::Boxes().size(), 2u) << "one box for each file";
    const std::string line = "LuaScript::LoadFile slow.lua: slow.lua:104: unexpected symbol near '='";
    const std::string logged = log.Text();
    ASSERT_NE(logged.find(line), std::string::npos) << logged.substr(0, 2000);
    EXPECT_NE(logged.rfind(line), logged.find(line)) << "each later read says so in the log";

    folder.Write("slow.lua", "Mended = 1\n");
    LuaScript mended;
    EXPECT_EQ(mended.LoadFile("slow.lua", IfMissing::Report), LoadResult::Ran);
}

// An error's message and what a file prints are the data's own text: their line breaks and a terminal's
// commands are shown escaped in the log, the box and the standard output, so that no file can forge a
// report of its own or command the terminal.
TEST(LuaScript, TextFromAFileCannotForgeALineOrCommandTheTerminal)
{
    ReportRecorder::Clear();
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder("forged");
    Korrin::FileSysManager files(folder.Path());
    folder.Write("forged.lua", "print('a\\nb\\27[2J', 12, nil)\n"
                               "error(\"x\\nERROR NOTIFICATION... forged\\n...\\27[2J\")\n");
    LuaScript script;
    testing::internal::CaptureStdout();
    EXPECT_EQ(script.LoadFile("forged.lua", IfMissing::Report), LoadResult::ScriptFailed);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\\nb\\x1b[2J\t12\tnil\n");
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u);
    const std::string shown = "forged.lua:2: x\\nERROR NOTIFICATION... forged\\n...\\x1b[2J";
    EXPECT_EQ(ReportRecorder::LastDescription(), "Script damaged: forged.lua: " + shown);
    EXPECT_EQ(ReportRecorder::Boxes()[0].text.find('\x1b'), std::string::npos);
    EXPECT_NE(log.Text().find("LuaScript::LoadFile forged.lua: " + shown + "\n"), std::string::npos)
        << log.Text();
}
