#pragma once

#include "platform/System/Clock.h"

#include <atomic>

namespace Platform
{

// Deterministic time: every frame lasts exactly 1/60 s, however long it really took. The main thread
// moves it; the sound thread reads it while mixing, so the count is atomic.
class FixedStepClock : public Clock
{
public:
    static constexpr std::int64_t kFramesPerSecond = 60;

    std::int64_t Counter() const override { return mFrames.load(std::memory_order_acquire); }
    std::int64_t Frequency() const override { return kFramesPerSecond; }
    // Only the main thread moves the count: a plain read of it before the store cannot miss a step.
    void AdvanceFrame() override
    {
        mFrames.store(mFrames.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    bool IsFixedStep() const override { return true; }

private:
    std::atomic<std::int64_t> mFrames{0};
};

} // namespace Platform
