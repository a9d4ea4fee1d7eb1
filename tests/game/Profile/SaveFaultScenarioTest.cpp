#include "tests/game/GameProcess.h"
#include "tests/game/LevelDataFolder.h"
#include "tests/game/ProfileTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

using namespace ProfileTestSupport;

namespace
{

// File faults of the test library (preloaded into the game) for the runs started while it lives: a save
// that cannot be read, written or removed, as a disk's error or a refused permission leaves it.
class FileFaults
{
public:
    explicit FileFaults(const std::map<std::string, std::string>& variables) : mVariables(variables)
    {
        const char* options = std::getenv("ASAN_OPTIONS");
        mAsanOptions = options != nullptr ? options : "";
        ::setenv("LD_PRELOAD", WF_KILL_IN_WRITE_LIBRARY, 1);
        // The sanitizers' runtime would otherwise insist on being loaded before the library.
        ::setenv("ASAN_OPTIONS", (mAsanOptions + ":verify_asan_link_order=0").c_str(), 1);
        for (const auto& [name, value] : mVariables)
        {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~FileFaults()
    {
        for (const auto& entry : mVariables)
        {
            ::unsetenv(entry.first.c_str());
        }
        ::unsetenv("LD_PRELOAD");
        ::setenv("ASAN_OPTIONS", mAsanOptions.c_str(), 1);
    }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

private:
    std::map<std::string, std::string> mVariables;
    std::string mAsanOptions;
};

// The sample player starts level 1 from the map: the logos skipped, Play, the level's button, the
// window's OK (a new level's start, or the saved level's continue) and the goals window's OK.
constexpr const char* kIntoSampleLevelOne =
    "1 click left\n3 click left\n140 move 156 368\n141 click left\n"
    "200 move 50 735\n201 click left\n270 move 422 458\n271 click left\n"
    "450 move 512 458\n451 click left\n";

std::size_t OccurrencesOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// The window a headless run showed with this title: its text up to the next window's title or the end.
std::string WindowOfTitle(const std::string& errors, const std::string& title)
{
    const std::size_t at = errors.find(title + "\n");
    if (at == std::string::npos)
    {
        return {};
    }
    const std::size_t end = errors.find("\nWrenfold", at + title.size());
    return errors.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class SaveFaultScenario : public SaveFolderTest
{
protected:
    GameProcess::Ending Run(GameProcess& game, const std::string& script, int frames,
                            const std::string& data = GameProcess::SampleData())
    {
        return game.Run({"--headless", "--fixed-step", "--frames", std::to_string(frames), "--input", script,
                         "--save-dir", mFolder.string(), "--data", data});
    }

    GameProcess::Ending PlayLevelOne(GameProcess& game, int frames)
    {
        game.WriteFile("level-one.txt", kIntoSampleLevelOne);
        return Run(game, game.PathOf("level-one.txt").string(), frames);
    }
};

} // namespace

// A saved level that is there but cannot be read at one of its three reads: the map button's question,
// the continue, the check just before the closing save writes the level over it. None takes it for a
// missing or a damaged save: it is never written over, renamed or removed in the run, the player is told
// once which progress is not read, and the run ends with 4, as a save that failed.
TEST_F(SaveFaultScenario, ALevelSaveThatCannotBeReadIsKeptAndTold)
{
    CopyStoredFixtures();
    {
        GameProcess first("first");
        ASSERT_TRUE(PlayLevelOne(first, 700).ExitedWith(0));
    }
    const std::vector<std::uint8_t> saved = ReadBytes(PathOf("Save2_4.dat"));
    ASSERT_FALSE(saved.empty());
    struct Case
    {
        const char* read;
        const char* nth;
        const char* error;
        const char* title;
        // Pieces of the window's text, in order.
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"the map button's question",
         "1",
         "EIO",
         "Wrenfold: saves start afresh",
         {"the level in play, Save2_4.dat: could not be read (Input/output error)",
          "does not save over it until it starts\n  again"}},
        {"the continue",
         "2",
         "EIO",
         "Wrenfold: the level starts afresh",
         {"level 1 cannot be read now (Input/output error)", "The level starts afresh",
          "does not save\nover it until it starts again"}},
        {"the check before the closing save",
         "3",
         "EACCES",
         "Wrenfold cannot save",
         {"The game is closing", "the level in play, Save2_4.dat: it could not be read (Permission denied)"}},
    };
    // The three runs at once, each on a copy of the save folder of its own.
    struct CaseRun
    {
        explicit CaseRun(const std::string& name) : game(name) {}
        GameProcess game;
        std::filesystem::path saves;
        std::vector<std::string> options;
        pid_t child = 0;
    };
    std::vector<std::unique_ptr<CaseRun>> runs;
    for (const Case& c : cases)
    {
        CaseRun& run = *runs.emplace_back(std::make_unique<CaseRun>(std::string("read-") + c.nth));
        run.saves = run.game.PathOf("saves");
        std::filesystem::create_directories(run.saves);
        for (const std::string& name : StoredFiles())
        {
            std::filesystem::copy_file(PathOf(name), run.saves / name);
        }
        std::filesystem::copy_file(PathOf("Save2_4.dat"), run.saves / "Save2_4.dat");
        run.game.WriteFile("level-one.txt", kIntoSampleLevelOne);
        run.options = {"--headless", "--fixed-step",
                       "--frames",   "600",
                       "--input",    run.game.PathOf("level-one.txt").string(),
                       "--save-dir", run.saves.string(),
                       "--data",     GameProcess::SampleData()};
        const FileFaults faults(
            {{"WF_FAIL_READ_OF", "Save2_4.dat"}, {"WF_FAIL_READ_AT", c.nth}, {"WF_FAIL_ERRNO", c.error}});
        run.child = run.game.Start(run.options);
    }
    for (std::size_t index = 0; index < cases.size(); ++index)
    {
        const Case& c = cases[index];
        CaseRun& run = *runs[index];
        SCOPED_TRACE(c.read);
        EXPECT_TRUE(run.game.Finish(run.child, run.options).ExitedWith(4));
        EXPECT_EQ(ReadBytes(run.saves / "Save2_4.dat"), saved)
            << "the save is neither written over nor moved";
        EXPECT_FALSE(std::filesystem::exists(run.saves / "Save2_4.dat.bad"));
        const std::string errors = run.game.ReadFile("err.txt");
        EXPECT_EQ(OccurrencesOf(errors, c.title + std::string("\n")), 1u) << errors;
        const std::string window = WindowOfTitle(errors, c.title);
        std::size_t at = 0;
        for (const std::string& piece : c.told)
        {
            at = window.find(piece, at);
            ASSERT_NE(at, std::string::npos) << piece << "\n" << errors;
        }
        EXPECT_EQ(OccurrencesOf(errors, "Wrenfold: saves start afresh\n") +
                      OccurrencesOf(errors, "Wrenfold: the level starts") +
                      OccurrencesOf(errors, "Wrenfold cannot save\n"),
                  1u)
            << "told once: " << errors;
    }
}

// One file that cannot be replaced while the others are (its temporary file fails as on a full disk) at the
// closing save: the window says what is not on disk, not that the game saves again when it closes, and the
// run ends with 4 although later files of the same save were written.
TEST_F(SaveFaultScenario, OneFileThatCannotBeSavedAtTheCloseEndsAsFailing)
{
    CopyStoredFixtures();
    GameProcess game;
    game.WriteFile("skip-logos.txt", "1 click left\n3 click left\n");
    GameProcess::Ending ending;
    {
        const FileFaults faults({{"WF_FAIL_WRITES_OF", "Save2_2.dat"}});
        ending = Run(game, game.PathOf("skip-logos.txt").string(), 120);
    }
    EXPECT_TRUE(ending.ExitedWith(4));
    const std::string errors = game.ReadFile("err.txt");
    EXPECT_EQ(OccurrencesOf(errors, "Wrenfold cannot save\n"), 1u) << errors;
    const std::string window = WindowOfTitle(errors, "Wrenfold cannot save");
    EXPECT_NE(window.find("The game is closing"), std::string::npos) << window;
    EXPECT_NE(window.find("- the achievements, Save2_2.dat: No space left on device"), std::string::npos)
        << window;
    EXPECT_NE(window.find(mFolder.string()), std::string::npos) << window;
    EXPECT_EQ(window.find("when it closes"), std::string::npos) << window;
    EXPECT_EQ(ReadBytes(PathOf("Save2_2.dat")), ReadBytes(FixturePath("Save2_2.dat")));
}

// Level 1 won while the achievements could not be read at the start and the level's save cannot be removed
// once the win is written: the achievements file is neither renamed nor written over (the start's window
// said so), the save left behind is told as a failed save, and the run ends with 4.
TEST_F(SaveFaultScenario, AWinKeepsAnUnreadAchievementsFileAndTellsASaveLeftBehind)
{
    CopyStoredFixtures();
    CopyFixture("Save2_4.dat"); // a level left in play, which the win's save removes
    GameProcess game;
    // The level 1 that the scripts win by buying carrots: the sample level 1 starts with too little money.
    const LevelDataFolder data(game.PathOf("data"), {{1, "lev01-buying.map"}});
    GameProcess::Ending ending;
    {
        const FileFaults faults({{"WF_FAIL_READ_OF", "Save2_2.dat"},
                                 {"WF_FAIL_READ_AT", "1"},
                                 {"WF_FAIL_REMOVE_OF", "Save2_4.dat"}});
        ending = Run(game, std::string(WF_FIXTURES_DIR) + "/play/lev01-won.txt", 2200, data.String());
    }
    EXPECT_TRUE(ending.ExitedWith(4));
    EXPECT_EQ(ReadBytes(PathOf("Save2_2.dat")), ReadBytes(FixturePath("Save2_2.dat")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Save2_2.dat.bad")));
    const std::string errors = game.ReadFile("err.txt");
    const std::string start = WindowOfTitle(errors, "Wrenfold: saves start afresh");
    EXPECT_NE(start.find("the achievements, Save2_2.dat: could not be read (Input/output error)"),
              std::string::npos)
        << errors;
    EXPECT_NE(start.find("every achievement starts as not earned"), std::string::npos) << start;
    const std::string failed = WindowOfTitle(errors, "Wrenfold cannot save");
    EXPECT_NE(failed.find("Reason: it could not be removed: Permission denied"), std::string::npos) << errors;
    EXPECT_EQ(OccurrencesOf(errors, "Wrenfold cannot save\n"), 1u) << errors;
    EXPECT_EQ(ReadBytes(PathOf("Save2_4.dat")), ReadBytes(FixturePath("Save2_4.dat")));
}
