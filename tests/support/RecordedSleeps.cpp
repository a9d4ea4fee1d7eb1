/*
 * Replaces the platform sleeper with RecordSleep while a RecordedSleeps lives, and keeps the
 * milliseconds asked in one static record guarded by a mutex. The constructor points the record at
 * its own thread and clears it, the hook keeps only that thread's sleeps, and the destructor
 * restores the sleeper it replaced.
 */
#include "tests/support/RecordedSleeps.h"

#include <mutex>
#include <thread>

namespace TestSupport
{

namespace
{

struct Record
{
    std::mutex lock;
    std::thread::id thread;
    std::vector<std::uint32_t> sleeps;
};

Record& TheRecord()
{
    static Record record;
    return record;
}

void RecordSleep(std::uint32_t milliseconds)
{
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> hold(record.lock);
    // The hook serves the whole process, so sleeps from other threads also arrive here; they are
    // dropped and return at once.
    if (std::this_thread::get_id() == record.thread)
    {
        record.sleeps.push_back(milliseconds);
    }
}

} // namespace

RecordedSleeps::RecordedSleeps()
{
    {
        Record& record = TheRecord();
        const std::lock_guard<std::mutex> hold(record.lock);
        // This is set before the sleeper is swapped, so a sleep from this thread that arrives
        // right after the swap is already kept.
        record.thread = std::this_thread::get_id();
        record.sleeps.clear();
    }
    mReplaced = Platform::ThreadControl::ReplaceSleeper(&RecordSleep);
}

RecordedSleeps::~RecordedSleeps()
{
    Platform::ThreadControl::ReplaceSleeper(mReplaced);
}

std::vector<std::uint32_t> RecordedSleeps::Sleeps() const
{
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> hold(record.lock);
    return record.sleeps;
}

void RecordedSleeps::Clear()
{
    Record& record = TheRecord();
    const std::lock_guard<std::mutex> hold(record.lock);
    record.sleeps.clear();
}

} // namespace TestSupport
