#pragma once

#include <string>

// The saves that a load refused, did not take as they stand or could not read, told to the player: at the
// start (and after a change of player) one window names each file not told yet, says what the player
// loses with it and where the old file is. A file is told once in a run, however often it is read.
class DamagedSaveNotice
{
public:
    enum class Fate
    {
        // Renamed aside under the name given.
        KeptAside,
        // Every name to keep it aside was taken: it stays in place and is not written over.
        NoFreeName,
        // Readable but not taken as it stands: it stays in place until that data changes, then is kept
        // aside.
        KeptAsItIs,
        // There but not readable now: it stays in place, never written over in this run.
        Unreadable,
    };

    // A file refused or not taken; what says why, as the log does. A file left in place that is told or
    // waiting already is not added again.
    static void Add(const std::string& path, Fate fate, const std::string& what,
                    const std::string& aside = {});

    // Shows one window for every file not told yet; nothing when there is none.
    static void TellUntold();

    // For a window of its own (the level in play): what became of the old file, in a sentence, and the
    // file counts as told. Empty when nothing was noted for it.
    static std::string TakeWhereKept(const std::string& path);

    // What a save file holds, as the player knows it ("the achievements"), from its name.
    static std::string WhatItHolds(const std::string& path);

    // Forgets every file, told or not (a new profile).
    static void Forget();
};
