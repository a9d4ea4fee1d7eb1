/*
 * Runs the real game binary as a child process inside a per-test run folder and reads back what it
 * left there. Start spawns it with standard output and error sent to out.txt and err.txt.
 * StartWith forks by hand instead, so it can also change the environment, the working folder and
 * the capabilities. Wait polls for the child's end and kills a run that outlives its allowance.
 * Finish and Run add the options and the tail of err.txt for failure messages, while ReadFile,
 * WriteFile, Picture and SaveDump read the files a run wrote.
 */
#include "tests/game/GameProcess.h"

#include "platform/Image/PngCodec.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

GameProcess::GameProcess(const std::string& name) : mFolder(std::filesystem::current_path() / name)
{
    // Any folder left by an earlier run of the same name is removed first, so stale saves,
    // screenshots or logs never leak into this run.
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder);
}

std::string GameProcess::SampleData()
{
    // The sample data is taken to be the folder that holds the built game binary.
    return std::filesystem::path(WF_GAME_BINARY).parent_path().string();
}

void GameProcess::LinkSampleData(const std::filesystem::path& data)
{
    const std::filesystem::path sample = SampleData();
    std::filesystem::create_directories(data);
    // Media files are hard-linked, so they share storage with the sample; config.cfg is a real
    // copy, and copy_file throws if data already holds one.
    std::filesystem::copy(sample / "media", data / "media",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::create_hard_links);
    std::filesystem::copy_file(sample / "config.cfg", data / "config.cfg");
}

