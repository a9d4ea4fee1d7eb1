/*
 * Drives a ProbeApplication through Application::Run on a headless window system and a fixed-step
 * clock, so every frame lasts exactly 1/60 s and no real display is needed. Each test scripts
 * Update (and sometimes Init) through the probe's function hooks, usually posting window messages
 * that the loop takes only after the current Update returns, then checks the hook counters and the
 * application's state. Separate tests pin the timer's bound on one frame with a hand-moved clock,
 * the threads' processor affinity read from /proc, and WindowPlacement's geometry for given
 * desktop metrics.
 */
#include "engine/App/Application.h"

#include "engine/App/TimerManager.h"
#include "engine/App/WindowPlacement.h"
#include "engine/Util/Random.h"
#include "platform/Services/Services.h"
#include "platform/System/Clock.h"
#include "platform/System/FixedStepClock.h"
#include "platform/Window/HeadlessWindowSystem.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <vector>

namespace
{

namespace Code = Platform::MessageCode;

// An application whose hooks count their calls and run what a test gives them.
class ProbeApplication : public Korrin::Application
{
public:
    // Receives the update count after it is incremented, so the first frame is 1; returning false
    // ends the loop, and the default keeps running until the frame limit or a close ends it.
    std::function<bool(int frame)> onUpdate = [](int) { return true; };
    // A false return makes Run end with 0 before any Update is called, as
    // ARefusingInitEndsWithZeroBeforeAnyFrame checks.
    std::function<bool()> onInit = [] { return true; };
    int preInits = 0;
    int updates = 0;
    int renders = 0;
    int shutdowns = 0;

    void PreInit() override { ++preInits; }
    bool Init() override { return onInit(); }
    void Shutdown() override { ++shutdowns; }
    void Render() override { ++renders; }
    // Increments before the hook is called, so onUpdate's frame argument equals the count of
    // updates made so far.
    bool Update() override { return onUpdate(++updates); }
    using Korrin::Application::UpdateFps;
};

class ApplicationTest : public testing::Test
{
protected:
    // Each test gets a fresh headless window system and a fixed-step clock, so the run's timing
    // and messages are the same on every run.
    ApplicationTest()
        : mServices(std::make_unique<Platform::HeadlessWindowSystem>(),
                    std::make_unique<Platform::FixedStepClock>())
    {
    }

    Platform::HeadlessWindowSystem& Windows()
    {
        // The static_cast holds only because the constructor hands Services a
        // HeadlessWindowSystem.
        return static_cast<Platform::HeadlessWindowSystem&>(mServices.Window());
    }

    void Post(std::uint32_t code, std::uintptr_t first = 0)
    {
        // Queued for the main window with a zero second parameter; the loop delivers it when it
        // next peeks, after the Update that posted it has returned.
        Windows().PostMessage(Windows().MainWindow(), code, first, 0);
    }

