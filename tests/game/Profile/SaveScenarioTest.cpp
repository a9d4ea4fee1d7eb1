#include "tests/game/GameProcess.h"
#include "tests/game/ProfileTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace ProfileTestSupport;

namespace
{

// The real game, started headless on a save folder of the test's own: two clicks skip the logos, then
// it loads, shows the main menu for a few frames and is closed.
class SaveScenario : public SaveFolderTest
{
protected:
    int RunGame(const std::string& frames = "120")
    {
        GameProcess game;
        game.WriteFile("skip-logos.txt", "1 click left\n3 click left\n");
        const GameProcess::Ending ending =
            game.Run({"--headless", "--fixed-step", "--windowed", "--frames", frames, "--input",
                      game.PathOf("skip-logos.txt").string(), "--save-dir", mFolder.string(), "--data",
                      GameProcess::SampleData()});
        mLog = game.ReadFile("log.log");
        return ending.exited ? ending.code : -1;
    }

    // The save checker's exit code for every file of the save folder (the lock and kept-aside copies
    // among them).
    int CheckFolder() const
    {
        std::string command = std::string(WF_SAVEDUMP_BINARY);
        for (const auto& entry : std::filesystem::directory_iterator(mFolder))
        {
            command += " " + entry.path().string();
        }
        const int status = std::system((command + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string mLog;
};

} // namespace

TEST_F(SaveScenario, AFirstStartWritesAnEmptyPlayerListAndTheBestTimes)
{
    ASSERT_EQ(RunGame(), 0);
    EXPECT_EQ(std::filesystem::file_size(PathOf("Users.dat")), 24u);
    EXPECT_EQ(std::filesystem::file_size(PathOf("Save0b.dat")), 4u + 67u * 12u);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Save0_5.dat"))) << "nobody is listed, so nobody's files";
    EXPECT_EQ(CheckFolder(), 0) << "the checker accepts what the game wrote";
}

TEST_F(SaveScenario, AStartAndAQuitLoseNothing)
{
    CopyStoredFixtures();
    ASSERT_EQ(RunGame(), 0);
    // The achievements too: read by id, each record written back as it was.
    for (const std::string& name : StoredFiles())
    {
        EXPECT_EQ(ReadBytes(PathOf(name)), ReadBytes(FixturePath(name))) << name;
    }
}

TEST_F(SaveScenario, ADamagedPlayerListIsKeptAsideAndTheGameStarts)
{
    std::vector<std::uint8_t> users = ReadBytes(FixturePath("Users.dat"));
    ++users.back();
    WriteBytes(PathOf("Users.dat"), users);
    ASSERT_EQ(RunGame(), 0);
    EXPECT_EQ(ReadBytes(PathOf("Users.dat.bad")), users);
    EXPECT_EQ(std::filesystem::file_size(PathOf("Users.dat")), 24u);
}

// A damaged player list beside two players' files: the game starts, logs the refusal, keeps the list aside
// and changes none of the players' files.
TEST_F(SaveScenario, ADamagedListBesideTwoPlayersChangesNoPlayerFile)
{
    std::vector<std::string> players;
    for (const std::string& name : StoredFiles())
    {
        if (name.starts_with("Save2_"))
        {
            CopyFixture(name);
            std::filesystem::copy_file(FixturePath(name), PathOf("Save0_" + name.substr(6)));
            players.insert(players.end(), {name, "Save0_" + name.substr(6)});
        }
    }
    std::vector<std::uint8_t> users = ReadBytes(FixturePath("Users.dat"));
    ++users[20];
    WriteBytes(PathOf("Users.dat"), users);
    EXPECT_EQ(CheckFolder(), 2) << "the checker refuses the list";

    ASSERT_EQ(RunGame("300"), 0);
    EXPECT_EQ(CheckFolder(), 0) << "the fresh list is accepted, and the achievements, read by id";
    for (const std::string& name : players)
    {
        EXPECT_EQ(ReadBytes(PathOf(name)), ReadBytes(FixturePath("Save2_" + name.substr(6)))) << name;
    }
    EXPECT_EQ(ReadBytes(PathOf("Users.dat.bad")), users);
    EXPECT_NE(mLog.find("Damaged save '" + PathOf("Users.dat").string() + "' (checksum)"), std::string::npos)
        << mLog;
}

// The player's settings are read before the log exists; their refusal is logged all the same.
TEST_F(SaveScenario, ARefusalBeforeTheLogOpensIsLogged)
{
    CopyStoredFixtures();
    std::vector<std::uint8_t> settings = ReadBytes(FixturePath("Save2_1.dat"));
    settings.pop_back();
    WriteBytes(PathOf("Save2_1.dat"), settings);
    ASSERT_EQ(RunGame(), 0);
    EXPECT_EQ(ReadBytes(PathOf("Save2_1.dat.bad")), settings);
    EXPECT_NE(mLog.find("Damaged save '" + PathOf("Save2_1.dat").string() + "' (settings)"),
              std::string::npos)
        << mLog;
}

namespace
{

std::map<std::string, std::vector<std::uint8_t>> SaveContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().filename() != "wrenfold.lock")
        {
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// Every save of the run fails as on a full disk (the test library makes each write of a save's temporary
// file fail with ENOSPC) while the variable is set.
class FullDisk
{
public:
    FullDisk()
    {
        const char* options = std::getenv("ASAN_OPTIONS");
        mAsanOptions = options != nullptr ? options : "";
        ::setenv("LD_PRELOAD", WF_KILL_IN_WRITE_LIBRARY, 1);
        ::setenv("WF_FAIL_WRITES_FROM", "1", 1);
        // The sanitizers' runtime would otherwise insist on being loaded before the library.
        ::setenv("ASAN_OPTIONS", (mAsanOptions + ":verify_asan_link_order=0").c_str(), 1);
    }
    ~FullDisk()
    {
        ::unsetenv("LD_PRELOAD");
        ::unsetenv("WF_FAIL_WRITES_FROM");
        ::setenv("ASAN_OPTIONS", mAsanOptions.c_str(), 1);
    }

private:
    std::string mAsanOptions;
};

} // namespace

// Level 1 won with no room on the disk: the player is told once in the report window (headless: on the
// standard error), which names the save folder and the reason and asks for room; the log says it too; the
// game ends with 4; and every file is as it was, the saved level too, so nothing earlier is lost.
TEST_F(SaveScenario, AWinOnAFullDiskIsToldOnceAndLosesNothing)
{
    CopyStoredFixtures();
    CopyFixture("Save2_4.dat");
    const auto before = SaveContents(mFolder);
    GameProcess game;
    GameProcess::Ending ending;
    {
        const FullDisk full;
        ending = game.Run({"--headless", "--fixed-step", "--frames", "2200", "--input",
                           std::string(WF_FIXTURES_DIR) + "/play/lev01-won.txt", "--save-dir",
                           mFolder.string(), "--data", GameProcess::SampleData()});
    }
    EXPECT_TRUE(ending.ExitedWith(4));
    const std::string error = game.ReadFile("err.txt");
    EXPECT_EQ(Count(error, "Wrenfold cannot save"), 1u) << error;
    EXPECT_NE(error.find("in the save folder\n  " + mFolder.string() + "\nReason: No space left on device"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("free some space"), std::string::npos) << error;
    EXPECT_NE(error.find("wrenfold: cannot save '" + PathOf("Save2_5.dat").string() + "'"), std::string::npos)
        << error;
    const std::string log = game.ReadFile("log.log");
    EXPECT_NE(log.find("Cannot write '" + PathOf("Save2_5.dat").string() + "' (No space left on device)"),
              std::string::npos);
    EXPECT_EQ(SaveContents(mFolder), before) << "the level's save stays while the win could not be written";
}

namespace
{

constexpr const char* kSavesAfreshTitle = "Wrenfold: saves start afresh";

// The windows a headless run showed with this title, each its title's line and the text after it up to
// the next blank-line-free end (headless, a window is its title and its text on the standard error).
std::vector<std::string> WindowsTitled(const std::string& errors, const std::string& title)
{
    std::vector<std::string> windows;
    for (std::size_t at = errors.find(title + "\n"); at != std::string::npos;
         at = errors.find(title + "\n", at + 1))
    {
        const std::size_t end = errors.find("nothing has been deleted.", at);
        windows.push_back(errors.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return windows;
}

void CutLastByte(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    bytes.pop_back();
    WriteBytes(path, bytes);
}

} // namespace

// A damaged save of each kind found at the start: the player is told in one window, once, what was set
// aside, what he loses with it and where the old file is kept (or that no name was free and it
// stays in place); an undamaged start shows no such window.
TEST_F(SaveScenario, EveryDamagedSaveIsToldOnceAtTheStart)
{
    struct Case
    {
        const char* file;
        // What the case does to the stored files before the start.
        std::function<void(const std::filesystem::path& folder)> damage;
        // Pieces of the window's text, in order; none for an undamaged start.
        std::vector<std::string> told;
        // Where the damaged bytes are after the run: the kept-aside name, or the file itself.
        const char* keptAs;
    };
    const auto cut = [](const char* name)
    { return [name](const std::filesystem::path& folder) { CutLastByte(folder / name); }; };
    const std::vector<Case> cases = {
        {"none", [](const std::filesystem::path&) {}, {}, nullptr},
        {"Users.dat",
         cut("Users.dat"),
         {"the list of players, Users.dat: damaged, not read", "kept, not deleted, as\n"},
         "Users.dat.bad"},
        {"Save2_1.dat",
         cut("Save2_1.dat"),
         {"the settings, Save2_1.dat: damaged, not read",
          "You lose what it held: the volumes, tips and display mode are back to their defaults"},
         "Save2_1.dat.bad"},
        {"Save2_2.dat",
         cut("Save2_2.dat"),
         {"the achievements, Save2_2.dat: damaged, not read", "every achievement starts as not earned",
          "The old file is kept, not deleted"},
         "Save2_2.dat.bad"},
        {"Save2_3.dat",
         cut("Save2_3.dat"),
         {"the upgrades and progress boards, Save2_3.dat: damaged, not read"},
         "Save2_3.dat.bad"},
        {"Save2_5.dat",
         cut("Save2_5.dat"),
         {"the map progress, Save2_5.dat: damaged, not read", "the map starts from its beginning"},
         "Save2_5.dat.bad"},
        {"Save0b.dat",
         cut("Save0b.dat"),
         {"the best times, Save0b.dat: damaged, not read"},
         "Save0b.dat.bad"},
        // An achievement the game does not define: the file is the player's, left as it is.
        {"Save2_2.dat",
         [](const std::filesystem::path& folder)
         {
             std::vector<std::uint8_t> bytes = ReadBytes(folder / ("Save2_2.dat"));
             bytes[15] = 0x7F; // the first record's id, far above any the game defines
             WriteBytes(folder / ("Save2_2.dat"), bytes);
         },
         {"the achievements, Save2_2.dat: not taken as it stands (achievement", "does not define",
          "stays where it is, as it was, until that progress changes",
          "kept,\n  not deleted, as Save2_2.dat.bad (or the next free name)"},
         "Save2_2.dat"},
        // A link to a file outside the folder: the link is what is set aside.
        {"Save0b.dat",
         [](const std::filesystem::path& folder)
         {
             const std::filesystem::path outside = folder.string() + "-outside";
             std::filesystem::remove_all(outside);
             std::filesystem::create_directories(outside);
             WriteBytes(outside / "notes.txt", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
             std::filesystem::remove(folder / ("Save0b.dat"));
             std::filesystem::create_symlink(outside / "notes.txt", folder / ("Save0b.dat"));
         },
         {"the best times, Save0b.dat: damaged, not read", "Save0b.dat.bad"},
         "Save0b.dat.bad"},
        // Every name to keep it aside taken: it stays, is read at each load of the start, and told once.
        {"Save2_1.dat",
         [](const std::filesystem::path& folder)
         {
             CutLastByte(folder / ("Save2_1.dat"));
             for (int copy = 0; copy < 20; ++copy)
             {
                 WriteBytes(folder /
                                (copy == 0 ? "Save2_1.dat.bad" : "Save2_1.dat.bad." + std::to_string(copy)),
                            {1});
             }
         },
         {"the settings, Save2_1.dat: damaged, not read", "No name is free to keep the old file aside",
          "it stays where it is, as it was, and is not written over"},
         "Save2_1.dat"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        CopyStoredFixtures();
        c.damage(mFolder);
        const std::vector<std::uint8_t> damaged = ReadBytes(PathOf(c.file));
        GameProcess game;
        game.WriteFile("skip-logos.txt", "1 click left\n3 click left\n");
        const GameProcess::Ending ending =
            game.Run({"--headless", "--fixed-step", "--windowed", "--frames", "120", "--input",
                      game.PathOf("skip-logos.txt").string(), "--save-dir", mFolder.string(), "--data",
                      GameProcess::SampleData()});
        EXPECT_TRUE(ending.ExitedWith(0));
        const std::string errors = game.ReadFile("err.txt");
        const std::vector<std::string> windows = WindowsTitled(errors, kSavesAfreshTitle);
        if (c.told.empty())
        {
            EXPECT_TRUE(windows.empty()) << errors;
            continue;
        }
        ASSERT_EQ(windows.size(), 1u) << errors;
        std::size_t at = 0;
        for (const std::string& piece : c.told)
        {
            at = windows[0].find(piece, at);
            ASSERT_NE(at, std::string::npos) << piece << "\n" << windows[0];
        }
        if (std::string(c.keptAs) != c.file)
        {
            EXPECT_NE(windows[0].find(PathOf(c.keptAs).string()), std::string::npos) << windows[0];
        }
        EXPECT_EQ(ReadBytes(PathOf(c.keptAs)), damaged);
        EXPECT_NE(game.ReadFile("log.log").find("Told the player: Some of your saved files"),
                  std::string::npos);
    }
    std::filesystem::remove_all(mFolder.string() + "-outside");
}
