#pragma once

#include <cstdint>

namespace Platform
{

// The processor time the calling thread spends from Start on. Unlike the clock on the wall it does not run
// on while the thread waits for a busy machine, so a limit set on it holds the same on a loaded machine.
// Asking whether a limit is passed is cheap while the wall clock says it cannot be: a thread never uses
// more processor time than passes on the wall.
class ThreadCpuTimer
{
public:
    void Start();
    // Whether the thread has used more than this many nanoseconds of processor time since Start.
    bool Exceeded(std::uint64_t nanoseconds) const;
    // The processor time used since Start, in nanoseconds.
    std::uint64_t Elapsed() const;

private:
    std::uint64_t mCpuAtStart = 0;
    std::uint64_t mWallAtStart = 0;
};

} // namespace Platform
