#pragma once

#include "engine/Util/Singleton.h"

#include <cstdint>

namespace Korrin
{

// Frame time for all code: the length of the last frame and the time since the start, in seconds. A
// frame counts for at most kLongestFrameSeconds: a process stopped and continued (a laptop's suspend,
// SIGSTOP) or a stall does not move the level's clock by the time nobody could play.
class TimerManager : public Singleton<TimerManager>
{
public:
    static constexpr float kLongestFrameSeconds = 0.25f;

    TimerManager();
    ~TimerManager();

    static TimerManager* GetInstance();

    // Called by the frame only.
    void Update();
    // Starts counting again from now: both times 0.
    void Reset();

    float GetDelta() const { return mDelta; }
    float GetElapsed() const { return mElapsed; }

    void ClearTimes();

private:
    std::int64_t ReadCounter() const;

    std::int64_t mStartCount = 0;
    std::int64_t mFrequency = 1;
    std::int64_t mLastCount = 0;
    std::int64_t mUncountedTicks = 0; // the time past each frame's bound, left out of the elapsed time too
    float mDelta = 0.0f;
    float mElapsed = 0.0f;
};

} // namespace Korrin
