/*
 * Collects, for the whole process, the save files that a load could not use, and turns them into
 * text for the player. Add queues an entry; TellUntold, TakeWhereKept and Forget remove entries.
 * Each entry becomes a paragraph: what the file holds (judged from its file name), what the player
 * loses, and where the old file now is. File names and reasons are escaped before they are shown.
 * A set of in-place paths, kept until Forget, stops a file that stays where it is from being
 * queued twice.
 */
#include "game/Util/DamagedSaveNotice.h"

#include "engine/File/DiskFile.h"
#include "engine/Log/EscapedText.h"
#include "game/Util/SaveFormat.h"
#include "platform/Window/MessageBox.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr const char* kTitle = "Wrenfold: saves start afresh";
constexpr std::uint32_t kBoxFlags = 0x2030; // task-modal, warning icon, OK only: a notice

struct Entry
{
    std::string path;
    DamagedSaveNotice::Fate fate;
    std::string what;
    std::string aside;
};

struct Notices
{
    std::vector<Entry> untold;
    // The files told or waiting that stay in their place.
    std::set<std::string> inPlace;
};

// A function-local static, built on first use and shared by every static member of
// DamagedSaveNotice.
Notices& Pending()
{
    static Notices notices;
    return notices;
}

// Only the last path component is shown or matched, so folder names never decide the kind and
// never reach the window.
std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

struct SaveKind
{
    const char* holds;
    // What the player goes without when the file is not read.
    const char* loss;
};

// The names are the profile's ("Save<player>_<kind>.dat").
SaveKind SaveKindOf(const std::string& name)
{
    // Two names are matched whole. All others are judged by the character after the last
    // underscore, so "Save3_2.dat" gives '2', the achievements. A name without an underscore, or
    // ending at one, gives 0 and the general default.
    if (name == "Users.dat")
    {
        return {"the list of players", "the list of players starts empty (each player's own files stay)"};
    }
    if (name == "Save0b.dat")
    {
        return {"the best times", "the best times start empty"};
    }
    const std::size_t underscore = name.rfind('_');
    const char kind =
        underscore != std::string::npos && underscore + 1 < name.size() ? name[underscore + 1] : 0;
    switch (kind)
    {
    case '1':
        return {"the settings", "the volumes, tips and display mode are back to their defaults"};
    case '2':
        return {"the achievements", "every achievement starts as not earned"};
    case '3':
        return {"the upgrades and progress boards", "nothing you bought counts as bought"};
    case '4':
        return {"the level in play", "the level you left starts afresh"};
    case '5':
        return {"the map progress", "the map starts from its beginning"};
    default:
        return {"a save", "what it held starts afresh"};
    }
}

std::string WhereKept(const Entry& entry)
{
    // The name is escaped once here and used in several of the sentences below.
    const std::string name = Korrin::EscapedText(FileName(entry.path));
    switch (entry.fate)
    {
    case DamagedSaveNotice::Fate::KeptAside:
        return "The old file is kept, not deleted, as\n    " + Korrin::EscapedText(entry.aside);
    case DamagedSaveNotice::Fate::NoFreeName:
        // The message names the range of aside names, from the plain .bad up to the last numbered
        // one, kMaxKeptAside - 1.
        return "No name is free to keep the old file aside (" + name + ".bad to " + name + ".bad." +
               std::to_string(Korrin::DiskFile::kMaxKeptAside - 1) +
               " are all taken):\n  it stays where it is, as it was, and is not written over. Move those old "
               "copies elsewhere\n  to free a name.";
    case DamagedSaveNotice::Fate::KeptAsItIs:
        return "The old file stays where it is, as it was, until that progress changes; it is then kept,\n"
               "  not deleted, as " +
               name + ".bad (or the next free name) and a new file is written.";
    case DamagedSaveNotice::Fate::Unreadable:
        return "The file stays where it is, as it was: the game does not save over it until it starts\n"
               "  again, so what you change of it in this run is not saved.";
    }
    // Reached only for a Fate value outside the four listed, which gives an empty sentence.
    return {};
}

