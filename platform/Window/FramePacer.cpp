/*
 * Paces frames against the monotonic clock: Wait reads the time, TakeWait returns the gap to the
 * scheduled show time and moves the schedule one period on, and SleepUntil spends that gap asleep
 * and then yielding.
 */
#include "platform/Window/FramePacer.h"

#include "platform/System/SteadyClock.h"

#include <chrono>
#include <thread>

namespace Platform
{

namespace
{

// A sleep wakes up to a few tenths of a millisecond late on a busy system; the last stretch yields.
constexpr std::int64_t kYieldSpan = 200'000;

} // namespace

void FramePacer::SetRefreshRate(int hertz)
{
    // Integer nanoseconds per refresh: 144 Hz gives 6'944'444, and 0 or a negative rate falls back
    // to 60 Hz, 16'666'666.
    mPeriod = 1'000'000'000 / (hertz > 0 ? hertz : kUnknownRefreshRate);
}

std::int64_t FramePacer::TakeWait(std::int64_t now)
{
    // On the first frame, or a frame at or past its time, the schedule restarts from now and
    // nothing is waited.
    if (!mStarted || now >= mNextShow)
    {
        mStarted = true;
        mNextShow = now + mPeriod;
        return 0;
    }
    const std::int64_t wait = mNextShow - now;
    // The next time is counted from the scheduled time, not from now: with a period of 16, next
    // 100 and now 90, the wait is 10 and next becomes 116.
    mNextShow += mPeriod;
    return wait;
}

void FramePacer::Wait()
{
    const std::int64_t now = Now();
    const std::int64_t wait = TakeWait(now);
    if (wait > 0)
    {
        SleepUntil(now + wait);
    }
}

std::int64_t FramePacer::Now()
{
    return SteadyClock().Counter();
}

void FramePacer::SleepUntil(std::int64_t deadline)
{
    using Steady = std::chrono::steady_clock;
    // The sleep is taken only when more than 0.2 ms remain, and it ends that span early so a late
    // wake-up still lands before the deadline.
    if (deadline - Now() > kYieldSpan)
    {
        std::this_thread::sleep_until(Steady::time_point(std::chrono::nanoseconds(deadline - kYieldSpan)));
    }
    // The remainder is spent yielding and rechecking the clock.
    while (Now() < deadline)
    {
        std::this_thread::yield();
    }
}

} // namespace Platform