    // Declared before mApplication, so the services are built before the application and destroyed
    // after it.
    Platform::Services mServices;
    ProbeApplication mApplication;
};

TEST_F(ApplicationTest, AnUpdateThatRefusesAtOnceDrawsNothingAndEndsWithZero)
{
    mApplication.onUpdate = [](int) { return false; };
    EXPECT_EQ(mApplication.Run("Probe", true), 0);
    EXPECT_EQ(mApplication.updates, 1);
    EXPECT_EQ(mApplication.renders, 0);
    EXPECT_FALSE(mApplication.IsFrameDrawn());
    // A refused update also skips Render, so no frame is counted as completed.
    EXPECT_EQ(mServices.FramesCompleted(), 0u);
}

TEST_F(ApplicationTest, ARefusingInitEndsWithZeroBeforeAnyFrame)
{
    mApplication.onInit = [] { return false; };
    EXPECT_EQ(mApplication.Run("Probe", true), 0);
    EXPECT_EQ(mApplication.preInits, 1);
    EXPECT_EQ(mApplication.updates, 0);
}

TEST_F(ApplicationTest, ClosingTheWindowShutsDownOnceAndEndsTheLoop)
{
    // After three frames the run closes the window itself, which must lead to exactly one Shutdown
    // and a zero main window handle.
    mServices.SetFrameLimit(3);
    EXPECT_EQ(mApplication.Run("Probe", true), 0);
    EXPECT_EQ(mApplication.updates, 3);
    EXPECT_EQ(mApplication.renders, 3);
    EXPECT_EQ(mApplication.shutdowns, 1);
    EXPECT_FALSE(mApplication.IsFrameDrawn()) << "the quit message clears the frame-drawn flag";
    EXPECT_EQ(Windows().MainWindow(), 0u);
}

TEST_F(ApplicationTest, AWindowDestroyedDuringAFrameShutsDownAfterTheFrameHasReturned)
{
    int shutdownsDuringUpdate = -1;
    mApplication.onUpdate = [&](int)
    {
        // The destroy is deferred by the window system, so Shutdown must not have run yet when
        // this returns; it runs once the loop takes the destroy message.
        Windows().DestroyWindow(mApplication.GetWindow());
        shutdownsDuringUpdate = mApplication.shutdowns;
        return false;
    };
    EXPECT_EQ(mApplication.Run("Probe", true), 0);
    EXPECT_EQ(shutdownsDuringUpdate, 0);
    EXPECT_EQ(mApplication.shutdowns, 1);
}

TEST_F(ApplicationTest, TheCaptionAndVirtualSizeAreSetAndTheWindowIsActiveOnceShown)
{
    bool activeInFirstFrame = false;
    mApplication.onUpdate = [&](int)
    {
        // True in frame 1 because the window becomes active the first time it is shown, before any
        // Update.
        activeInFirstFrame = mApplication.IsActive();
        return false;
    };
    mApplication.Run("Wrenfold", true);
    EXPECT_EQ(mApplication.GetCaption(), "Wrenfold");
    EXPECT_EQ(mApplication.GetWidth(), 1024u);
    EXPECT_EQ(mApplication.GetHeight(), 768u);
    EXPECT_TRUE(activeInFirstFrame);
}

TEST_F(ApplicationTest, DeactivationInFullScreenMinimisesAndOnlyOnce)
{
    std::vector<bool> minimised;
    mApplication.onUpdate = [&](int frame)
    {
        switch (frame)
        {
        case 1:
            // Two deactivations arrive between frames 1 and 2; frame 2 must see the window
            // minimised and the application inactive.
            Post(Code::ActivateApp, 0);
            Post(Code::ActivateApp, 0);
            break;
        case 2:
            minimised.push_back(Windows().IsMinimized(mApplication.GetWindow()));
            minimised.push_back(mApplication.IsActive());
            // After reactivation frame 3 expects active but still minimised, because the headless
            // system does not restore the window by itself.
            Post(Code::ActivateApp, 1);
            break;
        case 3:
            minimised.push_back(Windows().IsMinimized(mApplication.GetWindow()));
            minimised.push_back(mApplication.IsActive());
            return false;
        }
        return true;
    };
    mApplication.Run("Probe", false);
    EXPECT_EQ(minimised, (std::vector<bool>{true, false, true, true}))
        << "reactivation makes the application active; the window stays as the system left it";
}

TEST_F(ApplicationTest, DeactivationInAWindowDoesNotMinimise)
{
    bool minimised = true;
    bool active = true;
    mApplication.onUpdate = [&](int frame)
    {
        if (frame == 1)
        {
            Post(Code::ActivateApp, 0);
            return true;
        }
        minimised = Windows().IsMinimized(mApplication.GetWindow());
        active = mApplication.IsActive();
        return false;
    };
    mApplication.Run("Probe", true);
    EXPECT_FALSE(minimised);
    EXPECT_FALSE(active);
}

TEST_F(ApplicationTest, PaintRendersOnlyAfterAFrameWhileActiveInAWindow)
{
    struct Case
    {
        bool windowed;
        bool deactivate;
        int expectedPaintRenders;
    };
    // Each case is windowed flag, whether to deactivate first, and how many renders the paint
    // should cause: only a windowed, still active application repaints.
    for (const Case& c : {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}})
    {
        // Each case builds its own services and application so that no state carries over from the
        // case before.
        Platform::Services services(std::make_unique<Platform::HeadlessWindowSystem>(),
                                    std::make_unique<Platform::FixedStepClock>());
        ProbeApplication application;
        int rendersBeforePaint = 0;
        application.onUpdate = [&](int frame)
        {
            if (frame == 1)
            {
                if (c.deactivate)
                {
                    services.Window().PostMessage(application.GetWindow(), Code::ActivateApp, 0, 0);
                }
                services.Window().PostMessage(application.GetWindow(), Code::Paint, 0, 0);
                return true;
            }
            // Frame 1 rendered once and frame 2 returns false without rendering, so renders minus
            // one is what the paint between them drew.
            rendersBeforePaint = 1; // the first frame rendered once
            return false;
        };
        application.Run("Probe", c.windowed);
        EXPECT_EQ(application.renders - rendersBeforePaint, c.expectedPaintRenders)
            << "windowed " << c.windowed << ", deactivated " << c.deactivate;
    }
}

