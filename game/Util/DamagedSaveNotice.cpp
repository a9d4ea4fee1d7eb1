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
constexpr std::uint32_t kBoxFlags = 0x2030; // task-modal, warning icon, as the level's restart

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

Notices& Pending()
{
    static Notices notices;
    return notices;
}

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// What the file holds, as the player knows it; the names are the profile's ("Save<player>_<kind>.dat").
std::string WhatItHolds(const std::string& name)
{
    if (name == "Users.dat")
    {
        return "the list of players";
    }
    if (name == "Save0b.dat")
    {
        return "the best times";
    }
    const std::size_t underscore = name.rfind('_');
    const char kind =
        underscore != std::string::npos && underscore + 1 < name.size() ? name[underscore + 1] : 0;
    switch (kind)
    {
    case '1':
        return "the settings";
    case '2':
        return "the achievements";
    case '3':
        return "the upgrades and progress boards";
    case '4':
        return "the level in play";
    case '5':
        return "the map progress";
    default:
        return "a save";
    }
}

std::string WhereKept(const Entry& entry)
{
    const std::string name = Korrin::EscapedText(FileName(entry.path));
    switch (entry.fate)
    {
    case DamagedSaveNotice::Fate::KeptAside:
        return "The old file is kept, not deleted, as\n    " + Korrin::EscapedText(entry.aside);
    case DamagedSaveNotice::Fate::NoFreeName:
        return "No name is free to keep the old file aside (" + name + ".bad to " + name + ".bad." +
               std::to_string(Korrin::DiskFile::kMaxKeptAside - 1) +
               " are all taken):\n  it stays where it is, as it was, and is not written over. Move those old "
               "copies elsewhere\n  to free a name.";
    case DamagedSaveNotice::Fate::KeptAsItIs:
        return "The file stays where it is, as it was: nothing is written over it.";
    }
    return {};
}

// The reason a refused file gives is the log's (a checksum, a count); the player learns that it is damaged.
std::string Paragraph(const Entry& entry)
{
    const std::string what = entry.fate == DamagedSaveNotice::Fate::KeptAsItIs
                                 ? "not taken as it stands (" + Korrin::EscapedText(entry.what) +
                                       "):\n  what could not be read of it starts afresh."
                                 : "damaged, not read; what it held starts afresh.";
    return "- " + WhatItHolds(FileName(entry.path)) + ", " + Korrin::EscapedText(FileName(entry.path)) +
           ": " + what + "\n  " + WhereKept(entry);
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
    state.untold.clear();
    SaveFormat::Log("Told the player: %s", text.c_str());
    Platform::MessageBox::Show(text, kTitle, kBoxFlags);
}

std::string DamagedSaveNotice::TakeWhereKept(const std::string& path)
{
    Notices& state = Pending();
    const auto found = std::find_if(state.untold.begin(), state.untold.end(),
                                    [&path](const Entry& entry) { return entry.path == path; });
    if (found == state.untold.end())
    {
        return {};
    }
    const std::string where = WhereKept(*found);
    state.untold.erase(found);
    return where;
}

void DamagedSaveNotice::Forget()
{
    Pending().untold.clear();
    Pending().inPlace.clear();
}
