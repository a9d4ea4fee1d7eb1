#pragma once

#include <cstddef>
#include <string>

// The most entries a list of a data file may give, counted as the list is read: a list far longer than
// the game's own data would cost time at every frame or every load. Past the bound one log line names the
// file and the list, and the rest of the list is left out.
class ListBound
{
public:
    // What the entries are, for the log ("leaves", "buttons").
    ListBound(std::string list, const char* entries, std::size_t most);

    // True for the first `most` entries; false for each one after, the first of them logged.
    bool Admit();

    std::size_t GetMost() const { return mMost; }

private:
    std::string mList;
    const char* mEntries;
    std::size_t mMost;
    std::size_t mSeen = 0;
};
