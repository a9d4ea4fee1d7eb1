#include "engine/File/FileSysManager.h"
#include "engine/Script/LuaBudget.h"
#include "engine/Script/LuaScript.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Korrin::LuaBudget;
using Korrin::LuaScript;
using TestSupport::ReportRecorder;

// Every data file in Lua syntax that the build makes is within a tenth of its size limit and compiles and
// runs within a tenth of each limit of one file's budget: data grown well past today's never meets them,
// and the limits may not be lowered below that.
TEST(ScriptBudgetSampleData, EveryDataFileRunsFarWithinItsLimits)
{
    ReportRecorder::Clear();
    const std::filesystem::path data = std::filesystem::path(WF_GAME_BINARY).parent_path();
    Korrin::FileSysManager files(data.string());
    files.AddDirectory("media");
    const std::set<std::string> inLuaSyntax = {".lua",  ".gui",  ".building", ".anim",  ".ani",
                                               ".skel", ".mesh", ".particle", ".audio", ".fnt"};
    std::vector<std::string> names = {"config.cfg"};
    for (const auto& entry : std::filesystem::directory_iterator(data / "media"))
    {
        if (entry.is_regular_file() && inLuaSyntax.count(entry.path().extension().string()) != 0)
        {
            names.push_back(entry.path().filename().string());
        }
    }
    ASSERT_GT(names.size(), 500u);

    std::uint64_t mostInstructions = 0;
    std::size_t mostBytes = 0;
    std::uint64_t mostCpu = 0;
    std::string mostInstructionsFile;
    std::string mostBytesFile;
    std::string mostCpuFile;
    std::uintmax_t mostFileBytes = 0;
    for (const std::string& name : names)
    {
        LuaScript script;
        EXPECT_EQ(script.LoadFile(name, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << name;
        const LuaBudget& budget = script.GetBudget();
        if (budget.GetWork() > mostInstructions)
        {
            mostInstructions = budget.GetWork();
            mostInstructionsFile = name;
        }
        if (budget.GetPeakBytes() > mostBytes)
        {
            mostBytes = budget.GetPeakBytes();
            mostBytesFile = name;
        }
        if (budget.GetCpuNanoseconds() > mostCpu)
        {
            mostCpu = budget.GetCpuNanoseconds();
            mostCpuFile = name;
        }
        const auto path = name == "config.cfg" ? data / name : data / "media" / name;
        mostFileBytes = std::max(mostFileBytes, std::filesystem::file_size(path));
    }
    EXPECT_LE(mostInstructions, LuaBudget::kMostInstructions / 10) << mostInstructionsFile;
    EXPECT_LE(mostBytes, LuaBudget::kMostBytes / 10) << mostBytesFile;
    EXPECT_LE(mostCpu, LuaBudget::kMostCpuNanoseconds / 10) << mostCpuFile;
    EXPECT_LE(mostFileBytes, LuaScript::kMostFileBytes / 10);
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}

namespace
{

// Processes that keep every processor busy while they live, as other games started beside this one.
class BusyProcesses
{
public:
    explicit BusyProcesses(unsigned count)
    {
        for (unsigned n = 0; n < count; ++n)
        {
            const pid_t child = ::fork();
            if (child == 0)
            {
                ::alarm(120); // ends by itself should the test not end it
                volatile unsigned spin = 0;
                for (;;)
                {
                    spin = spin + 1u;
                }
            }
            if (child > 0)
            {
                mChildren.push_back(child);
            }
        }
    }
    ~BusyProcesses()
    {
        for (const pid_t child : mChildren)
        {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

    std::size_t Count() const { return mChildren.size(); }

private:
    std::vector<pid_t> mChildren;
};

} // namespace

// A config.cfg of 1 MiB listing 100 000 search folders, and one listing 120 000, each take tens of
// milliseconds of processor time to compile and run, and more on a loaded machine. Each gets the same
// verdict, and is charged the same work, alone and beside busy processes, compiled afresh each time: the
// verdict is the file's counted work, never its time, and their work is within the limits.
TEST(ScriptBudgetSampleData, TheSameHeavyFileGetsTheSameVerdictAloneAndBesideBusyProcesses)
{
    ReportRecorder::Clear();
    TestSupport::TempFolder folder("heavy-config");
    Korrin::FileSysManager files(folder.Path());
    // A text of its own for each run (a comment of the same length): a text compiled before is not
    // compiled again.
    static int runs = 0;
    const auto write = [&folder](int count)
    {
        char line[32];
        std::snprintf(line, sizeof(line), "-- run %06d\n", ++runs % 1000000);
        std::string text = std::string(line) + "FileSysLocal = {\n";
        for (int n = 0; n < count; ++n)
        {
            std::snprintf(line, sizeof(line), "\"d%06d\",\n", n);
            text += line;
        }
        folder.Write("config.cfg", text + "}\nDefaultSettings = { Music = 0.7, Sound = 0.7 }\n");
    };
    const auto judge = [&write](int count)
    {
        write(count);
        LuaScript script;
        const LuaScript::LoadResult result = script.LoadFile("config.cfg", LuaScript::IfMissing::Report);
        EXPECT_EQ(result, LuaScript::LoadResult::Ran) << count << ": " << ReportRecorder::LastDescription();
        return script.GetBudget().GetWork();
    };
    for (const int count : {100000, 120000})
    {
        const std::uint64_t alone = judge(count);
        EXPECT_LT(alone, LuaBudget::kMostInstructions) << count;
        const BusyProcesses busy(std::max(2u, std::thread::hardware_concurrency() / 2));
        ASSERT_GT(busy.Count(), 0u);
        for (int run = 0; run < 2; ++run)
        {
            EXPECT_EQ(judge(count), alone) << count << " folders, run " << run << " beside busy processes";
        }
    }
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}
