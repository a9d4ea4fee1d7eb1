/*
 * Counts the entries of one data list as they are read and admits only the first `most`. For
 * example, with most 3, calls one to three return true, the fourth writes the single log line and
 * returns false, and later calls return false silently.
 */
#include "game/Util/ListBound.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportFileScope.h"

#include <utility>

ListBound::ListBound(std::string list, const char* entries, std::size_t most)
    : mList(std::move(list)), mEntries(entries), mMost(most)
{
}

bool ListBound::Admit()
{
    ++mSeen;
    if (mSeen <= mMost)
    {
        return true;
    }
    if (mSeen == mMost + 1)
    {
        // With no log manager yet, the line is not written, and it is never tried again.
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            const std::string file(Korrin::ReportFileScope::CurrentFile());
            log->Write("%s: %s holds more than %zu %s: the rest are left out",
                       file.empty() ? "a data script" : file.c_str(), mList.c_str(), mMost, mEntries);
        }
    }
    return false;
}
