/*
 * Tests two parts of Platform::Services. One part is the frame limit, checked with a headless
 * window system and a fixed-step clock: Close is posted to the app window only after the last
 * allowed frame. The other is DefaultRenderThreads, which follows the usable processors, the
 * WF_RENDER_THREADS variable and the thread's affinity.
 */
#include "platform/Services/Services.h"

#include "platform/System/FixedStepClock.h"
#include "platform/System/ThreadControl.h"
#include "platform/Window/HeadlessWindowSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace
{

TEST(Services, FrameLimitAsksTheWindowToCloseAfterTheLastFrame)
{
    Platform::Services services(std::make_unique<Platform::HeadlessWindowSystem>(),
                                std::make_unique<Platform::FixedStepClock>());
    Platform::WindowSystem& windows = services.Window();
    const Platform::WindowHandle window =
        windows.CreateAppWindow("Test", Platform::WindowStyle::Overlapped, {},
                                [](auto, auto, auto, auto) { return std::intptr_t{0}; });
    // With a limit of 2, the first frame posts nothing, and the second posts Close to the window
    // made above.
    services.SetFrameLimit(2);
    Platform::Message message;

    services.FrameStarted();
    services.FrameEnded();
    EXPECT_FALSE(windows.PeekMessage(message));

    services.FrameStarted();
    services.FrameEnded();
    ASSERT_TRUE(windows.PeekMessage(message));
    EXPECT_EQ(message.code, Platform::MessageCode::Close);
    EXPECT_EQ(message.window, window);
    // The clock counted both frames.
    EXPECT_EQ(services.GetClock().Counter(), 2);
}

TEST(Services, DrawingThreadsFollowTheUsableProcessorsAndTheEnvironmentsCap)
{
    // Cleared first, so free is the count with no cap from the environment.
    unsetenv("WF_RENDER_THREADS");
    const int free = Platform::Services::DefaultRenderThreads();
    ASSERT_GE(free, 1);
    ASSERT_LE(free, 8);

    const struct
    {
        const char* value;
        int threads;
    } cases[] = {
        {"1", 1},  {"2", std::min(2, free)}, {"8", free}, {"0", free}, {"9", free}, {"12", free}, {"x", free},
        {"", free}};
    // 1 and 2 cap the count; 0, values above 8, non-numbers and an empty value all give the
    // uncapped count.
    for (const auto& c : cases)
    {
        setenv("WF_RENDER_THREADS", c.value, 1);
        EXPECT_EQ(Platform::Services::DefaultRenderThreads(), c.threads) << "WF_RENDER_THREADS=" << c.value;
    }
    unsetenv("WF_RENDER_THREADS");

    // A process allowed one processor draws on one thread, however many the machine has.
    const std::uint32_t previous = Platform::ThreadControl::SetCurrentThreadAffinity(1);
    // Pinned to one processor, the count falls to 1.
    EXPECT_EQ(Platform::Services::DefaultRenderThreads(), 1);
    // Puts the mask back so that later tests run with the thread's usual processors.
    Platform::ThreadControl::SetCurrentThreadAffinity(previous);
}

} // namespace
