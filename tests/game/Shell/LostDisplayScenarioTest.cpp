// The game in a real window on a private X server (Xvfb), and the display going away under it: the server
// ended, or the game's connection cut by another client. Also what a start refused before its window shows
// there. Skipped where Xvfb is missing (tools/scripts/install-deps.sh --test installs it).
#include "tests/game/GameProcess.h"
#include "tests/game/ProfileTestSupport.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// Whether a program of that name is on the PATH.
bool Installed(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A private X server for the test's life: a display of its own, never another test's.
class XServer
{
public:
    XServer()
    {
        int ends[2] = {-1, -1};
        if (::pipe(ends) != 0)
        {
            return;
        }
        const std::string written = std::to_string(ends[1]);
        mProcess = fork();
        if (mProcess == 0)
        {
            ::close(ends[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", written.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(ends[1]);
        // The server writes its display's number once it listens.
        std::string number;
        pollfd ready{ends[0], POLLIN, 0};
        while (mProcess > 0 && ::poll(&ready, 1, 60000) > 0)
        {
            char digit = 0;
            if (::read(ends[0], &digit, 1) != 1 || digit == '\n')
            {
                break;
            }
            number += digit;
        }
        ::close(ends[0]);
        if (!number.empty())
        {
            mDisplay = ":" + number;
        }
    }
    ~XServer() { Stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Ends the server at once, as a crash of it would.
    void Stop()
    {
        if (mProcess > 0)
        {
            ::kill(mProcess, SIGKILL);
            ::waitpid(mProcess, nullptr, 0);
            mProcess = -1;
        }
    }
    const std::string& Display() const { return mDisplay; }

    // The id of a window of that title on the server; empty when there is none.
    std::string WindowNamed(const std::string& title) const
    {
        const std::string command = "xwininfo -display " + mDisplay + " -root -tree 2>/dev/null";
        FILE* listing = ::popen(command.c_str(), "r");
        if (listing == nullptr)
        {
            return {};
        }
        std::string found;
        char line[1024];
        while (std::fgets(line, sizeof line, listing) != nullptr)
        {
            const std::string text = line;
            const std::size_t id = text.find("0x");
            if (found.empty() && id != std::string::npos &&
                text.find(" \"" + title + "\": ") != std::string::npos)
            {
                found = text.substr(id, text.find(' ', id) - id);
            }
        }
        ::pclose(listing);
        return found;
    }

private:
    pid_t mProcess = -1;
    std::string mDisplay;
};

class LostDisplayScenario : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Installed("Xvfb"))
        {
            GTEST_SKIP() << "no Xvfb on this machine (tools/scripts/install-deps.sh --test installs it)";
        }
        ASSERT_FALSE(mServer.Display().empty()) << "the X server did not start";
        mLaunch.environment = {"DISPLAY=" + mServer.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                               "WAYLAND_DISPLAY"};
    }

    // The sample player in level 3 of the sample data, played in a window on the X server; returns once the
    // level is in play (its screenshot is written), the game ended or the time allowed ran out.
    pid_t StartInALevel()
    {
        const std::filesystem::path saves = mGame.PathOf("saves");
        std::filesystem::create_directories(saves);
        for (const std::string& file : ProfileTestSupport::StoredFiles())
        {
            std::filesystem::copy_file(ProfileTestSupport::FixturePath(file), saves / file);
        }
        // Past the logos; Play; the map's button of level 3; its start window; the goals window.
        mGame.WriteFile("level.txt", "1 click left\n3 click left\n140 move 156 368\n141 click left\n"
                                     "200 move 128 727\n201 click left\n270 move 422 458\n271 click left\n"
                                     "450 move 512 458\n451 click left\n");
        mOptions = {"--fixed-step", "--windowed",   "--save-dir",
                    saves.string(), "--data",       GameProcess::SampleData(),
                    "--input",      "level.txt",    "--frames",
                    "1000000",      "--screenshot", "600:in-level.png"};
        const pid_t game = mGame.StartWith(mOptions, mLaunch);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(GameProcess::kSecondsAllowed);
        while (!std::filesystem::exists(mGame.PathOf("in-level.png")) && GameProcess::Running(game) &&
               std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return game;
    }

    // The level's save and the map progress go: only a save on the way out brings them back.
    void RemoveTheSaves() const
    {
        std::filesystem::remove(mGame.PathOf("saves/Save2_4.dat"));
        std::filesystem::remove(mGame.PathOf("saves/Save2_5.dat"));
    }

    void ExpectSavedAndEndedWithOne(pid_t game) const
    {
        EXPECT_TRUE(mGame.Finish(game, mOptions).ExitedWith(1));
        const std::string error = mGame.ReadFile("err.txt");
        EXPECT_NE(error.find("wrenfold: the display went away while the game ran: "), std::string::npos)
            << error;
        EXPECT_NE(error.find("the game saved and ended as it does on SIGTERM\n"), std::string::npos) << error;
        const std::string level = GameProcess::SaveDump(mGame.PathOf("saves/Save2_4.dat"));
        EXPECT_NE(level.find("ACCEPTED"), std::string::npos) << "the level in play is saved: " << level;
        EXPECT_TRUE(std::filesystem::exists(mGame.PathOf("saves/Save2_5.dat")))
            << "the map progress is saved";
        EXPECT_NE(mGame.ReadFile("log.log").find("The display went away ("), std::string::npos)
            << "the log goes on";
    }

    XServer mServer;
    GameProcess mGame;
    GameProcess::Launch mLaunch;
    std::vector<std::string> mOptions;
};

} // namespace

TEST_F(LostDisplayScenario, AnXServerThatEndsMidLevelSavesTheLevelAndEndsWithOne)
{
    const pid_t game = StartInALevel();
    ASSERT_TRUE(std::filesystem::exists(mGame.PathOf("in-level.png"))) << mGame.ReadFile("err.txt");
    RemoveTheSaves();
    mServer.Stop();
    ExpectSavedAndEndedWithOne(game);
}

// Another client cuts the game's connection (as xkill does to a window): the same as the server ending.
TEST_F(LostDisplayScenario, AConnectionCutByAnotherClientSavesTheLevelAndEndsWithOne)
{
    if (!Installed("xdotool"))
    {
        GTEST_SKIP() << "no xdotool on this machine";
    }
    const pid_t game = StartInALevel();
    ASSERT_TRUE(std::filesystem::exists(mGame.PathOf("in-level.png"))) << mGame.ReadFile("err.txt");
    RemoveTheSaves();
    const std::string cut =
        "DISPLAY=" + mServer.Display() + " xdotool search --name '^Wrenfold$' windowkill >/dev/null 2>&1";
    ASSERT_EQ(std::system(cut.c_str()), 0) << "the game's window was not found";
    ExpectSavedAndEndedWithOne(game);
}

// A start refused before its window opens (here a save folder that cannot be made) shows its line in a box
// as well when there is a display: a player who started the game from a desktop's menu sees no terminal.
// The box is found by its title and answered with Return.
TEST_F(LostDisplayScenario, ARefusedStartShowsItsLineInABox)
{
    if (!Installed("xdotool") || !Installed("xwininfo"))
    {
        GTEST_SKIP() << "no xdotool or xwininfo on this machine";
    }
    mGame.WriteFile("plain", "a file, not a folder\n");
    const std::vector<std::string> options = {"--fixed-step", "--save-dir",
                                              mGame.PathOf("plain/saves").string(), "--data",
                                              GameProcess::SampleData()};
    const pid_t game = mGame.StartWith(options, mLaunch);
    std::string box;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(GameProcess::kSecondsAllowed);
    while (box.empty() && GameProcess::Running(game) && std::chrono::steady_clock::now() < deadline)
    {
        box = mServer.WindowNamed("Wrenfold cannot start");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!box.empty())
    {
        EXPECT_EQ(std::system(("DISPLAY=" + mServer.Display() + " xdotool key --window " + box +
                               " Return >/dev/null 2>&1")
                                  .c_str()),
                  0);
    }
    else
    {
        ::kill(game, SIGKILL);
    }
    EXPECT_FALSE(box.empty()) << "no box showed";
    EXPECT_TRUE(mGame.Finish(game, options, 120).ExitedWith(3));
    const std::string error = mGame.ReadFile("err.txt");
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}
