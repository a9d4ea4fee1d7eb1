#include "tests/game/GameProcess.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <vector>

namespace
{

// The files a start reads before its main menu.
constexpr const char* kStartFiles[] = {"strings.xml", "audiolist1.audio", "CacheList.lua", "main_load.lua",
                                       "menu_background.lua"};

// Runs the game headless in a folder of its own (where it writes its log) on a given data folder.
class DataFolderScenarioTest : public testing::Test
{
protected:
    int RunGame(const std::string& dataFolder) const
    {
        const GameProcess::Ending ending = mGame.Run({"--headless", "--fixed-step", "--windowed", "--frames",
                                                      "60", "--data", dataFolder, "--save-dir", "save"});
        return ending.exited ? ending.code : -1;
    }

    GameProcess mGame;
};

} // namespace

TEST_F(DataFolderScenarioTest, TheGameReadsConfigAndTextsFromItsDataFolder)
{
    const std::string dataFolder = GameProcess::SampleData();
    ASSERT_EQ(RunGame(dataFolder), 0);
    const std::string log = mGame.ReadFile("log.log");
    EXPECT_NE(log.find("Data folder " + dataFolder + ", search folders: media"), std::string::npos) << log;
    EXPECT_NE(log.find("LocaleManager::Load strings.xml: "), std::string::npos) << log;
}

TEST_F(DataFolderScenarioTest, AMissingConfigIsReported)
{
    const std::filesystem::path data = mGame.PathOf("no-config");
    std::filesystem::create_directories(data / "media");
    for (const char* file : kStartFiles)
    {
        std::filesystem::copy_file(std::filesystem::path(GameProcess::SampleData()) / "media" / file,
                                   data / "media" / file);
    }
    EXPECT_EQ(RunGame(data.string()), 255) << "the report is cancelled, as headless runs answer by default";
    EXPECT_NE(mGame.ReadFile("Assert.txt").find("File not load: config.cfg"), std::string::npos);
}

