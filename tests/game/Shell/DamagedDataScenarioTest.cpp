#include "tests/game/GameProcess.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

enum class Damage
{
    Empty,
    CutInHalf,
    RandomBytes,
    Missing,
};

const char* NameOf(Damage damage)
{
    switch (damage)
    {
    case Damage::Empty:
        return "empty";
    case Damage::CutInHalf:
        return "cut in half";
    case Damage::RandomBytes:
        return "random bytes";
    case Damage::Missing:
        return "missing";
    }
    return "";
}

// The sample player "Bob" goes from the main menu through the map into level 1 (its goals window's OK at
// frame 451), opens the storehouse window, its storehouse tab, and buys a carrot: every file below is
// read and used on the way.
constexpr const char* kIntoLevelOne = "1 click left\n3 click left\n140 move 156 368\n141 click left\n"
                                      "200 move 50 735\n201 click left\n270 move 422 458\n271 click left\n"
                                      "450 move 512 458\n451 click left\n470 move 795 440\n471 click left\n"
                                      "490 move 760 50\n491 click left\n510 move 388 188\n511 click left\n";
constexpr int kFrames = 560;

std::vector<char> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        ++count;
    }
    return count;
}

// A log line that names the file and says what is wrong with it.
bool LogNamesTheFault(const std::string& log, const std::string& fileName)
{
    static const char* const kFaultWords[] = {"damaged",  "not ",     "error",  "unexpected",
                                              "expected", "ends",     "cannot", "problem",
                                              "bad",      "no table", "failed", "empty"};
    std::istringstream lines(log);
    const std::string name = Lower(fileName);
    for (std::string line; std::getline(lines, line);)
    {
        line = Lower(line);
        if (line.find(name) == std::string::npos)
        {
            continue;
        }
        for (const char* word : kFaultWords)
        {
            if (line.find(word) != std::string::npos)
            {
                return true;
            }
        }
    }
    return false;
}

// The README's rule: a damaged picture or sound is logged only, and so is a missing sound list (the game
// goes on silent); any other damaged file asks once.
bool AsksForItsKind(const std::string& file, Damage damage)
{
    const std::string extension = Lower(std::filesystem::path(file).extension().string());
    if (extension == ".audio")
    {
        return damage != Damage::Missing;
    }
    return extension != ".png" && extension != ".jpg" && extension != ".ogg";
}