TEST_F(ApplicationTest, APaintBeforeTheFirstFrameDrawsNothing)
{
    mApplication.onUpdate = [](int) { return false; };
    mApplication.onInit = [&]
    {
        // The paint arrives before any frame has been drawn, so it must not call Render.
        Post(Code::Paint);
        return true;
    };
    mApplication.Run("Probe", true);
    EXPECT_EQ(mApplication.renders, 0);
}

TEST_F(ApplicationTest, TheFrameRateIsFirstReportedAfterMoreThanOneSecond)
{
    std::vector<int> rates;
    std::string textAtFirstReport;
    mApplication.onUpdate = [&](int frame)
    {
        // rates[i] is read in frame i + 1, so index 59 is frame 60 and index 60 is frame 61.
        rates.push_back(mApplication.GetFps());
        if (frame == 61)
        {
            textAtFirstReport = mApplication.GetRateText();
        }
        // Frame 61 is the last one, and it reads the first reported rate of 60 with its text.
        return frame < 61;
    };
    mApplication.Run("Probe", true);
    EXPECT_EQ(rates[59], 0) << "one second exactly is not more than one second";
    EXPECT_EQ(rates[60], 60);
    EXPECT_EQ(textAtFirstReport, "Fps: 60");
}

TEST_F(ApplicationTest, TheTimerGivesFixedStepsAndStartsAtZeroAfterReset)
{
    std::vector<float> deltas;
    mApplication.onUpdate = [&](int frame)
    {
        deltas.push_back(Korrin::TimerManager::GetInstance()->GetDelta());
        if (frame == 2)
        {
            // Resetting in frame 2 restarts the elapsed count, so only frames 3 and 4 add to it:
            // 2/60 at the end.
            Korrin::TimerManager::GetInstance()->Reset();
        }
        return frame < 4;
    };
    mApplication.Run("Probe", true);
    // Every delta is one fixed step, the reset frame and the one after it included.
    EXPECT_EQ(deltas, (std::vector<float>{1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60}));
    EXPECT_FLOAT_EQ(Korrin::TimerManager::GetInstance()->GetElapsed(), 2.0f / 60);
}

// A clock the test moves by hand, a thousand ticks a second.
class HandClock : public Platform::Clock
{
public:
    // Holds a reference to the test's counter, which must outlive the clock; at 1000 ticks a
    // second one tick is a millisecond.
    explicit HandClock(std::int64_t& now) : mNow(now) {}
    std::int64_t Counter() const override { return mNow; }
    std::int64_t Frequency() const override { return 1000; }

private:
    std::int64_t& mNow;
};

