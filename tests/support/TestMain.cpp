#include "platform/Sound/SoundDevice.h"
#include "platform/System/ThreadControl.h"
#include "tests/support/ReportRecorder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

// CTest runs many test processes at once (a test, or a part of a suite, each), in one working folder;
// some write files of fixed names there ("Assert.txt", "Array.log", "log.log"). Each process run with a
// filter gets a folder of its own, named after the filter, so that none reads another's file. A filter
// that lists many tests makes a name too long for a folder: its start and a hash of the whole name it.
std::string FolderName(std::string filter)
{
    for (char& c : filter)
    {
        if (c == '/' || c == '*' || c == ':' || c == '?')
        {
            c = '_';
        }
    }
    constexpr std::size_t kLongest = 100;
    if (filter.size() <= kLongest)
    {
        return filter;
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(filter));
    return filter.substr(0, kLongest - 17) + "_" + hash;
}

void EnterFolderOfTheTest(int argc, char** argv)
{
    const std::string filterOption = "--gtest_filter=";
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument.rfind(filterOption, 0) != 0)
        {
            continue;
        }
        const std::filesystem::path folder =
            std::filesystem::current_path() / "runs" / FolderName(argument.substr(filterOption.size()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        return;
    }
}

// Each test starts as the process did: no recorded reports or breakpoints, and the sound output the
// program starts with. What an earlier test left there is not this test's (a shuffled run put a test
// that leaves a report before one that expects none, and one that closes the sound before a click that
// must be heard).
class StartEachTestAfresh : public testing::EmptyTestEventListener
{
public:
    StartEachTestAfresh() : mSoundOutput(Platform::SoundDevice::GetOutputKind()) {}

private:
    void OnTestStart(const testing::TestInfo& /*test*/) override
    {
        TestSupport::ReportRecorder::Clear();
        Platform::SoundDevice::SetOutputKind(mSoundOutput);
    }

    Platform::SoundOutputKind mSoundOutput;
};

// The platform's sleeps (the processor clock's measure and the display's settling at every start of a
// render system, the sound's pauses) have nothing to wait for in a test: they return at once, and the
// tests of them see them through RecordedSleeps. The game's own program, which the scenarios start,
// sleeps as it does for a player.
void NoWait(std::uint32_t /*milliseconds*/) {}

} // namespace

// Reports and breakpoints never stop a test run: they are recorded for the tests to check.
int main(int argc, char** argv)
{
    EnterFolderOfTheTest(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    TestSupport::ReportRecorder::Install();
    Platform::ThreadControl::ReplaceSleeper(&NoWait);
    testing::UnitTest::GetInstance()->listeners().Append(new StartEachTestAfresh);
    return RUN_ALL_TESTS();
}
