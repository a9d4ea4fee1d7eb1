/*
 * Keeps the program's folder choices in one lazily made record and resolves them. The working
 * folder is captured on the first call to any accessor, and relative names given later are joined
 * to it, so changing the working folder afterwards does not move them. The data and save folders
 * are stored as normalized absolute paths, or empty to mean unset. The other functions find the
 * user's application-data folder and make folders, the stricter one proving with a real file that
 * writes succeed.
 */
#include "platform/System/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Platform
{

namespace
{

struct FolderSettings
{
    std::string start;
    std::string data;
    std::string save;
};

FolderSettings& Settings()
{
    // Made once, on first use; if the working folder cannot be read, the error is dropped and the
    // start folder stays empty.
    static FolderSettings settings = []
    {
        FolderSettings made;
        std::error_code error;
        made.start = std::filesystem::current_path(error).string();
        return made;
    }();
    return settings;
}

// Joins a relative name to the start folder and normalizes it: with start "/home/u/game",
// "saves/../data" gives "/home/u/game/data".
std::string Absolute(const std::string& folder)
{
    const std::filesystem::path path(folder);
    if (path.is_absolute())
    {
        return path.lexically_normal().string();
    }
    return (std::filesystem::path(Folders::StartFolder()) / path).lexically_normal().string();
}

} // namespace

const std::string& Folders::StartFolder()
{
    return Settings().start;
}

const std::string& Folders::DataFolder()
{
    const FolderSettings& settings = Settings();
    // An unset (empty) data folder falls back to the start folder.
    return settings.data.empty() ? settings.start : settings.data;
}

void Folders::SetDataFolder(const std::string& folder)
{
    Settings().data = folder.empty() ? std::string() : Absolute(folder);
}

std::string Folders::AppDataFolder()
{
    // Only an absolute XDG_DATA_HOME counts; a relative one falls through to HOME.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/')
    {
        std::string folder = dataHome;
        // Trailing slashes are trimmed but a lone "/" is kept: "/x/data//" gives "/x/data".
        while (folder.size() > 1 && folder.back() == '/')
        {
            folder.pop_back();
        }
        return folder;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    {
        return (std::filesystem::path(home) / ".local/share").lexically_normal().string();
    }
    return {};
}

const std::string& Folders::ChosenSaveFolder()
{
    return Settings().save;
}

void Folders::SetSaveFolder(const std::string& folder)
{
    Settings().save = folder.empty() ? std::string() : Absolute(folder);
}

bool Folders::MakeFolders(const std::string& folder)
{
    std::error_code error;
    // The creation error is ignored: only whether a folder stands there afterwards decides the
    // result.
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

bool Folders::MakeWritableFolder(const std::string& folder, std::string& reason)
{
    if (folder.empty())
    {
        reason = "no folder is known (neither XDG_DATA_HOME nor HOME is set)";
        return false;
    }
    // Every look at the folder with an error code: a link loop or a folder that cannot be searched is a
    // reason to give, not an exception.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::error_code kindError;
    if (!std::filesystem::is_directory(folder, kindError))
    {
        // The creation error names the cause best; if there was none, the type check's error is
        // used, and if both are clear the path exists but is not a folder.
        const std::error_code& cause = error ? error : kindError;
        reason = "it cannot be made (" + (cause ? cause.message() : std::string("not a folder")) + ")";
        return false;
    }
    // A folder can exist and still refuse files (a system folder, no write permission, a read-only
    // mount): only a written file proves that saves can go there.
    const std::string probe = folder + "/.wrenfold-write-test-" + std::to_string(getpid());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        reason = std::string("no file can be written in it (") + std::strerror(errno) + ")";
        return false;
    }
    const bool written = write(fd, "w", 1) == 1;
    // errno is saved before close and unlink, which may overwrite it.
    const int writeError = errno;
    close(fd);
    unlink(probe.c_str());
    if (!written)
    {
        reason = std::string("no file can be written in it (") + std::strerror(writeError) + ")";
        return false;
    }
    return true;
}

} // namespace Platform
