#include "platform/Image/Image.h"
#include "tests/game/GameProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// The real game binary, headless, in a folder of the test's own.
class ProgramScenario : public testing::Test
{
protected:
    // Starts the game, skips the logos and names the first player, whose files are written at once;
    // returns once the map file is there (or the game ended, or the time allowed ran out).
    pid_t StartNamedPlayerOnTheMap()
    {
        mGame.WriteFile("player.txt", "1 click left\n3 click left\n100 type Anna\n110 key Return\n");
        const pid_t game = mGame.Start(mGame.Headless({"--frames", "100000", "--input", "player.txt"}));
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(GameProcess::kSecondsAllowed);
        while (!std::filesystem::exists(mGame.PathOf("saves/Save0_5.dat")) && kill(game, 0) == 0 &&
               std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return game;
    }

    GameProcess mGame;
};

TEST_F(ProgramScenario, AHeadlessRunOfThreeHundredFramesEndsWithZero)
{
    EXPECT_TRUE(mGame.Run(mGame.Headless({"--frames", "300"})).ExitedWith(0));
    EXPECT_TRUE(std::filesystem::is_directory(mGame.PathOf("saves")))
        << "the save folder is made at start-up";
    EXPECT_TRUE(std::filesystem::exists(mGame.PathOf("log.log")));
}

TEST_F(ProgramScenario, TheScreenshotIsTheLetterboxedFrame)
{
    // The logos are skipped, the loading screen runs its frames, then the main menu is shown.
    mGame.WriteFile("skip-logos.txt", "1 click left\n3 click left\n");
    ASSERT_TRUE(mGame
                    .Run(mGame.Headless({"--fullscreen", "--frames", "120", "--input", "skip-logos.txt",
                                         "--screenshot", "120:out.png"}))
                    .ExitedWith(0));
    Platform::Image picture = mGame.Picture("out.png");
    // The headless display is 1920 x 1080: the 4:3 frame sits between bars 240 pixels wide.
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    auto green = [](std::uint32_t pixel) { return ((pixel >> 8) & 0xFF) > ((pixel >> 16) & 0xFF) + 20; };
    auto blue = [](std::uint32_t pixel) { return (pixel & 0xFF) > ((pixel >> 16) & 0xFF) + 40; };
    EXPECT_TRUE(green(picture.At(150, 540))) << std::hex << picture.At(150, 540);
    EXPECT_TRUE(green(picture.At(1920 - 150, 540)));
    EXPECT_TRUE(blue(picture.At(960, 20))) << "the menu's sky: " << std::hex << picture.At(960, 20);
    EXPECT_TRUE(green(picture.At(960, 1000))) << "the menu's meadow: " << std::hex << picture.At(960, 1000);
    // Each bar is its picture's width (170 of 1024 across: 90 of the frame's units, 37 to 127 on the left,
    // 896 to 986 on the right) beside the frame: the screen beyond it stays black, at every height.
    for (const int y : {0, 300, 540, 800, 1079})
    {
        for (const int x : {0, 35, 68, 1848, 1884, 1919})
        {
            EXPECT_EQ(picture.At(x, y) & 0xFFFFFFu, 0u) << "beyond the bar at (" << x << ", " << y << ")";
        }
        for (const int x : {69, 150, 237, 1680, 1770, 1847})
        {
            EXPECT_NE(picture.At(x, y) & 0xFFFFFFu, 0u) << "the bar at (" << x << ", " << y << ")";
        }
    }

    // In a window of the virtual size there are no bars: the frame fills it (the first logo is still
    // black in its first second).
    ASSERT_TRUE(mGame.Run(mGame.Headless({"--windowed", "--frames", "3", "--screenshot", "3:windowed.png"}))
                    .ExitedWith(0));
    picture = mGame.Picture("windowed.png");
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 768);
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                            [](std::uint32_t pixel) { return pixel == 0xFF000000u; }));
}

