/*
 * Measures frame time from the platform clock's counter: Reset stores the frequency and the start
 * count, and each Update turns the ticks since the last call into a bounded delta and an elapsed
 * time that leaves out the ticks cut off by that bound.
 */
#include "engine/App/TimerManager.h"

#include "engine/Log/ReportAssert.h"
#include "platform/Services/Services.h"
#include "platform/System/Clock.h"

namespace Korrin
{

TimerManager::TimerManager() = default;
TimerManager::~TimerManager() = default;

TimerManager* TimerManager::GetInstance()
{
    return CheckedInstance("TimerManager::mSingleton==NULL", kEngineModule, "Source\\App\\TimerManager", 13);
}

std::int64_t TimerManager::ReadCounter() const
{
    return Platform::Services::Current().GetClock().Counter();
}

void TimerManager::Update()
{
    const std::int64_t now = ReadCounter();
    std::int64_t ticks = now - mLastCount;
    mLastCount = now;
    // A counter that went backwards gives a zero-length frame rather than a negative delta.
    if (ticks < 0)
    {
        ticks = 0;
    }
    const auto longest = static_cast<std::int64_t>(static_cast<float>(mFrequency) * kLongestFrameSeconds);
    // With a 1,000,000 Hz clock the bound is 250,000 ticks; a 2,000,000-tick gap gives a delta of
    // 0.25 and adds 1,750,000 to the uncounted ticks.
    if (ticks > longest)
    {
        mUncountedTicks += ticks - longest;
        ticks = longest;
    }
    mDelta = static_cast<float>(ticks) / static_cast<float>(mFrequency);
    mElapsed =
        static_cast<float>(ReadCounter() - mStartCount - mUncountedTicks) / static_cast<float>(mFrequency);
}

void TimerManager::Reset()
{
    const std::int64_t frequency = Platform::Services::Current().GetClock().Frequency();
    // A zero or negative frequency is stored as 1 so the divisions in Update never divide by zero.
    mFrequency = frequency > 0 ? frequency : 1;
    mStartCount = ReadCounter();
    mLastCount = mStartCount;
    mUncountedTicks = 0;
    ClearTimes();
}

void TimerManager::ClearTimes()
{
    mDelta = 0.0f;
    mElapsed = 0.0f;
}

} // namespace Korrin
