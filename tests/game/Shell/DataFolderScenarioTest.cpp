#include "tests/game/GameProcess.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

namespace
{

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
    std::filesystem::copy_file(std::filesystem::path(GameProcess::SampleData()) / "media" / "strings.xml",
                               data / "media" / "strings.xml");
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