TEST_F(ProgramScenario, TheExitButtonAsksAndYesEndsTheGameAfterSaving)
{
    // Skip the logos and name the first player; Exit, then No; Exit again, then Yes. The window slides in
    // within 24 frames.
    mGame.WriteFile("exit.txt", "1 click left\n3 click left\n100 type Anna\n110 key Return\n"
                                "160 move 156 576\n161 click left\n"
                                "210 move 602 458\n211 click left\n"
                                "260 move 156 576\n261 click left\n"
                                "310 move 420 458\n311 click left\n");
    // Pictures while it asks and after No; the one asked for after Yes is never shown, which fails the
    // run after the game has saved.
    ASSERT_TRUE(mGame
                    .Run(mGame.Headless({"--fullscreen", "--frames", "2000", "--input", "exit.txt",
                                         "--screenshot", "200:asking.png", "--screenshot", "250:closed.png",
                                         "--screenshot", "460:never.png"}))
                    .ExitedWith(2));
    ASSERT_TRUE(std::filesystem::exists(mGame.PathOf("saves/Users.dat"))) << "the game saved as it ended";
    EXPECT_FALSE(std::filesystem::exists(mGame.PathOf("never.png"))) << "Yes ended the game before the limit";
    EXPECT_NE(mGame.ReadFile("err.txt").find("'never.png' was not written"), std::string::npos)
        << mGame.ReadFile("err.txt");

    // A virtual-screen point on the 1920 x 1080 screen, between bars 240 pixels wide.
    auto at = [](const Platform::Image& picture, int x, int y)
    { return picture.At(240 + x * 1440 / 1024, y * 1080 / 768); };
    auto red = [](std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); };
    auto blue = [](std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); };
    const Platform::Image open = mGame.Picture("asking.png");
    const Platform::Image menu = mGame.Picture("closed.png");
    EXPECT_GT(red(at(open, 290, 480)), 200) << "the window's parchment: " << std::hex << at(open, 290, 480);
    EXPECT_LT(red(at(menu, 290, 480)), 200) << "no window after No";
    EXPECT_LT(blue(at(open, 512, 10)), blue(at(menu, 512, 10)) * 7 / 10) << "the screen behind is dimmed";
}

