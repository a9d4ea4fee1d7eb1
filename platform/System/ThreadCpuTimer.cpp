#include "platform/System/ThreadCpuTimer.h"

#include <time.h>

namespace Platform
{

namespace
{

std::uint64_t Nanoseconds(clockid_t clock)
{
    timespec now{};
    if (::clock_gettime(clock, &now) != 0)
    {
        return 0;
    }
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// Read without a call into the kernel, to a few milliseconds: it lags behind, never ahead.
std::uint64_t CoarseWallNanoseconds()
{
    return Nanoseconds(CLOCK_MONOTONIC_COARSE);
}

// A call into the kernel, some hundreds of nanoseconds.
std::uint64_t ThreadCpuNanoseconds()
{
    return Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
}

// The coarse clock's step, by which it may lag at the start and at the reading.
constexpr std::uint64_t kCoarseStep = 20'000'000;

} // namespace

void ThreadCpuTimer::Start()
{
    mWallAtStart = CoarseWallNanoseconds();
    mCpuAtStart = ThreadCpuNanoseconds();
}

bool ThreadCpuTimer::Exceeded(std::uint64_t nanoseconds) const
{
    if (CoarseWallNanoseconds() + kCoarseStep - mWallAtStart <= nanoseconds)
    {
        return false;
    }
    return Elapsed() > nanoseconds;
}

std::uint64_t ThreadCpuTimer::Elapsed() const
{
    const std::uint64_t now = ThreadCpuNanoseconds();
    return now > mCpuAtStart ? now - mCpuAtStart : 0;
}

} // namespace Platform