// A process stopped for half a minute (a laptop's suspend) moves the frame time by the bound only, and
// the elapsed time with it; frames within the bound count whole.
TEST(TimerManager, AFrameCountsForAQuarterOfASecondAtMost)
{
    // Starts above zero so that the reset's starting point is a nonzero counter.
    std::int64_t now = 5000;
    Platform::Services services(std::make_unique<Platform::HeadlessWindowSystem>(),
                                std::make_unique<HandClock>(now));
    Korrin::TimerManager timer;
    timer.Reset();
    struct Step
    {
        std::int64_t ticks;
        float delta;
    };
    // 16 ticks give 0.016 s; 30000 ticks (30 s) are cut to 0.25; 250 is exactly the bound; 251 is
    // cut; 100 gives 0.1; 0 gives 0. Elapsed after the second step is 0.266, not 30.016.
    const std::vector<Step> steps = {{16, 0.016f}, {30000, 0.25f}, {250, 0.25f},
                                     {251, 0.25f}, {100, 0.1f},    {0, 0.0f}};
    float counted = 0.0f;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.ticks);
        now += step.ticks;
        timer.Update();
        // Sums the bounded deltas, which is what the elapsed time must equal within rounding.
        counted += step.delta;
        EXPECT_FLOAT_EQ(timer.GetDelta(), step.delta);
        EXPECT_NEAR(timer.GetElapsed(), counted, 1e-5f);
    }
    timer.Reset();
    // Forty ticks after a reset must give 0.04 s elapsed, with none of the time counted before the
    // reset.
    now += 40;
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.04f) << "a reset forgets the time left out";
}

TEST_F(ApplicationTest, AFixedStepRunDrawsTheRandomNumbersOfAFreshProcessWhateverRanBeforeIt)
{
    // Something earlier in the process moved the engine's sequence on.
    Korrin::SeedRand(4242);
    // Draws once so the engine's sequence is no longer at its seeded start before Run begins.
    Korrin::Rand();
    std::vector<int> drawn;
    mApplication.onUpdate = [&](int frame)
    {
        drawn.push_back(Korrin::Rand());
        // Frames 1 to 3 each draw once, so three numbers are compared.
        return frame < 3;
    };
    mApplication.Run("Probe", true);
    Korrin::SeedRand(1);
    // The run's draws must equal the first three after seeding with 1, so the run reseeds before
    // its first frame whatever ran before it.
    const std::vector<int> fresh{Korrin::Rand(), Korrin::Rand(), Korrin::Rand()};
    EXPECT_EQ(drawn, fresh);
}

TEST_F(ApplicationTest, ResetDeviceSwitchesModeOnlyWhenItChanges)
{
    Platform::WindowRect windowedPlacement;
    Platform::WindowRect fullPlacement;
    mApplication.onUpdate = [&](int)
    {
        // Asking for the mode the application is already in must leave the windowed placement
        // untouched.
        mApplication.ResetDevice(true); // the current mode: nothing happens
        windowedPlacement = Windows().Placement();
        // Switching to full screen must give the whole screen, the full-screen style and a topmost
        // window.
        mApplication.ResetDevice(false);
        fullPlacement = Windows().Placement();
        return false;
    };
    mApplication.Run("Probe", true);
    const Platform::DisplayMetrics metrics = Windows().Metrics();
    EXPECT_EQ(windowedPlacement,
              Korrin::WindowPlacement::Windowed(1024, 768, Platform::WindowStyle::Overlapped, metrics).outer);
    EXPECT_EQ(fullPlacement, (Platform::WindowRect{0, 0, metrics.screenWidth, metrics.screenHeight}));
    EXPECT_EQ(Windows().Style(), Platform::WindowStyle::FullScreen);
    EXPECT_TRUE(Windows().IsTopmost());
    EXPECT_FALSE(mApplication.IsWindowed());
}

// The processors a thread may run on, as the system lists them ("0-7"), read from its status file.
std::string AllowedProcessors(const std::filesystem::path& status)
{
    std::ifstream file(status);
    const std::string key = "Cpus_allowed_list:";
    for (std::string line; std::getline(file, line);)
    {
        // rfind from position 0 tests whether the line starts with the key.
        if (line.rfind(key, 0) == 0)
        {
            return line.substr(line.find_first_not_of(" \t", key.size()));
        }
    }
    return {};
}

