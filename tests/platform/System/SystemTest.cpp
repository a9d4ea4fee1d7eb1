#include "platform/System/FixedStepClock.h"
#include "platform/System/Folders.h"
#include "platform/System/SingleInstance.h"
#include "platform/System/SystemFacts.h"
#include "platform/System/ThreadControl.h"
#include "tests/support/RecordedSleeps.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

TEST(FixedStepClock, EveryFrameIsOneSixtieth)
{
    Platform::FixedStepClock clock;
    const std::int64_t start = clock.Counter();
    clock.AdvanceFrame();
    clock.AdvanceFrame();
    EXPECT_EQ(static_cast<float>(clock.Counter() - start) / static_cast<float>(clock.Frequency()),
              2.0f / 60.0f);
}

// The sound thread reads the count while the main thread steps it: every read is a count that was (never
// a torn or stale-forever value), in order, and a thread sanitizer sees no race.
TEST(FixedStepClock, AnotherThreadReadsTheCountWhileItIsStepped)
{
    Platform::FixedStepClock clock;
    constexpr std::int64_t kSteps = 20000;
    std::atomic<bool> stepping{true};
    std::int64_t last = 0;
    bool ordered = true;
    std::thread reader(
        [&]
        {
            while (stepping.load())
            {
                const std::int64_t now = clock.Counter();
                ordered = ordered && now >= last && now <= kSteps;
                last = now;
            }
        });
    for (std::int64_t step = 0; step < kSteps; ++step)
    {
        clock.AdvanceFrame();
    }
    stepping.store(false);
    reader.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(clock.Counter(), kSteps);
}

// Restores an environment variable when the test ends.
class ScopedEnvironment
{
public:
    explicit ScopedEnvironment(const char* name) : mName(name)
    {
        if (const char* value = std::getenv(name); value != nullptr)
        {
            mSaved = value;
            mHad = true;
        }
    }
    ~ScopedEnvironment()
    {
        if (mHad)
        {
            setenv(mName, mSaved.c_str(), 1);
        }
        else
        {
            unsetenv(mName);
        }
    }

private:
    const char* mName;
    std::string mSaved;
    bool mHad = false;
};

TEST(Folders, AppDataFolderFollowsAnAbsoluteXdgThenHomeWithoutATrailingSeparator)
{
    ScopedEnvironment dataHome("XDG_DATA_HOME");
    ScopedEnvironment home("HOME");
    setenv("HOME", "/home/player/", 1);
    setenv("XDG_DATA_HOME", "/data/xdg//", 1);
    EXPECT_EQ(Platform::Folders::AppDataFolder(), "/data/xdg");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    EXPECT_EQ(Platform::Folders::AppDataFolder(), "/home/player/.local/share");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Platform::Folders::AppDataFolder(), "/home/player/.local/share");
    unsetenv("HOME");
    EXPECT_EQ(Platform::Folders::AppDataFolder(), "");
}

TEST(Folders, AChosenSaveFolderIsMadeAbsoluteAndEmptyWhenCleared)
{
    Platform::Folders::SetSaveFolder("/tmp/saves/../kept");
    EXPECT_EQ(Platform::Folders::ChosenSaveFolder(), "/tmp/kept");
    Platform::Folders::SetSaveFolder("saves");
    EXPECT_EQ(Platform::Folders::ChosenSaveFolder(), Platform::Folders::StartFolder() + "/saves");
    Platform::Folders::SetSaveFolder("");
    EXPECT_EQ(Platform::Folders::ChosenSaveFolder(), "");
}

TEST(Folders, RelativeFoldersResolveAgainstTheStartFolder)
{
    Platform::Folders::SetDataFolder("data/../game");
    EXPECT_EQ(Platform::Folders::DataFolder(), Platform::Folders::StartFolder() + "/game");
    Platform::Folders::SetDataFolder("");
    EXPECT_EQ(Platform::Folders::DataFolder(), Platform::Folders::StartFolder());
}

