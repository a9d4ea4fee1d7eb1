#include "game/Game/LevelFile.h"
#include "tests/game/GameProcess.h"
#include "tests/support/CollidingStrings.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace
{

// The sample player "Bob" goes from the main menu through the map into level 1 and opens its goals
// window: every file changed below is read on the way (the figures' skeletons as the level starts).
constexpr const char* kBobIntoLevelOne = "1 click left\n3 click left\n140 move 156 368\n141 click left\n"
                                         "200 move 50 735\n201 click left\n270 move 422 458\n271 click left\n"
                                         "450 move 512 458\n451 click left\n";
constexpr int kFramesIntoLevelOne = 520;

// Files of the sample data as a level pack might bring them: each runs without end, grows without end or
// reaches past its data.
const std::vector<std::pair<std::string, std::string>> kLoopsAndNesting = {
    {"media/Panel.gui", "\nwhile true do end\n"},
    {"media/peasant_skel.lua", "\nlocal bone = {}\nfor i = 1, 200000 do bone = {Name = 'bone', bone} end\n"
                               "Skeleton.Deep = bone\n"},
    {"config.cfg", "\nlocal grown = {}\nwhile true do grown = {grown} end\n"},
};
const std::vector<std::pair<std::string, std::string>> kReachingPastData = {
    {"config.cfg", "\nos.execute('touch os-executed')\n"},
    {"media/MapSettings.lua", "\nlocal file = io.open('io-opened', 'w')\n"},
    {"media/Options.gui", "\nlocal os = require('os')\n"},
    {"media/GameMenu.gui", "\nload('return 1')()\n"},
};

// Files that cost too much time or bytes however their work is dressed: a loop run in xpcall's message
// handler, strings of megabytes compared over and over, tens of thousands of strings that the
// interpreter's string table cannot tell apart; and one whose error forges a report of its own and clears
// the terminal.
const char* const kXpcallLoop =
    "\nxpcall(function() while true do end end, function() while true do end end)\n";
const char* const kLongCompares =
    "\nlocal x = string.rep(string.rep('x', 4096), 768)\nlocal a, b = x .. 'a', x .. 'b'\n"
    "for i = 1, 20000 do local less = a < b end\n";
const char* const kForgedReport = "\nerror(\"x\\nERROR NOTIFICATION... forged\\n...\\27[2J\")\n";

// The report boxes of a run's error output, one text each.
std::vector<std::string> ReportBoxes(const std::string& errors)
{
    std::vector<std::string> boxes;
    for (std::size_t at = errors.find("DeSrciption:"); at != std::string::npos;
         at = errors.find("DeSrciption:", at + 1))
    {
        boxes.push_back(errors.substr(at, errors.find('\n', errors.find('\n', at) + 1) - at));
    }
    return boxes;
}

// A run of the game into level 1 on a copy of the sample data with some files changed.
class HostileDataRun
{
public:
    // Each file of grown is made a sparse file of that many bytes holding one comment; each of replaced
    // is written whole with the bytes given.
    HostileDataRun(const std::string& name, const std::vector<std::pair<std::string, std::string>>& changes,
                   const std::string& answer,
                   const std::vector<std::pair<std::string, std::uintmax_t>>& grown = {},
                   const std::vector<std::pair<std::string, std::string>>& replaced = {})
        : mGame(name)
    {
        const std::filesystem::path sample = GameProcess::SampleData();
        const std::filesystem::path data = mGame.PathOf("data");
        GameProcess::LinkSampleData(data);
        for (const auto& [file, text] : changes)
        {
            std::ifstream in(sample / file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::filesystem::remove(data / file);
            std::ofstream(data / file, std::ios::binary) << (text.front() == '\x1b' ? text : bytes + text);
            mFileNames.push_back(std::filesystem::path(file).filename().string());
        }
        for (const auto& [file, bytes] : replaced)
        {
            std::filesystem::remove(data / file);
            std::ofstream(data / file, std::ios::binary) << bytes;
            mFileNames.push_back(std::filesystem::path(file).filename().string());
        }
        for (const auto& [file, size] : grown)
        {
            std::filesystem::remove(data / file);
            std::ofstream(data / file, std::ios::binary) << "-- one comment\n";
            std::filesystem::resize_file(data / file, size);
            mFileNames.push_back(std::filesystem::path(file).filename().string());
        }
        const std::filesystem::path saves = mGame.PathOf("saves");
        std::filesystem::create_directories(saves);
        for (const char* save : {"Users.dat", "Save2_1.dat", "Save2_2.dat", "Save2_3.dat", "Save2_4.dat",
                                 "Save2_5.dat", "Save0b.dat"})
        {
            std::filesystem::copy_file(std::filesystem::path(WF_FIXTURES_DIR) / "saves" / save, saves / save);
        }
        mGame.WriteFile("input.txt", kBobIntoLevelOne);
        mOptions = {"--headless",
                    "--fixed-step",
                    "--windowed",
                    "--report-answer",
                    answer,
                    "--data",
                    data.string(),
                    "--save-dir",
                    saves.string(),
                    "--input",
                    mGame.PathOf("input.txt").string(),
                    "--frames",
                    std::to_string(kFramesIntoLevelOne)};
        mChild = mGame.Start(mOptions);
    }

    // Each changed file asked once, in a box that names it (Cancel ends the game at the first), and the
    // game ended with this code.
    // The game ended with this code.
    void Ended(int code) { EXPECT_TRUE(mGame.Finish(mChild, mOptions).ExitedWith(code)); }

    void Check(int code)
    {
        Ended(code);
        const std::string errors = mGame.ReadFile("err.txt");
        const std::vector<std::string> boxes = ReportBoxes(errors);
        EXPECT_EQ(boxes.size(), code == 255 ? 1u : mFileNames.size()) << errors;
        for (std::string name : mFileNames)
        {
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const auto naming = std::count_if(boxes.begin(), boxes.end(),
                                              [&name](const std::string& box)
                                              { return box.find(name) != std::string::npos; });
            EXPECT_EQ(naming, 1) << name << " asks once, naming itself\n" << errors;
        }
    }

    const GameProcess& Game() const { return mGame; }
    std::string Errors() const { return mGame.ReadFile("err.txt"); }

private:
    GameProcess mGame;
    std::vector<std::string> mFileNames;
    std::vector<std::string> mOptions;
    pid_t mChild = -1;
};

} // namespace

// Data files that loop, nest a table 200 000 deep, call the system or load code each stop at once: each
// asks once, in a box that names it; OK goes on into the level and Cancel ends the game with 255. No file
// reaches the system.
TEST(HostileDataScenarioTest, EachFileOverItsLimitsOrReachingPastItsDataAsksOnceNamingItself)
{
    HostileDataRun loops("hostile-loops", kLoopsAndNesting, "ok");
    HostileDataRun reaching("hostile-reaching", kReachingPastData, "ok");
    HostileDataRun compiled("hostile-compiled",
                            {{"media/StoreShop.gui", std::string("\x1bLua\x51\x00\x01\x04", 8)}}, "ok");
    HostileDataRun cancelled("hostile-cancelled", {{"media/Panel.gui", "\nwhile true do end\n"}}, "cancel");
    loops.Check(0);
    reaching.Check(0);
    compiled.Check(0);
    cancelled.Check(255);
    EXPECT_FALSE(std::filesystem::exists(reaching.Game().PathOf("os-executed")));
    EXPECT_FALSE(std::filesystem::exists(reaching.Game().PathOf("io-opened")));
}

// A file that costs more time than its budget, however it spends it (a message handler that never ends,
// instructions on strings of megabytes, compiling strings that the interpreter's table cannot tell apart),
// or that is larger than a data file may be (a sparse file of a gigabyte, refused unread), stops within its
// budget: each asks once, naming itself, and the game goes on into the level. An error's text from a data
// file stays within its line of the standard error: no report of its own, no command to the terminal.
// (Five damaged files a run at most ask a box each, so the sixth runs on its own.)
TEST(HostileDataScenarioTest, AFileOverItsTimeOrSizeOrForgingAReportAsksOnceNamingItself)
{
    HostileDataRun costly(
        "hostile-costly",
        {{"config.cfg", kXpcallLoop},
         {"media/Panel.gui", kLongCompares},
         {"media/MapSettings.lua", "\n" + TestSupport::CollidingStrings("local strings", 25000)},
         {"media/GameMenu.gui", kForgedReport}},
        "ok", {{"media/CacheList.lua", 1'200'000'000u}});
    HostileDataRun handler("hostile-handler", {{"media/StoreHouse.lua", kXpcallLoop}}, "ok");
    costly.Check(0);
    handler.Check(0);
    const std::string errors = costly.Errors();
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
    std::size_t titles = 0;
    for (std::size_t at = errors.find("ERROR NOTIFICATION..."); at != std::string::npos;
         at = errors.find("ERROR NOTIFICATION...", at + 1))
    {
        titles += at == 0 || errors[at - 1] == '\n' ? 1u : 0u;
    }
    EXPECT_EQ(titles, ReportBoxes(errors).size()) << "a line of its own only for each report\n" << errors;
    EXPECT_NE(errors.find("forged\\n...\\x1b[2J"), std::string::npos) << errors;
}

// A list that names its skeleton by an absolute path, or by one that climbs out of the data folder with
// "..", has it refused unread, though the file is there: one box, naming the list, and the game goes on
// into the level.
TEST(HostileDataScenarioTest, AFileNamedOutsideTheDataFolderIsRefusedWithOneBoxNamingTheFileThatGaveIt)
{
    const std::string skeleton = std::filesystem::absolute(std::filesystem::path(GameProcess::SampleData()) /
                                                           "media" / "peasant_skel.lua")
                                     .lexically_normal()
                                     .string();
    std::string climbing;
    for (int level = 0; level < 32; ++level)
    {
        climbing += "../";
    }
    climbing += skeleton.substr(1);
    HostileDataRun absolute("outside-absolute",
                            {{"media/peasantlist.lua", "\nSkeletonFile = \"" + skeleton + "\"\n"}}, "ok");
    HostileDataRun climbed("outside-climbing",
                           {{"media/peasantlist.lua", "\nSkeletonFile = \"" + climbing + "\"\n"}}, "ok");
    for (HostileDataRun* run : {&absolute, &climbed})
    {
        run->Check(0);
        const std::vector<std::string> boxes = ReportBoxes(run->Errors());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("peasantlist.lua names a file outside the data folder: "), std::string::npos)
            << boxes[0];
    }
}

// A layout of 300 000 entries without a type, and one of 70 000 widgets of one name in the level's top
// strip (more than an index of 16 bits counts), each ask at most once and leave a log of some kilobytes:
// the repeated lines about one file stop after a bound, and the log's last lines say how many more there
// were. The level starts and plays with the 70 000 widgets.
TEST(HostileDataScenarioTest, ALayoutOfOneEntryOverAndOverLeavesALogOfSomeLines)
{
    const auto flood = [](const char* entry, int count)
    {
        std::string text =
            std::string("\nlocal WfW = ") + entry +
            "\nTopInfo = { Image = \"panel_top.png\", SrcRect = {0, 0, 1024, 36}, Pos = {0, 0},\n";
        for (int at = 0; at < count; ++at)
        {
            text += at % 32 == 31 ? "WfW,\n" : "WfW,";
        }
        return text + "}\n";
    };
    HostileDataRun typeless("entry-flood", {{"media/Panel.gui", flood("{ Name = \"Flood\" }", 300000)}},
                            "ok");
    HostileDataRun named(
        "widget-flood",
        {{"media/Panel.gui", flood("{ Type = \"image\", Name = \"Flood\", Image = \"panel_medal.png\", "
                                   "SrcRect = {0, 0, 32, 32}, Pos = {876, 2} }",
                                   70000)}},
        "ok");
    for (HostileDataRun* run : {&typeless, &named})
    {
        run->Ended(0);
        EXPECT_LE(ReportBoxes(run->Errors()).size(), 1u) << run->Errors();
        const std::string log = run->Game().ReadFile("log.log");
        const std::string end = log.substr(log.size() - std::min<std::size_t>(log.size(), 2000));
        EXPECT_LT(log.size(), 200'000u) << end;
        EXPECT_NE(log.find("Lines about the damaged file panel.gui: "), std::string::npos) << end;
    }
}

// A level that names 5 000 scenery tables no scenery script holds (NoSuch00000 on; it keeps 1 024) asks
// once, naming the level and the first table; the undamaged scenery script is not blamed.
TEST(HostileDataScenarioTest, SceneryTablesALevelNamesInVainAskOnceNamingTheLevel)
{
    const std::filesystem::path sample = GameProcess::SampleData();
    std::ifstream in(sample / "media" / "lev01.lev", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    LevelFile level;
    ASSERT_TRUE(level.Parse(bytes, "lev01.lev"));
    level.scenery.clear();
    for (int table = 0; table < 5000; ++table)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "NoSuch%05d", table);
        level.scenery.push_back(LevelFile::Scenery{name, 100.0f, 100.0f, 0, 0});
    }
    const std::vector<std::uint8_t> written = level.Write();
    HostileDataRun run("unknown-scenery", {}, "ok", {},
                       {{"media/lev01.lev", std::string(written.begin(), written.end())}});
    run.Check(0);
    const std::vector<std::string> boxes = ReportBoxes(run.Errors());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("lev01.lev names the scenery NoSuch00000, which animbk"), std::string::npos)
        << boxes[0];
    EXPECT_EQ(run.Game().ReadFile("log.log").find("its file animbk"), std::string::npos);
}