TEST_F(ProgramScenario, ASecondInstanceSaysSoAndEndsAtOnceWithZero)
{
    const pid_t first = mGame.Start(mGame.Headless());
    // Wait until the first holds its lock: it writes its process id into the lock file once it has it.
    // However long a busy machine takes to start it, the second starts only then.
    const std::string holder = std::to_string(first) + "\n";
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(GameProcess::kSecondsAllowed);
    while (mGame.ReadFile("saves/wrenfold.lock") != holder && kill(first, 0) == 0 &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const bool holds = mGame.ReadFile("saves/wrenfold.lock") == holder;
    if (!holds)
    {
        kill(first, SIGKILL);
        GameProcess::Wait(first);
    }
    ASSERT_TRUE(holds) << "the first game never wrote its process id into its lock file: "
                       << mGame.ReadFile("err.txt");
    GameProcess second("second");
    // It only starts and finds the lock taken; the limit ends it should it play on instead.
    EXPECT_TRUE(second.Run(mGame.Headless({"--frames", "100000"}), 120).ExitedWith(0));
    EXPECT_EQ(second.ReadFile("err.txt"), "wrenfold: already running with save folder " +
                                              mGame.PathOf("saves").string() +
                                              "; asked it to come to the front\n");
    kill(first, SIGTERM);
    EXPECT_TRUE(GameProcess::Wait(first).ExitedWith(0)) << "a terminated game closes as its window would";
}

TEST_F(ProgramScenario, ASaveFolderThatCannotBeWrittenEndsTheRunWithItsReason)
{
    mGame.WriteFile("plain", "a file, not a folder\n");
    std::filesystem::create_directories(mGame.PathOf("locked"));
    std::filesystem::permissions(mGame.PathOf("locked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case
    {
        std::string folder;
        std::string reason;
        bool needsPermissions;
    };
    const std::vector<Case> cases = {
        {mGame.PathOf("plain/saves").string(), "it cannot be made", false},
        {"/proc/wrenfold-saves", "it cannot be made", false},
        {mGame.PathOf("locked").string(), "no file can be written in it", true},
        {mGame.PathOf("locked/saves").string(), "it cannot be made", true},
    };
    for (const Case& tried : cases)
    {
        if (tried.needsPermissions && geteuid() == 0)
        {
            continue; // permissions do not bind the superuser
        }
        SCOPED_TRACE(tried.folder);
        std::filesystem::remove(mGame.PathOf("log.log"));
        EXPECT_TRUE(mGame
                        .Run({"--headless", "--fixed-step", "--save-dir", tried.folder, "--data",
                              GameProcess::SampleData(), "--frames", "30"})
                        .ExitedWith(3));
        const std::string said = "cannot keep players and saves in the save folder '" + tried.folder + "': ";
        const std::string error = mGame.ReadFile("err.txt");
        EXPECT_NE(error.find(said + tried.reason), std::string::npos) << error;
        EXPECT_NE(mGame.ReadFile("log.log").find(said + tried.reason), std::string::npos);
    }
    std::filesystem::permissions(mGame.PathOf("locked"), std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(mGame.PathOf("locked"))) << "nothing is left behind";
}

// Whatever stands in the save folder under the game's names, nothing outside it is written, made or
// truncated through a link, no read waits on a pipe, and a folder the game cannot use ends the start with
// one line and code 3, never a crash.
TEST_F(ProgramScenario, LinksAndPipesInTheSaveFolderNeverLeadOutOfIt)
{
    const std::filesystem::path outside = mGame.PathOf("outside.txt");
    const std::filesystem::path saves = mGame.PathOf("saves");
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        int code;
        std::string said; // on the standard error, after the folder's name
    };
    const std::vector<Case> cases = {
        {"the lock, a link to a file outside",
         [&] { std::filesystem::create_symlink(outside, saves / "wrenfold.lock"); }, 3,
         "its lock file 'wrenfold.lock' is a link"},
        {"the lock, a pipe", [&] { ASSERT_EQ(mkfifo((saves / "wrenfold.lock").c_str(), 0644), 0); }, 3,
         "its lock file 'wrenfold.lock' is a link, a folder or a pipe"},
        {"the player list, a pipe", [&] { ASSERT_EQ(mkfifo((saves / "Users.dat").c_str(), 0644), 0); }, 3,
         "its save 'Users.dat' is a named pipe, not a file"},
        {"a save, a folder", [&] { std::filesystem::create_directories(saves / "Save0_1.dat"); }, 3,
         "its save 'Save0_1.dat' is a folder, not a file"},
        {"a save, a link round in a loop",
         [&] { std::filesystem::create_symlink("Save0b.dat", saves / "Save0b.dat"); }, 3,
         "its save 'Save0b.dat' cannot be reached (Too many levels of symbolic links)"},
        {"the save folder, a link round in a loop",
         [&]
         {
             std::filesystem::remove_all(saves);
             std::filesystem::create_symlink("saves", saves);
         },
         3, "it cannot be made (Too many levels of symbolic links)"},
        {"a save's temporary, a link to nowhere outside",
         [&] { std::filesystem::create_symlink(outside, saves / "Save0_5.dat.tmp"); }, 0, ""},
    };
    for (const Case& tried : cases)
    {
        SCOPED_TRACE(tried.what);
        std::filesystem::remove_all(saves);
        std::filesystem::remove(saves);
        std::filesystem::remove(mGame.PathOf("OrvaleDump.dmp"));
        std::filesystem::create_directories(saves);
        mGame.WriteFile("outside.txt", "kept\n");
        if (std::string(tried.what).find("nowhere") != std::string::npos)
        {
            std::filesystem::remove(outside);
        }
        tried.plant();
        EXPECT_TRUE(mGame.Run(mGame.Headless({"--frames", "30"}), 120).ExitedWith(tried.code));
        const std::string error = mGame.ReadFile("err.txt");
        if (tried.code == 3)
        {
            const std::string line =
                "wrenfold: cannot keep players and saves in the save folder '" + saves.string() + "': ";
            EXPECT_EQ(error.rfind(line + tried.said, 0), 0u) << error;
            EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
            EXPECT_EQ(mGame.ReadFile("outside.txt"), "kept\n");
        }
        else
        {
            EXPECT_FALSE(std::filesystem::exists(outside)) << "a file was made outside the save folder";
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(saves / "Save0_5.dat.tmp")));
        }
        EXPECT_FALSE(std::filesystem::exists(mGame.PathOf("OrvaleDump.dmp")));
    }
}