TEST(SingleInstance, ASecondHolderOfTheSameFolderIsRefusedUntilTheFirstEnds)
{
    // A folder of this process's own: another test run on the machine holds a lock of its own.
    const std::string folder =
        std::filesystem::temp_directory_path() / ("wrenfold-instance-test-" + std::to_string(::getpid()));
    ASSERT_TRUE(Platform::Folders::MakeFolders(folder));
    {
        Platform::SingleInstance first(folder);
        ASSERT_EQ(first.GetResult(), Platform::SingleInstance::Result::Acquired);
        Platform::SingleInstance second(folder);
        EXPECT_EQ(second.GetResult(), Platform::SingleInstance::Result::AlreadyRunning);
    }
    {
        Platform::SingleInstance again(folder);
        EXPECT_EQ(again.GetResult(), Platform::SingleInstance::Result::Acquired);
    }
    std::filesystem::remove_all(folder);
}

// Another program holding the lock file, which names a process that is not the game (which a signal
// meant to raise the game's window would end): the start is told the folder is in use, nothing is sent.
TEST(SingleInstance, ALockHeldByAnotherProgramIsReportedAndNothingIsSignalled)
{
    const std::string folder =
        std::filesystem::temp_directory_path() / ("wrenfold-instance-other-" + std::to_string(::getpid()));
    ASSERT_TRUE(Platform::Folders::MakeFolders(folder));
    const pid_t bystander = ::fork();
    ASSERT_GE(bystander, 0);
    if (bystander == 0)
    {
        ::execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string lock = folder + "/wrenfold.lock";
    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    std::ofstream(lock) << bystander << "\n";
    {
        Platform::SingleInstance second(folder);
        EXPECT_EQ(second.GetResult(), Platform::SingleInstance::Result::HeldByOther);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(bystander, &status, WNOHANG), 0) << "the process named in the lock was signalled";
    ::kill(bystander, SIGKILL);
    ::waitpid(bystander, &status, 0);
    ::close(held);
    std::filesystem::remove_all(folder);
}

// The folder deleted and made again while the game runs: the lock is made anew and held, so that a second
// game on the folder is still turned away.
TEST(SingleInstance, ALockWhoseFolderWasRemadeIsTakenAgain)
{
    const std::string folder =
        std::filesystem::temp_directory_path() / ("wrenfold-instance-renew-" + std::to_string(::getpid()));
    ASSERT_TRUE(Platform::Folders::MakeFolders(folder));
    Platform::SingleInstance first(folder);
    ASSERT_EQ(first.GetResult(), Platform::SingleInstance::Result::Acquired);
    EXPECT_TRUE(Platform::SingleInstance::RenewHeldLock()) << "nothing to renew while the file is there";
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(Platform::Folders::MakeFolders(folder));
    EXPECT_TRUE(Platform::SingleInstance::RenewHeldLock());
    std::string owner;
    std::ifstream(folder + "/wrenfold.lock") >> owner;
    EXPECT_EQ(owner, std::to_string(::getpid()));
    Platform::SingleInstance second(folder);
    EXPECT_EQ(second.GetResult(), Platform::SingleInstance::Result::AlreadyRunning);
    std::filesystem::remove_all(folder);
}

TEST(ThreadControl, PinningReturnsThePreviousMaskAndCanBeUndone)
{
    const std::uint32_t previous = Platform::ThreadControl::SetCurrentThreadAffinity(1);
    EXPECT_NE(previous, 0u);
    EXPECT_EQ(Platform::ThreadControl::SetCurrentThreadAffinity(previous) & 1u, 1u);
}

// The processor's clock is read over a sleep of 100 ms after one of 10 ms, at real-time priority where the
// system gives it (the report says when it does not); the thread's own scheduling is put back after.
TEST(SystemFacts, TheClockIsReadOverAHundredMillisecondsAfterTenAndThePriorityIsPutBack)
{
#if defined(__x86_64__) || defined(__i386__)
    int policyBefore = -1;
    sched_param before{};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policyBefore, &before), 0);
    TestSupport::RecordedSleeps sleeps;
    Platform::SystemFacts::Gather();
    EXPECT_EQ(sleeps.Sleeps(), (std::vector<std::uint32_t>{10, 100}));
    int policyAfter = -1;
    sched_param after{};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policyAfter, &after), 0);
    EXPECT_EQ(policyAfter, policyBefore);
    EXPECT_EQ(after.sched_priority, before.sched_priority);
#else
    GTEST_SKIP() << "no time-stamp counter to read on this processor";
#endif
}

} // namespace