// Every thread of the process, by id, with its allowed processors.
std::map<std::string, std::string> AllowedProcessorsOfEveryThread()
{
    std::map<std::string, std::string> threads;
    // Linux lists one directory per thread under /proc/self/task, named by the thread's id.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        threads[task.path().filename().string()] = AllowedProcessors(task.path() / "status");
    }
    return threads;
}

TEST_F(ApplicationTest, NoThreadIsPinnedSoAThreadStartedDuringTheRunMayUseEveryProcessor)
{
    const std::string processProcessors = AllowedProcessors("/proc/self/status");
    ASSERT_FALSE(processProcessors.empty());
    std::map<std::string, std::string> threadsDuringRun;
    mApplication.onUpdate = [&](int)
    {
        // The started thread spins until the listing is taken, so it is alive while the threads
        // are listed; join runs before the lambda returns, so the references it captures stay
        // valid.
        std::atomic<bool> seen{false};
        std::thread started(
            [&]
            {
                while (!seen.load())
                {
                    std::this_thread::yield();
                }
            });
        threadsDuringRun = AllowedProcessorsOfEveryThread();
        seen.store(true);
        started.join();
        return false;
    };
    mApplication.Run("Probe", true);
    // At least the main thread and the started one must be listed.
    ASSERT_GE(threadsDuringRun.size(), 2u);
    for (const auto& [thread, processors] : threadsDuringRun)
    {
        // Every thread, the one started in the frame included, must be allowed the same processors
        // as the process.
        EXPECT_EQ(processors, processProcessors) << "thread " << thread;
    }
}

TEST(WindowPlacement, AWindowThatFitsIsCentredOnTheWorkArea)
{
    Platform::DisplayMetrics metrics;
    metrics.workArea = {0, 0, 1920, 1040};
    metrics.frameWidth = 4;
    metrics.captionHeight = 20;
    const Korrin::WindowPlacement placement =
        Korrin::WindowPlacement::Windowed(1024, 768, Platform::WindowStyle::Overlapped, metrics);
    EXPECT_EQ(placement.clientWidth, 1024);
    EXPECT_EQ(placement.clientHeight, 768);
    // Outer size is 1024 + 2 x 4 = 1032 by 768 + 20 + 2 x 4 = 796, centred on 960, 520: left 444,
    // top 122.
    EXPECT_EQ(placement.outer, (Platform::WindowRect{960 - 516, 520 - 398, 1032, 796}));
    EXPECT_FALSE(placement.topmost);
}

TEST(WindowPlacement, ASmallWorkAreaShrinksTheWindowKeepingFourToThree)
{
    Platform::DisplayMetrics metrics;
    metrics.workArea = {0, 0, 1024, 740};
    metrics.frameWidth = 4;
    metrics.captionHeight = 20;
    const Korrin::WindowPlacement placement =
        Korrin::WindowPlacement::Windowed(1024, 768, Platform::WindowStyle::Overlapped, metrics);
    EXPECT_EQ(placement.clientHeight, 740 - 20 + 4);
    // 724 x 1024 / 768 is 965.33, truncated to 965.
    EXPECT_EQ(placement.clientWidth, 965); // 1024 / 768 x 724, cut to a whole number
}

TEST(WindowPlacement, FullScreenCoversTheScreenWithoutFrame)
{
    Platform::DisplayMetrics metrics;
    metrics.screenWidth = 1920;
    metrics.screenHeight = 1080;
    const Korrin::WindowPlacement placement = Korrin::WindowPlacement::FullScreen(metrics);
    // The outer rectangle must be exactly the screen, with the window topmost.
    EXPECT_EQ(placement.style, 0x06000000u);
    EXPECT_EQ(placement.outer, (Platform::WindowRect{0, 0, 1920, 1080}));
    EXPECT_TRUE(placement.topmost);
}

} // namespace
