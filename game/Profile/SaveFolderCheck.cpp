#include "game/Profile/SaveFolderCheck.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace
{

// The player list, the best times and every player's saves; the lock is judged when it is taken.
bool IsSaveName(const std::string& name)
{
    return name == "Users.dat" || (name.starts_with("Save") && name.ends_with(".dat"));
}

const char* EntryKindOf(mode_t mode)
{
    if (S_ISDIR(mode))
    {
        return "a folder";
    }
    if (S_ISFIFO(mode))
    {
        return "a named pipe";
    }
    if (S_ISSOCK(mode))
    {
        return "a socket";
    }
    return "a device";
}

} // namespace

std::string SaveFolderCheck::Fault(const std::string& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (!IsSaveName(name))
        {
            continue;
        }
        // Through a link, as the game reads it; a link that leads nowhere is a file not yet written.
        struct stat status
        {
        };
        if (::stat(entry->path().c_str(), &status) != 0)
        {
            if (errno == ENOENT)
            {
                continue;
            }
            return "its save '" + name + "' cannot be reached (" + std::strerror(errno) + ")";
        }
        if (!S_ISREG(status.st_mode))
        {
            return "its save '" + name + "' is " + EntryKindOf(status.st_mode) + ", not a file";
        }
    }
    if (error)
    {
        return "it cannot be listed (" + error.message() + ")";
    }
    return {};
}