// A copy of the sample data in "data" with one file damaged.
void MakeDamagedData(const std::filesystem::path& data, const std::string& file, Damage damage,
                     std::uint32_t seed)
{
    const std::filesystem::path sample = GameProcess::SampleData();
    GameProcess::LinkSampleData(data);
    std::vector<char> bytes = ReadAll(sample / file);
    std::filesystem::remove(data / file);
    switch (damage)
    {
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::CutInHalf:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::RandomBytes:
        for (char& byte : bytes)
        {
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<char>(seed >> 24);
        }
        break;
    case Damage::Missing:
        break;
    }
    if (damage != Damage::Missing)
    {
        std::ofstream(data / file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

// The sample player "Bob", who has reached the map.
void CopyBobsSaves(const std::filesystem::path& saves)
{
    std::filesystem::create_directories(saves);
    for (const char* name : {"Users.dat", "Save2_1.dat", "Save2_2.dat", "Save2_3.dat", "Save2_4.dat",
                             "Save2_5.dat", "Save0b.dat"})
    {
        std::filesystem::copy_file(std::filesystem::path(WF_FIXTURES_DIR) / "saves" / name, saves / name);
    }
}

// One run of the game on a copy of the sample data in which one file is damaged.
class DamagedRun
{
public:
    DamagedRun(const std::string& file, Damage damage, std::uint32_t seed)
        : mFile(file), mDamage(damage),
          mGame("damaged-" + std::filesystem::path(file).filename().string() + "-" + std::to_string(seed))
    {
        const std::filesystem::path data = mGame.PathOf("data");
        MakeDamagedData(data, file, damage, seed);
        const std::filesystem::path saves = mGame.PathOf("saves");
        CopyBobsSaves(saves);
        mGame.WriteFile("input.txt", kIntoLevelOne);
        mChild = mGame.Start({"--headless", "--fixed-step", "--windowed", "--report-answer", "ok", "--data",
                              data.string(), "--save-dir", saves.string(), "--input",
                              mGame.PathOf("input.txt").string(), "--frames", std::to_string(kFrames)});
    }

    void Check()
    {
        const std::string what = mFile + ", " + NameOf(mDamage);
        const GameProcess::Ending ending = GameProcess::Wait(mChild);
        EXPECT_TRUE(ending.ExitedWith(0)) << what << ": code " << ending.code << ", signal " << ending.signal;
        const std::string errors = mGame.ReadFile("err.txt");
        EXPECT_EQ(CountOf(errors, "DeSrciption:"), AsksForItsKind(mFile, mDamage) ? 1u : 0u)
            << what << ": the README's rule for its kind\n"
            << errors;
        EXPECT_TRUE(
            LogNamesTheFault(mGame.ReadFile("log.log"), std::filesystem::path(mFile).filename().string()))
            << what << ": no log line names the file and its fault";
    }

private:
    std::string mFile;
    Damage mDamage;
    GameProcess mGame;
    pid_t mChild = -1;
};

} // namespace

// One file of each kind, damaged four ways: the game goes on (every report answered OK), asks once when
// the file's kind asks and never when it is logged only, and says in its log which file is wrong and how. One
// test per file, so that the test runner spreads the games over the processors; the four damages of a file
// run side by side.
class DamagedDataScenarioTest : public testing::TestWithParam<const char*>
{
};

TEST_P(DamagedDataScenarioTest, EachDamagedFileKeepsTheRuleOfItsKindAndIsNamedInTheLog)
{
    std::vector<std::unique_ptr<DamagedRun>> runs;
    std::uint32_t seed = 1;
    for (const Damage damage : {Damage::Empty, Damage::CutInHalf, Damage::RandomBytes, Damage::Missing})
    {
        runs.push_back(std::make_unique<DamagedRun>(GetParam(), damage, seed++));
    }
    for (const std::unique_ptr<DamagedRun>& run : runs)
    {
        run->Check();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDataScenarioTest,
                         testing::Values("media/StoreHouse.lua", "media/Panel.gui", "media/garden1.mesh",
                                         "media/selected01.particle", "media/pers_gardener_stand.anim",
                                         "media/font01.fnt", "media/strings.xml", "media/gui_widgets.png",
                                         "media/obj1.jpg", "media/obj1_a.jpg", "media/sound/click.ogg",
                                         "media/lev01.lev", "config.cfg", "media/Map.lua",
                                         "media/MapHint.lua", "media/Shine1.particle",
                                         "media/gardenerlist.lua", "media/audiolist1.audio"),
                         [](const testing::TestParamInfo<const char*>& file)
                         {
                             std::string name;
                             for (const char* c = file.param; *c != '\0'; ++c)
                             {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
                             }
                             return name;
                         });

// A "Map.lua" that does not run, answered OK, leaves a map without its level, Shop and Menu buttons:
// Escape then takes the player back to the main menu, which works as always (its Play opens the map
// again, Escape leaves it again), and the game ends normally.
TEST(DamagedMapScenarioTest, EscapeLeavesAMapWithoutButtonsForTheMainMenu)
{
    GameProcess game("damaged-map");
    const std::filesystem::path data = game.PathOf("data");
    MakeDamagedData(data, "media/Map.lua", Damage::CutInHalf, 1);
    const std::filesystem::path saves = game.PathOf("saves");
    CopyBobsSaves(saves);
    game.WriteFile("input.txt", "1 click left\n3 click left\n140 move 156 368\n141 click left\n"
                                "250 key Escape\n"
                                "400 move 156 368\n401 click left\n"
                                "500 key Escape\n"
                                "600 close\n");
    const GameProcess::Ending ending = game.Run(
        {"--headless", "--fixed-step", "--windowed", "--report-answer", "ok", "--data", data.string(),
         "--save-dir", saves.string(), "--input", game.PathOf("input.txt").string(), "--frames", "700"});
    EXPECT_TRUE(ending.ExitedWith(0));
    EXPECT_EQ(CountOf(game.ReadFile("err.txt"), "DeSrciption:"), 1u) << "the damaged file asks once";
    const std::string log = game.ReadFile("log.log");
    EXPECT_EQ(CountOf(log, "MAP_MENU"), 2u) << "each Escape went back to the main menu\n" << log;
}

// A first-run name window whose layout lacks its edit box asks once and is logged once while it stays
// open, not every frame: a new player left at that window for a while must not fill the disk with the log.
TEST(DamagedNameWindowScenarioTest, AWindowWithoutItsEditBoxIsLoggedOnceWhileItStaysOpen)
{
    GameProcess game("damaged-name-window");
    const std::filesystem::path data = game.PathOf("data");
    GameProcess::LinkSampleData(data);
    const std::string file = "media/TypeNameFirstRunGui.gui";
    std::vector<char> bytes = ReadAll(std::filesystem::path(GameProcess::SampleData()) / file);
    std::string text(bytes.begin(), bytes.end());
    const std::string edit = "\"TYPENAME_PLAYER_EDIT_FIRST\"";
    ASSERT_NE(text.find(edit), std::string::npos);
    text.replace(text.find(edit), edit.size(), "\"TYPENAME_PLAYER_EDIT_GONE\"");
    std::filesystem::remove(data / file);
    std::ofstream(data / file, std::ios::binary) << text;
    const std::filesystem::path saves = game.PathOf("saves");
    std::filesystem::create_directories(saves);
    const GameProcess::Ending ending =
        game.Run({"--headless", "--fixed-step", "--windowed", "--report-answer", "ok", "--data",
                  data.string(), "--save-dir", saves.string(), "--frames", "900"});
    EXPECT_TRUE(ending.ExitedWith(0));
    EXPECT_EQ(CountOf(game.ReadFile("err.txt"), "DeSrciption:"), 1u) << "the damaged file asks once";
    EXPECT_EQ(CountOf(game.ReadFile("log.log"), "null controller"), 1u);
}