std::vector<std::string> GameProcess::Headless(const std::vector<std::string>& more) const
{
    std::vector<std::string> options = {
        "--headless", "--fixed-step", "--windowed", "--save-dir", (mFolder / "saves").string(),
        "--data",     SampleData()};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

std::vector<std::string> GameProcess::WindowedWithSaves(const std::filesystem::path& saves,
                                                        const std::vector<std::string>& more)
{
    std::vector<std::string> options = {"--headless",   "--fixed-step", "--windowed", "--save-dir",
                                        saves.string(), "--data",       SampleData()};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

namespace
{

// The game's program followed by the options, as its argv.
std::vector<std::string> GameArguments(const std::vector<std::string>& options)
{
    std::vector<std::string> arguments = {WF_GAME_BINARY};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

// Pointers into the arguments, ended by a null one; valid while the arguments live unchanged.
std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments)
{
    // argv entries point into the strings' own buffers, so arguments must not be changed or
    // destroyed until the spawn or exec has used them.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return argv;
}

} // namespace

pid_t GameProcess::Start(const std::vector<std::string>& options) const
{
    std::vector<std::string> arguments = GameArguments(options);
    std::vector<char*> argv = ArgumentPointers(arguments);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Spawn file actions run in the order they are added, so the relative "out.txt" and "err.txt"
    // below are opened after the chdir, inside the run folder.
    posix_spawn_file_actions_addchdir_np(&actions, mFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = -1;
    if (posix_spawn(&child, WF_GAME_BINARY, &actions, nullptr, argv.data(), environ) != 0)
    {
        // A failed spawn yields -1, which Wait and Finish treat as a run that never started.
        child = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

pid_t GameProcess::StartWith(const std::vector<std::string>& options, const Launch& launch) const
{
    // Everything the child needs is made before the fork: after it, only calls safe there are made.
    std::vector<std::string> arguments = GameArguments(options);
    std::vector<char*> argv = ArgumentPointers(arguments);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
    {
        const std::string text = *variable;
        // The name is the text before '='; for a bare change like "HOME", find gives npos and
        // substr keeps the whole string, so "HOME" and "HOME=/x" both drop the inherited HOME.
        const std::string name = text.substr(0, text.find('='));
        const bool changed = std::any_of(launch.environment.begin(), launch.environment.end(),
                                         [&](const std::string& change)
                                         { return change.substr(0, change.find('=')) == name; });
        if (!changed)
        {
            variables.push_back(text);
        }
    }
    for (const std::string& change : launch.environment)
    {
        // Only changes with a value are added back, so a bare name only removes its variable.
        if (change.find('=') != std::string::npos)
        {
            variables.push_back(change);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
    {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    // Paths and strings are built before the fork, because the child should only make
    // async-signal-safe calls.
    const std::string out = (mFolder / "out.txt").string();
    const std::string err = (mFolder / "err.txt").string();
    const std::string folder = (launch.workingFolder.empty() ? mFolder : launch.workingFolder).string();
    const pid_t child = fork();
    // The parent returns here with the child's id, and also with -1 when fork fails.
    if (child != 0)
    {
        return child;
    }
    const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFile < 0 || errFile < 0 || ::dup2(outFile, 1) < 0 || ::dup2(errFile, 2) < 0 ||
        ::chdir(folder.c_str()) != 0)
    {
        // A failed redirect or chdir ends the child with 127, which Wait reports as an ordinary
        // exit with that code.
        _exit(127);
    }
    if (launch.boundByPermissions)
    {
        // The superuser keeps its uid but loses the capabilities that pass over files' permissions, from
        // the program it runs on; for anyone else these fail and change nothing.
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        {
            ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
        }
    }
    ::execve(WF_GAME_BINARY, argv.data(), envp.data());
    // This line is reached only when execve fails.
    _exit(127);
}

bool GameProcess::Running(pid_t child)
{
    siginfo_t ended{};
    // WNOWAIT leaves the ended child for Wait to reap. A zero si_pid means no state change yet,
    // and a pid that is not a waitable child makes waitid fail, so the result is false.
    return child > 0 && ::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           ended.si_pid == 0;
}

GameProcess::Ending GameProcess::Wait(pid_t child, int secondsAllowed)
{
    Ending ending;
    ending.secondsAllowed = secondsAllowed;
    if (child <= 0)
    {
        // The Ending keeps exited false, signal 0 and timedOut false here, so Describe says "never
        // started".
        return ending;
    }
    // Only a hung run is ever cut short here: the game's own frame count ends every run that works.
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::seconds(secondsAllowed);
    int status = 0;
    rusage usage{};
    // wait4 with WNOHANG returns 0 while the child lives; the loop checks every 5 ms and fills
    // usage once the child is reaped.
    while (wait4(child, &status, WNOHANG, &usage) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(child, SIGKILL);
            // The blocking wait after SIGKILL reaps the child, so no zombie is left behind, and it
            // collects the usage figures.
            wait4(child, &status, 0, &usage);
            ending.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ending.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // User and system time are added together, for example 1.2 s plus 0.5 s gives 1.7 processor
    // seconds.
    ending.processorSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (ending.timedOut)
    {
        // A killed run keeps exited false and code -1, so ExitedWith fails even though a status
        // was collected.
        return ending;
    }
    ending.exited = WIFEXITED(status);
    ending.code = ending.exited ? WEXITSTATUS(status) : -1;
    ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return ending;
}

GameProcess::Ending GameProcess::Finish(pid_t child, const std::vector<std::string>& options,
                                        int secondsAllowed) const
{
    Ending ending = Wait(child, secondsAllowed);
    std::string account = "the game in " + mFolder.string() + " with";
    for (const std::string& option : options)
    {
        account += " " + option;
    }
    if (child <= 0)
    {
        account += " (it could not be started)";
    }
    // The end of what it said: a sanitizer's report or the game's own complaint.
    std::string errors = ReadFile("err.txt");
    // Only the last 4000 characters are kept, so a 10000-character err.txt becomes "..." followed
    // by its final 4000.
    constexpr std::size_t kErrorTail = 4000;
    if (errors.size() > kErrorTail)
    {
        errors = "..." + errors.substr(errors.size() - kErrorTail);
    }
    if (!errors.empty())
    {
        account += "\nits err.txt:\n" + errors;
    }
    ending.account = account;
    return ending;
}

GameProcess::Ending GameProcess::Run(const std::vector<std::string>& options, int secondsAllowed) const
{
    return Finish(Start(options), options, secondsAllowed);
}

std::string GameProcess::Ending::Describe() const
{
    std::ostringstream text;
    if (timedOut)
    {
        // Little processor time in all that while is a hang; much is a machine too busy to run it.
        text << "still running after " << secondsAllowed << " s (" << static_cast<int>(processorSeconds)
             << " s of processor time) and killed: the frame count given with --frames should have ended it";
    }
    else if (exited)
    {
        text << "exited with " << code << " after " << static_cast<int>(seconds) << " s";
    }
    else if (signal != 0)
    {
        text << "killed by signal " << signal << " (" << strsignal(signal) << ") after "
             << static_cast<int>(seconds) << " s";
    }
    else
    {
        text << "never started";
    }
    return text.str();
}

testing::AssertionResult GameProcess::Ending::ExitedWith(int expected) const
{
    if (exited && code == expected)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected an exit with " << expected << ", but the run "
                                       << Describe() << (account.empty() ? "" : ": ") << account;
}

std::string GameProcess::ReadFile(const std::string& name) const
{
    // A missing file gives an empty string rather than an error.
    std::ifstream file(mFolder / name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void GameProcess::WriteFile(const std::string& name, const std::string& text) const
{
    // The temporary stream truncates or creates the file, and it is flushed and closed at the end
    // of the statement.
    std::ofstream(mFolder / name, std::ios::binary) << text;
}

Platform::Image GameProcess::Picture(const std::string& name) const
{
    const std::string bytes = ReadFile(name);
    Platform::Image picture;
    // A decode failure is recorded as a non-fatal test failure naming the file, and whatever the
    // picture holds is still returned.
    EXPECT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                           picture))
        << (mFolder / name).string();
    return picture;
}

std::string GameProcess::SaveDump(const std::filesystem::path& file, const std::string& data)
{
    // Paths are wrapped in single quotes for the shell, and 2>&1 merges the checker's error output
    // into the text read back.
    std::string command = "'" + std::string(WF_SAVEDUMP_BINARY) + "'";
    if (!data.empty())
    {
        command += " --data '" + data + "'";
    }
    command += " '" + file.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[256];
    // When popen fails the pointer is null and the result is empty; otherwise the output is read
    // in chunks of up to 255 characters until end of file.
    while (pipe != nullptr && std::fgets(buffer, sizeof(buffer), pipe.get()) != nullptr)
    {
        text += buffer;
    }
    return text;
}
