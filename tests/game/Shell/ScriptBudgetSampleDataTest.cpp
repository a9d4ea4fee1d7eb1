#include "engine/File/FileSysManager.h"
#include "engine/Script/LuaBudget.h"
#include "engine/Script/LuaScript.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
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
        if (budget.GetInstructions() > mostInstructions)
        {
            mostInstructions = budget.GetInstructions();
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
