#include "engine/File/DiskFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Korrin
{

namespace
{

bool WriteFully(int descriptor, const std::vector<std::uint8_t>& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR)
        {
            continue;
        }
        if (result <= 0)
        {
            if (result == 0)
            {
                errno = ENOSPC; // nothing written and no error: no room
            }
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// After a rename the new name lives in the folder's own data: without this a power loss can bring back
// the old name (or none).
void SyncFolderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Renames without replacing an existing file; false (errno EEXIST) when target exists.
bool RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
    {
        return false;
    }
    // A file system without the flag: only one game runs per save folder, so a check first is enough.
    struct stat status
    {
    };
    if (::lstat(to.c_str(), &status) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

DiskFile::ReadResult DiskFile::ReadAll(const std::string& path, std::size_t maxBytes,
                                       std::vector<std::uint8_t>& out)
{
    out.clear();
    // Without blocking: a named pipe or a device put in a save's place must not hold the game for ever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat status
    {
    };
    ReadResult result = ReadResult::Ok;
    if (::fstat(descriptor, &status) != 0)
    {
        result = ReadResult::Failed;
    }
    else if (!S_ISREG(status.st_mode))
    {
        result = ReadResult::Failed;
        errno = EINVAL;
    }
    else if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
    {
        result = ReadResult::TooLarge;
    }
    std::uint8_t buffer[4096];
    while (result == ReadResult::Ok)
    {
        const ssize_t count = ::read(descriptor, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count <= 0)
        {
            result = count == 0 ? ReadResult::Ok : ReadResult::Failed;
            break;
        }
        if (out.size() + static_cast<std::size_t>(count) > maxBytes)
        {
            result = ReadResult::TooLarge;
            break;
        }
        out.insert(out.end(), buffer, buffer + count);
    }
    const int error = errno;
    ::close(descriptor);
    if (result != ReadResult::Ok)
    {
        out.clear();
    }
    errno = error;
    return result;
}

std::string DiskFile::TemporaryName(const std::string& path)
{
    return path + "." + std::to_string(::getpid()) + kTemporarySuffix;
}

bool DiskFile::WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = TemporaryName(path);
    // A fresh file of our own: whatever held the name (a link to elsewhere, a pipe) goes first, and a link
    // that comes back in between makes the open fail rather than lead the bytes out of the folder.
    ::unlink(temporary.c_str());
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        return false;
    }
    bool ok = WriteFully(descriptor, bytes) && ::fsync(descriptor) == 0;
    int error = ok ? 0 : errno;
    if (::close(descriptor) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
    {
        SyncFolderOf(path);
        return true;
    }
    if (ok)
    {
        error = errno;
    }
    std::remove(temporary.c_str());
    errno = error; // why it failed, for the caller to say
    return false;
}

bool DiskFile::Exists(const std::string& path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0;
}

bool DiskFile::Remove(const std::string& path)
{
    return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

std::string DiskFile::KeptAsideName(const std::string& path, int copy)
{
    return copy == 0 ? path + ".bad" : path + ".bad." + std::to_string(copy);
}

std::optional<std::string> DiskFile::KeepAside(const std::string& path)
{
    for (int copy = 0; copy < kMaxKeptAside; ++copy)
    {
        const std::string aside = KeptAsideName(path, copy);
        if (RenameNoReplace(path, aside))
        {
            SyncFolderOf(path);
            return aside;
        }
        if (errno != EEXIST)
        {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::vector<std::string> DiskFile::RemoveTemporaries(const std::string& folder)
{
    std::vector<std::string> removed;
    std::error_code error;
    const std::string suffix = kTemporarySuffix;
    // Links and pipes too: a link left under a temporary's name would lead the next save out of the folder.
    // The link itself goes, never what it names.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        const bool temporary = name.size() > suffix.size() && name.ends_with(suffix);
        struct stat status
        {
        };
        if (temporary && ::lstat(entry->path().c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
            ::unlink(entry->path().c_str()) == 0)
        {
            removed.push_back(entry->path().string());
        }
    }
    return removed;
}

} // namespace Korrin