// The reason a refused file gives is the log's (a checksum, a count); the player learns that it is damaged
// and what he goes without.
std::string Paragraph(const Entry& entry)
{
    // The kind comes from the file name alone, so the same name in another folder reads the same.
    const SaveKind kind = SaveKindOf(FileName(entry.path));
    std::string what;
    switch (entry.fate)
    {
    case DamagedSaveNotice::Fate::KeptAside:
    case DamagedSaveNotice::Fate::NoFreeName:
        // For these two fates the player sees only the loss; the reason in entry.what is left to
        // the log.
        what = "damaged, not read. You lose what it held: " + std::string(kind.loss) + ".";
        break;
    case DamagedSaveNotice::Fate::KeptAsItIs:
        what = "not taken as it stands (" + Korrin::EscapedText(entry.what) +
               "):\n  what could not be read of it starts afresh.";
        break;
    case DamagedSaveNotice::Fate::Unreadable:
        what = "could not be read (" + Korrin::EscapedText(entry.what) +
               "), so this run goes without it:\n  " + kind.loss + ".";
        break;
    }
    // For example: "- the achievements, Save1_2.dat: damaged, not read. You lose what it held:
    // every achievement starts as not earned." followed by the sentence from WhereKept on its own
    // line.
    return "- " + std::string(kind.holds) + ", " + Korrin::EscapedText(FileName(entry.path)) + ": " + what +
           "\n  " + WhereKept(entry);
}

} // namespace

void DamagedSaveNotice::Add(const std::string& path, Fate fate, const std::string& what,
                            const std::string& aside)
{
    Notices& state = Pending();
    // A file renamed aside is gone from its place: a later refusal is of another file. One left in place
    // is read again at each load and is the same file.
    if (fate != Fate::KeptAside && !state.inPlace.insert(path).second)
    {
        // A path already in the set is refused here, and the set is not emptied by telling. As a
        // result, a file left in place is queued once per run until Forget, while KeptAside
        // entries are always queued.
        return;
    }
    state.untold.push_back(Entry{path, fate, what, aside});
}

void DamagedSaveNotice::TellUntold()
{
    Notices& state = Pending();
    if (state.untold.empty())
    {
        return;
    }
    std::string text = "Some of your saved files could not be used as they were:\n";
    for (const Entry& entry : state.untold)
    {
        text += "\n" + Paragraph(entry) + "\n";
    }
    text += "\nThe game goes on without them; nothing has been deleted.";
    // The queue is emptied before the window opens, so a later call does not tell the same files
    // again.
    state.untold.clear();
    // The text is passed as a "%s" argument, so any percent signs in file names are printed and
    // not read as format codes.
    SaveFormat::Log("Told the player: %s", text.c_str());
    Platform::MessageBox::Show(text, kTitle, kBoxFlags);
}

std::string DamagedSaveNotice::TakeWhereKept(const std::string& path)
{
    Notices& state = Pending();
    // Only the first entry for the path is taken.
    const auto found = std::find_if(state.untold.begin(), state.untold.end(),
                                    [&path](const Entry& entry) { return entry.path == path; });
    if (found == state.untold.end())
    {
        return {};
    }
    const std::string where = WhereKept(*found);
    // Erasing the entry keeps TellUntold from repeating it, and the path stays in inPlace, so a
    // later Add of the same in-place file is still refused.
    state.untold.erase(found);
    return where;
}

std::string DamagedSaveNotice::WhatItHolds(const std::string& path)
{
    // The kind's text is copied into the returned string.
    return SaveKindOf(FileName(path)).holds;
}

void DamagedSaveNotice::Forget()
{
    Pending().untold.clear();
    // Emptying inPlace too means the files of a new profile, even at the same paths, can be told
    // again.
    Pending().inPlace.clear();
}
