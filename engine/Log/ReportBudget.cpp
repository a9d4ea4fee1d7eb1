/*
 * One process-wide budget, guarded by a mutex, counts the files whose reports asked and the files
 * that were only logged. Every call first compares the log's serial and starts afresh for a new
 * log. Admit grants the first kMostFileBoxes files a box, and TakeUnasked hands over the logged
 * count once.
 */
#include "engine/Log/ReportBudget.h"

#include "engine/Log/LogManager.h"

#include <mutex>

namespace Korrin
{

namespace
{

struct Budget
{
    std::mutex lock;
    // The log the boxes were asked under, by serial: a new log (a new run of a test) starts afresh.
    std::uint64_t log = 0;
    std::size_t asked = 0;
    std::size_t unasked = 0;
};

Budget& Shared()
{
    static Budget budget;
    return budget;
}

void FollowLog(Budget& budget, const LogManager& log)
{
    // Serials start at 1, so the first log always resets the zeroed budget.
    if (budget.log != log.Serial())
    {
        budget.log = log.Serial();
        budget.asked = 0;
        budget.unasked = 0;
    }
}

} // namespace

bool ReportBudget::Admit(LogManager& log, const std::string& file, const std::string& description)
{
    Budget& budget = Shared();
    {
        const std::lock_guard<std::mutex> hold(budget.lock);
        FollowLog(budget, log);
        // With five allowed, the sixth damaged file finds asked == 5, raises unasked to 1, and is
        // refused.
        if (budget.asked < kMostFileBoxes)
        {
            ++budget.asked;
            return true;
        }
        ++budget.unasked;
    }
    // Written after the budget lock is released, so writing never holds the budget lock.
    log.Write("Report (not asked: %zu damaged files have asked already; its file %s is damaged): %s",
              kMostFileBoxes, file.c_str(), description.c_str());
    return false;
}

std::size_t ReportBudget::TakeUnasked(const LogManager& log)
{
    Budget& budget = Shared();
    const std::lock_guard<std::mutex> hold(budget.lock);
    FollowLog(budget, log);
    const std::size_t unasked = budget.unasked;
    // Zeroed so the same files are not announced twice.
    budget.unasked = 0;
    return unasked;
}

} // namespace Korrin