TEST_F(ProgramScenario, ACrashWritesTheDumpAndEndsTheProcess)
{
    EXPECT_EQ(mGame.Run(mGame.Headless({"--test-crash"})).signal, SIGSEGV);
    EXPECT_TRUE(std::filesystem::exists(mGame.PathOf("OrvaleDump.dmp")));
}

TEST_F(ProgramScenario, HelpAndMistakesOnTheCommandLine)
{
    EXPECT_TRUE(mGame.Run({"--help"}).ExitedWith(0));
    EXPECT_TRUE(mGame.Run({"--frames"}).ExitedWith(2));
    // An empty folder name is a mistake, not the default folder; a folder is no input script.
    for (const char* option : {"--save-dir", "--data"})
    {
        EXPECT_TRUE(mGame.Run({"--headless", "--fixed-step", "--frames", "30", option, ""}).ExitedWith(2))
            << option;
    }
    std::filesystem::create_directories(mGame.PathOf("script-folder"));
    EXPECT_TRUE(mGame.Run(mGame.Headless({"--frames", "30", "--input", "script-folder"})).ExitedWith(2));
    EXPECT_NE(mGame.ReadFile("err.txt").find("is a folder, not a file"), std::string::npos)
        << mGame.ReadFile("err.txt");
}

// Closing the terminal the game was started from saves the player and ends the game as SIGTERM does.
TEST_F(ProgramScenario, AHangUpSavesAndEndsTheGameWithZero)
{
    const pid_t game = StartNamedPlayerOnTheMap();
    // The map file goes; only a save on the way out brings it back.
    std::filesystem::remove(mGame.PathOf("saves/Save0_5.dat"));
    kill(game, SIGHUP);
    EXPECT_TRUE(GameProcess::Wait(game).ExitedWith(0));
    EXPECT_TRUE(std::filesystem::exists(mGame.PathOf("saves/Save0_5.dat"))) << "the game saved as it ended";
}

// The save folder deleted while the game runs: its next save (here the one on the way out) makes it again
// with every file the game keeps there, the settings and the lock among them.
TEST_F(ProgramScenario, ASaveFolderDeletedWhileTheGameRunsIsMadeAgainWithEveryFile)
{
    const pid_t game = StartNamedPlayerOnTheMap();
    std::filesystem::remove_all(mGame.PathOf("saves"));
    kill(game, SIGTERM);
    EXPECT_TRUE(GameProcess::Wait(game).ExitedWith(0));
    for (const char* name :
         {"Users.dat", "Save0_1.dat", "Save0_2.dat", "Save0_3.dat", "Save0_5.dat", "Save0b.dat"})
    {
        EXPECT_TRUE(std::filesystem::exists(mGame.PathOf("saves") / name)) << name;
    }
    EXPECT_EQ(mGame.ReadFile("saves/wrenfold.lock"), std::to_string(game) + "\n") << "the lock is made again";
    EXPECT_NE(mGame.ReadFile("log.log").find("was gone; it is made again"), std::string::npos);
}