// A folder that cannot be the data folder is one line on the standard error naming it and what it
// lacks, and exit code 2, before any window or report box: nothing asks, nothing is written.
TEST_F(DataFolderScenarioTest, AWrongDataFolderIsOneLineAndExitCodeTwo)
{
    std::filesystem::create_directories(mGame.PathOf("empty"));
    std::filesystem::create_directories(mGame.PathOf("no-media"));
    std::filesystem::copy_file(std::filesystem::path(GameProcess::SampleData()) / "config.cfg",
                               mGame.PathOf("no-media") / "config.cfg");
    std::filesystem::create_directories(mGame.PathOf("empty-media") / "media");
    std::filesystem::copy_file(std::filesystem::path(GameProcess::SampleData()) / "config.cfg",
                               mGame.PathOf("empty-media") / "config.cfg");
    // A media folder with entries but none of the start's files: empty folders, an empty ".keep", a
    // file of something else.
    const std::filesystem::path sampleConfig =
        std::filesystem::path(GameProcess::SampleData()) / "config.cfg";
    for (const char* folder : {"empty-folders", "keep-only", "foreign"})
    {
        std::filesystem::create_directories(mGame.PathOf(folder) / "media");
        std::filesystem::copy_file(sampleConfig, mGame.PathOf(folder) / "config.cfg");
    }
    std::filesystem::create_directories(mGame.PathOf("empty-folders") / "media" / "levels");
    std::filesystem::create_directories(mGame.PathOf("empty-folders") / "media" / "strings.xml");
    mGame.WriteFile("keep-only/media/.keep", "");
    mGame.WriteFile("foreign/media/notes.txt", "not the game's data");
    const char* const noStartFile = "its folder 'media' holds none of the files a start needs (strings.xml, ";
    struct Case
    {
        const char* folder;
        const char* fault;
    };
    for (const Case& wrong :
         {Case{"nonexistent", "it does not exist"},
          Case{"empty", "it is empty; the game's data needs a folder 'media'"},
          Case{"no-media", "it holds no folder 'media'"}, Case{"empty-media", "its folder 'media' is empty"},
          Case{"empty-folders", noStartFile}, Case{"keep-only", noStartFile}, Case{"foreign", noStartFile}})
    {
        const std::string folder = mGame.PathOf(wrong.folder).string();
        std::filesystem::remove(mGame.PathOf("Assert.txt"));
        EXPECT_EQ(RunGame(folder), 2) << folder;
        const std::string errors = mGame.ReadFile("err.txt");
        const std::string line = "wrenfold: wrong data folder '" + folder + "': " + wrong.fault;
        EXPECT_EQ(errors.rfind(line, 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one line\n" << errors;
        EXPECT_FALSE(std::filesystem::exists(mGame.PathOf("Assert.txt"))) << folder << ": no report box";
        EXPECT_FALSE(std::filesystem::exists(mGame.PathOf("save"))) << folder << ": no save folder made";
    }
}

// A media folder the game may not read is the same: one line, exit code 2, no box. (Whoever may read
// every folder, as root may, cannot meet it.)
TEST_F(DataFolderScenarioTest, AnUnreadableMediaFolderIsOneLineAndExitCodeTwo)
{
    const std::filesystem::path data = mGame.PathOf("locked");
    std::filesystem::create_directories(data / "media");
    std::filesystem::copy_file(std::filesystem::path(GameProcess::SampleData()) / "config.cfg",
                               data / "config.cfg");
    std::filesystem::copy_file(std::filesystem::path(GameProcess::SampleData()) / "media" / "strings.xml",
                               data / "media" / "strings.xml");
    std::filesystem::permissions(data / "media", std::filesystem::perms::none);
    std::error_code error;
    const bool readable =
        std::filesystem::directory_iterator(data / "media", error) != std::filesystem::directory_iterator() &&
        !error;
    if (readable)
    {
        std::filesystem::permissions(data / "media", std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this user reads every folder";
    }
    const int code = RunGame(data.string());
    std::filesystem::permissions(data / "media", std::filesystem::perms::owner_all);
    EXPECT_EQ(code, 2);
    const std::string errors = mGame.ReadFile("err.txt");
    EXPECT_EQ(
        errors.rfind("wrenfold: wrong data folder '" + data.string() + "': its folder 'media' cannot be read",
                     0),
        0u)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one line\n" << errors;
    EXPECT_FALSE(std::filesystem::exists(mGame.PathOf("Assert.txt"))) << "no report box";
}

// Two or more of the start's files missing or empty: no data to play with, however the rest looks (a
// media folder holding strings.xml alone asked a box for each missing file and then ran with nothing). One
// line names them, exit code 2, before any box; one of them alone empty is damaged data, asked once.
TEST_F(DataFolderScenarioTest, AMediaFolderLackingTwoStartFilesIsOneLineAndExitCodeTwo)
{
    const std::filesystem::path sample = GameProcess::SampleData();
    struct Case
    {
        const char* folder;
        // Each start file: copied from the sample, written with this text, or left out (null).
        std::vector<const char*> texts;
        const char* fault;
    };
    const char* const copied = "copy";
    const std::vector<Case> cases = {
        {"strings-only",
         {copied, nullptr, nullptr, nullptr, nullptr},
         "its folder 'media' lacks 4 of the files a start needs: audiolist1.audio (missing), CacheList.lua "
         "(missing), main_load.lua (missing), menu_background.lua (missing)"},
        {"bare-root", {"<root></root>", nullptr, nullptr, nullptr, nullptr}, "lacks 4 of the files"},
        {"empty-strings-only",
         {"", nullptr, nullptr, nullptr, nullptr},
         "strings.xml (empty), audiolist1.audio"},
        {"two-empty",
         {copied, copied, "", copied, ""},
         "its folder 'media' lacks 2 of the files a start needs: CacheList.lua (empty), menu_background.lua "
         "(empty)"},
        {"empty-and-missing", {"", copied, copied, nullptr, copied}, "lacks 2 of the files"},
        {"one-empty", {"", copied, copied, copied, copied}, nullptr},
    };
    for (const Case& c : cases)
    {
        const std::filesystem::path data = mGame.PathOf(c.folder);
        std::filesystem::create_directories(data / "media");
        std::filesystem::copy_file(sample / "config.cfg", data / "config.cfg");
        for (std::size_t index = 0; index < c.texts.size(); ++index)
        {
            if (c.texts[index] == copied)
            {
                std::filesystem::copy_file(sample / "media" / kStartFiles[index],
                                           data / "media" / kStartFiles[index]);
            }
            else if (c.texts[index] != nullptr)
            {
                mGame.WriteFile(std::string(c.folder) + "/media/" + kStartFiles[index], c.texts[index]);
            }
        }
        std::filesystem::remove(mGame.PathOf("Assert.txt"));
        const int code = RunGame(data.string());
        const std::string errors = mGame.ReadFile("err.txt");
        if (c.fault == nullptr)
        {
            EXPECT_EQ(code, 255) << c.folder
                                 << ": damaged data, asked (and cancelled, as headless runs answer)";
            EXPECT_NE(mGame.ReadFile("Assert.txt").find("strings.xml"), std::string::npos) << c.folder;
            continue;
        }
        EXPECT_EQ(code, 2) << c.folder;
        const std::string line = "wrenfold: wrong data folder '" + data.string() + "': ";
        EXPECT_EQ(errors.rfind(line, 0), 0u) << errors;
        EXPECT_NE(errors.find(c.fault), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one line\n" << errors;
        EXPECT_FALSE(std::filesystem::exists(mGame.PathOf("Assert.txt"))) << c.folder << ": no report box";
    }
}

// A media folder holding the start's files and nothing else: every other file the start reads is
// missing. Five boxes ask (answered OK), then one says how many more files are damaged, each of them named
// in the log; the game then runs as it can.
TEST_F(DataFolderScenarioTest, NoStartAsksMoreThanFiveBoxesForItsFiles)
{
    const std::filesystem::path sample = GameProcess::SampleData();
    const std::filesystem::path data = mGame.PathOf("start-files-only");
    std::filesystem::create_directories(data / "media");
    std::filesystem::copy_file(sample / "config.cfg", data / "config.cfg");
    for (const char* file : kStartFiles)
    {
        std::filesystem::copy_file(sample / "media" / file, data / "media" / file);
    }
    const GameProcess::Ending ending =
        mGame.Run({"--headless", "--fixed-step", "--windowed", "--frames", "200", "--report-answer", "ok",
                   "--data", data.string(), "--save-dir", "save"});
    EXPECT_TRUE(ending.ExitedWith(0));
    const std::string errors = mGame.ReadFile("err.txt");
    std::vector<std::string> boxes;
    for (std::size_t at = errors.find("DeSrciption:\n  "); at != std::string::npos;
         at = errors.find("DeSrciption:\n  ", at + 1))
    {
        boxes.push_back(errors.substr(at + 15, errors.find('\n', at + 15) - at - 15));
    }
    ASSERT_EQ(boxes.size(), 6u) << errors;
    const std::string more = " more data files are damaged; they are not asked one by one: the log (log.log) "
                             "names each of them";
    const std::size_t counted = boxes[5].find(more);
    ASSERT_NE(counted, std::string::npos) << boxes[5];
    const int told = std::stoi(boxes[5].substr(0, counted));
    const std::string log = mGame.ReadFile("log.log");
    int named = 0;
    for (std::size_t at = log.find("Report (not asked: 5 damaged files have asked already; its file ");
         at != std::string::npos; at = log.find("Report (not asked: 5 damaged files", at + 1))
    {
        ++named;
    }
    EXPECT_GT(told, 1);
    EXPECT_EQ(named, told) << log;
}
