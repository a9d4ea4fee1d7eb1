#pragma once

#include "platform/System/ThreadControl.h"

#include <cstdint>
#include <vector>

namespace TestSupport
{

// While it lives, the sleeps asked of the platform are recorded instead of waited out: a test sees what
// the code would wait, and when, without the waiting. Only the sleeps of the thread that made it are
// kept (the sound's thread sleeps on its own); one at a time.
class RecordedSleeps
{
public:
    RecordedSleeps();
    ~RecordedSleeps();
    RecordedSleeps(const RecordedSleeps&) = delete;
    RecordedSleeps& operator=(const RecordedSleeps&) = delete;

    // The milliseconds of each sleep so far, in order.
    std::vector<std::uint32_t> Sleeps() const;
    void Clear();

private:
    Platform::ThreadControl::Sleeper mReplaced = nullptr;
};

} // namespace TestSupport
