#include "tests/game/GameProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The sample player "Bob" goes from the main menu through the map into level 1: config.cfg, the menu's
// leaves and the map's buttons are read on the way.
constexpr const char* kBobToLevelOne = "1 click left\n3 click left\n140 move 156 368\n141 click left\n"
                                       "200 move 50 735\n201 click left\n270 move 422 458\n271 click left\n"
                                       "450 move 512 458\n451 click left\n";
constexpr int kFramesToLevelOne = 520;

// A list of a data file far longer than the game's own, and the log line that says it was cut.
struct LongList
{
    const char* file;
    const char* grows;
    const char* said;
};
const std::vector<LongList> kLongLists = {
    {"config.cfg", "\nfor i = 1, 1000 do FileSysLocal[i] = 'folder' .. i end\n",
     "config.cfg: FileSysLocal holds more than 64 folders: the rest are left out"},
    {"media/menu_leaves.lua",
     "\nfor i = 1, 3000 do Branch.LeavesList[#Branch.LeavesList + 1] = "
     "Branch.LeavesList[1] end\n",
     "menu_leaves.lua: Branch.LeavesList holds more than 1000 leaves: the rest are left out"},
    {"media/Map.lua", "\nfor i = 1, 1000 do buttons[#buttons + 1] = buttons[1] end\n",
     "map.lua: buttons holds more than 256 buttons: the rest are left out"},
};

} // namespace

// Each list is cut at its bound, said once in the log; the files are not damaged for it (no box) and the
// game plays on into level 1, searching only the folders kept.
TEST(LongListsScenarioTest, EachListPastItsBoundIsCutAndSaidOnce)
{
    GameProcess game("long-lists");
    const std::filesystem::path sample = GameProcess::SampleData();
    const std::filesystem::path data = game.PathOf("data");
    GameProcess::LinkSampleData(data);
    for (const LongList& list : kLongLists)
    {
        std::ifstream in(sample / list.file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(data / list.file);
        std::ofstream(data / list.file, std::ios::binary) << bytes + list.grows;
    }
    const std::filesystem::path saves = game.PathOf("saves");
    std::filesystem::create_directories(saves);
    for (const char* save : {"Users.dat", "Save2_1.dat", "Save2_2.dat", "Save2_3.dat", "Save2_4.dat",
                             "Save2_5.dat", "Save0b.dat"})
    {
        std::filesystem::copy_file(std::filesystem::path(WF_FIXTURES_DIR) / "saves" / save, saves / save);
    }
    game.WriteFile("input.txt", kBobToLevelOne);
    const GameProcess::Ending ending = game.Run(
        {"--headless", "--fixed-step", "--windowed", "--data", data.string(), "--save-dir", saves.string(),
         "--input", game.PathOf("input.txt").string(), "--frames", std::to_string(kFramesToLevelOne)});
    EXPECT_TRUE(ending.ExitedWith(0));
    const std::string log = game.ReadFile("log.log");
    for (const LongList& list : kLongLists)
    {
        const std::size_t first = log.find(list.said);
        EXPECT_NE(first, std::string::npos) << list.file << "\n" << log.substr(0, 4000);
        EXPECT_EQ(first, log.rfind(list.said)) << list.file << ": said once";
    }
    EXPECT_NE(log.find("folder64\n"), std::string::npos) << "the search folders end with the 64th";
    EXPECT_NE(log.find("Load level lev01.lev"), std::string::npos) << "the game played into level 1";
    EXPECT_EQ(game.ReadFile("err.txt").find("DeSrciption:"), std::string::npos) << "no report box";
}
