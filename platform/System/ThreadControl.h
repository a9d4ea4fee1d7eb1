#pragma once

#include <cstdint>

namespace Platform
{

// Thread services of the main loop.
class ThreadControl
{
public:
    // The mask that leaves a thread's processors as they are.
    static constexpr std::uint32_t kLeaveAffinity = 0;

    // Pins the calling thread to the processors of the mask (bit n = processor n) and returns the mask
    // that was in force. Best effort: where the system refuses, nothing changes and no error is raised.
    // kLeaveAffinity changes nothing and returns kLeaveAffinity, so restoring its result changes nothing.
    static std::uint32_t SetCurrentThreadAffinity(std::uint32_t mask);

    // Sleeps through the sleeper in place: the system's own, unless a test put one in its place to see
    // the sleeps without waiting them out.
    static void SleepMilliseconds(std::uint32_t milliseconds);
    using Sleeper = void (*)(std::uint32_t milliseconds);
    // Puts a sleeper in place (null: the system's own again) and returns the one it replaces.
    static Sleeper ReplaceSleeper(Sleeper sleeper);

    // Gives the calling thread real-time priority where the system allows it; otherwise nothing changes.
    static void RaiseCurrentThreadPriority();

    // The calling thread's scheduling before a short time-critical task, to be put back after it.
    struct Scheduling
    {
        int policy = 0;
        int priority = 0;
        bool raised = false; // false: the system refused real-time priority and nothing changed
    };
    // Raises the calling thread to the highest real-time priority, for a task of a few tenths of a second
    // that must not be interrupted (a measurement).
    static Scheduling RaiseToTimeCritical();
    static void RestoreScheduling(const Scheduling& scheduling);
};

} // namespace Platform
