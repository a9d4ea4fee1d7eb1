/*
 * Thread services for the main loop, each best effort. Affinity is read and set as a 32-bit mask
 * over the first 32 processors. Sleeps go through a function pointer held atomically, so a test
 * can swap it while other threads sleep. Real-time priority is requested through SCHED_FIFO;
 * RaiseToTimeCritical returns the prior scheduling, and RestoreScheduling puts it back only if the
 * raise took effect.
 */
#include "platform/System/ThreadControl.h"

#include <atomic>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace Platform
{

namespace
{

void SystemSleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Threads of their own (the sound's) sleep too: the sleeper in place is read atomically.
std::atomic<ThreadControl::Sleeper>& SleeperInPlace()
{
    static std::atomic<ThreadControl::Sleeper> sleeper{&SystemSleep};
    return sleeper;
}

} // namespace

std::uint32_t ThreadControl::SetCurrentThreadAffinity(std::uint32_t mask)
{
    // A zero mask would pin the thread to no processor, so it is treated as "leave alone".
    if (mask == kLeaveAffinity)
    {
        return kLeaveAffinity;
    }
    cpu_set_t previous;
    CPU_ZERO(&previous);
    std::uint32_t previousMask = 0;
    // If the current affinity cannot be read, the returned mask stays 0, which is kLeaveAffinity,
    // so restoring it later changes nothing.
    if (pthread_getaffinity_np(pthread_self(), sizeof(previous), &previous) == 0)
    {
        for (int cpu = 0; cpu < 32; ++cpu)
        {
            if (CPU_ISSET(cpu, &previous))
            {
                previousMask |= 1u << cpu;
            }
        }
    }
    cpu_set_t wanted;
    CPU_ZERO(&wanted);
    for (int cpu = 0; cpu < 32; ++cpu)
    {
        // Bit n selects processor n: mask 0b101 pins the thread to processors 0 and 2.
        if ((mask & (1u << cpu)) != 0)
        {
            CPU_SET(cpu, &wanted);
        }
    }
    pthread_setaffinity_np(pthread_self(), sizeof(wanted), &wanted); // refused: keep the old mask
    return previousMask;
}

void ThreadControl::SleepMilliseconds(std::uint32_t milliseconds)
{
    SleeperInPlace().load()(milliseconds);
}

ThreadControl::Sleeper ThreadControl::ReplaceSleeper(Sleeper sleeper)
{
    // A null sleeper puts the system's own back, so the one in place is never null.
    return SleeperInPlace().exchange(sleeper != nullptr ? sleeper : &SystemSleep);
}

void ThreadControl::RaiseCurrentThreadPriority()
{
    sched_param parameters{};
    // Uses the lowest FIFO priority, which still runs ahead of every normally scheduled thread.
    parameters.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters); // refused without the right: stays normal
}

ThreadControl::Scheduling ThreadControl::RaiseToTimeCritical()
{
    Scheduling saved;
    sched_param current{};
    if (pthread_getschedparam(pthread_self(), &saved.policy, &current) != 0)
    {
        // If the current scheduling cannot be read, no raise is attempted and raised stays false,
        // so RestoreScheduling does nothing.
        return saved;
    }
    saved.priority = current.sched_priority;
    sched_param highest{};
    highest.sched_priority = sched_get_priority_max(SCHED_FIFO);
    saved.raised = pthread_setschedparam(pthread_self(), SCHED_FIFO, &highest) == 0;
    return saved;
}

void ThreadControl::RestoreScheduling(const Scheduling& scheduling)
{
    // Nothing changed when the raise was refused, so there is nothing to put back.
    if (!scheduling.raised)
    {
        return;
    }
    sched_param previous{};
    previous.sched_priority = scheduling.priority;
    pthread_setschedparam(pthread_self(), scheduling.policy, &previous);
}

} // namespace Platform