// A lock file held by another program, naming a process that is not the game: the start says the folder
// is in use and ends, and the process it names is left alone (a signal meant for the game would end it).
TEST_F(ProgramScenario, ALockHeldByAnotherProgramIsNotSignalled)
{
    std::filesystem::create_directories(mGame.PathOf("saves"));
    const pid_t bystander = fork();
    ASSERT_GE(bystander, 0);
    if (bystander == 0)
    {
        execlp("sleep", "sleep", "600", static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string lock = mGame.PathOf("saves/wrenfold.lock").string();
    const int held = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    mGame.WriteFile("saves/wrenfold.lock", std::to_string(bystander) + "\n");
    EXPECT_TRUE(mGame.Run(mGame.Headless({"--frames", "100000"}), 120).ExitedWith(3));
    EXPECT_NE(mGame.ReadFile("err.txt").find("is in use"), std::string::npos) << mGame.ReadFile("err.txt");
    int status = 0;
    EXPECT_EQ(waitpid(bystander, &status, WNOHANG), 0) << "the process named in the lock was signalled";
    kill(bystander, SIGKILL);
    waitpid(bystander, &status, 0);
    close(held);
}

// A lock file the game may not open (another user's, or one it may only read): nothing would keep a second
// game off the folder, and the one that closed last would write its older progress over the other's. The
// start ends with one line and code 3, before anything is written; a start after the lock is mended plays.
TEST_F(ProgramScenario, ALockThatCannotBeOpenedEndsTheStartWithCodeThree)
{
    const std::filesystem::path saves = mGame.PathOf("saves");
    std::filesystem::create_directories(saves);
    mGame.WriteFile("saves/wrenfold.lock", "");
    std::filesystem::permissions(saves / "wrenfold.lock", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
    GameProcess::Launch bound;
    bound.boundByPermissions = true;
    const std::vector<std::string> options = mGame.Headless({"--frames", "100000"});
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start);
        EXPECT_TRUE(mGame.Finish(mGame.StartWith(options, bound), options, 120).ExitedWith(3));
        const std::string error = mGame.ReadFile("err.txt");
        EXPECT_EQ(error,
                  "wrenfold: cannot keep players and saves in the save folder '" + saves.string() +
                      "': its lock file 'wrenfold.lock' cannot be opened and locked (Permission denied), so "
                      "nothing would keep a second game off the folder\n");
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(saves))
    {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"wrenfold.lock"}) << "nothing is written in the folder";
    std::filesystem::permissions(saves / "wrenfold.lock", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_TRUE(mGame
                    .Finish(mGame.StartWith(mGame.Headless({"--frames", "30"}), bound),
                            mGame.Headless({"--frames", "30"}))
                    .ExitedWith(0));
}

// A working folder the log cannot be written in: the game plays on without it and says so once.
TEST_F(ProgramScenario, ALogThatCannotBeWrittenIsSaidOnceAndTheGamePlays)
{
    const std::filesystem::path folder = mGame.PathOf("read-only");
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    GameProcess::Launch launch;
    launch.workingFolder = folder;
    launch.boundByPermissions = true;
    const std::vector<std::string> options = mGame.Headless({"--frames", "30"});
    EXPECT_TRUE(mGame.Finish(mGame.StartWith(options, launch), options).ExitedWith(0));
    EXPECT_EQ(mGame.ReadFile("err.txt"), "wrenfold: the log 'log.log' cannot be written in '" +
                                             folder.string() +
                                             "' (Permission denied); this run keeps no log\n");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Without --headless only a window that shows will do: a display that is not there, or a video driver that
// draws into memory only, ends the start with one line and code 1, before the lock is taken for long or
// anything is saved; a game that ran unseen would hold the folder's lock.
TEST_F(ProgramScenario, NoDisplayForAWindowEndsTheStartWithCodeOne)
{
    const std::vector<std::vector<std::string>> environments = {
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
        {"DISPLAY=:4093", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
        {"SDL_VIDEODRIVER=offscreen"},
        {"SDL_VIDEODRIVER=dummy"},
    };
    const std::vector<std::string> options = {"--fixed-step", "--windowed",
                                              "--save-dir",   mGame.PathOf("saves").string(),
                                              "--data",       GameProcess::SampleData(),
                                              "--frames",     "100000"};
    for (const std::vector<std::string>& environment : environments)
    {
        SCOPED_TRACE(environment.front());
        GameProcess::Launch launch;
        launch.environment = environment;
        launch.environment.push_back("SDL_AUDIODRIVER=dummy");
        // A video driver that finds no display leaves the system's message bus library's allocations behind:
        // not the game's to free.
        const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
        launch.environment.push_back(
            "ASAN_OPTIONS=" + std::string(sanitizerOptions != nullptr ? sanitizerOptions : "") +
            ":detect_leaks=0");
        EXPECT_TRUE(mGame.Finish(mGame.StartWith(options, launch), options, 120).ExitedWith(1));
        // The game's one line (a library trying a display may say something of its own before it).
        const std::string error = mGame.ReadFile("err.txt");
        const std::size_t line = error.find("wrenfold: ");
        EXPECT_EQ(error.find("wrenfold: no display to open a window on ("), line) << error;
        EXPECT_EQ(error.find("wrenfold: ", line + 1), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(mGame.PathOf("saves/Users.dat"))) << "nothing was saved";
    }
}

} // namespace
