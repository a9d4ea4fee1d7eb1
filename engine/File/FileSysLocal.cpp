/*
 * Reads whole files from the local disk into a FileData and keeps an index of file names found in
 * listed folders. A path is first turned to forward slashes and anchored at the base folder, then
 * checked with stat. When that fails, the case-blind lookup tries to match it, and Read opens only
 * what LocatePath returns. DirGetFiles fills the name index that FindFile consults, so a name is
 * found only after its folder has been listed.
 */
#include "engine/File/FileSysLocal.h"

#include "engine/File/FileData.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Util/ValueText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace Korrin
{

namespace
{

constexpr const char* kFileSysLocalSource = "Source\\File\\FileSysLocal";

bool IsReadingMode(const char* mode)
{
    // A mode counts as reading only when it starts with 'r' and holds no '+': "rb" passes, but
    // "r+b", "wb" and a null mode do not.
    return mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
}

std::string WithSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A file opened for reading, closed on every way out.
class OpenFile
{
public:
    OpenFile(const std::string& path, const char* mode) : mFile(std::fopen(path.c_str(), mode)) {}
    ~OpenFile()
    {
        if (mFile != nullptr)
        {
            std::fclose(mFile);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::FILE* Get() const { return mFile; }

private:
    std::FILE* mFile;
};

} // namespace

FileSysLocal::FileSysLocal(std::string baseFolder) : mBaseFolder(std::move(baseFolder)) {}

const std::string& FileSysLocal::GetName() const
{
    static const std::string name = "FileSysLocal";
    return name;
}

std::string FileSysLocal::Anchored(const std::string& path) const
{
    // A path starting with "/" is kept as is; any other is joined to the base folder, so base
    // "data" and "Media/a.lua" give "data/Media/a.lua".
    if (!path.empty() && path.front() == '/')
    {
        return path;
    }
    return mBaseFolder + "/" + path;
}

std::string FileSysLocal::LocatePath(const std::string& path)
{
    const std::string separated = WithSlashes(path);
    const std::string anchored = Anchored(separated);
    struct stat status = {};
    if (::stat(anchored.c_str(), &status) == 0)
    {
        return anchored;
    }
    const bool absolute = !separated.empty() && separated.front() == '/';
    // The case-blind lookup starts at the root for an absolute path and at the base folder
    // otherwise; a failed lookup becomes the empty string that callers treat as not found.
    return mCaseBlindPaths.Resolve(absolute ? "/" : mBaseFolder, separated).value_or(std::string());
}

bool FileSysLocal::ReadFile(const std::string& path, FileData& data, const char* mode)
{
    return Read(path, data, mode, kMostDataFileBytes) == ReadResult::Read;
}

FileSysLocal::ReadResult FileSysLocal::Read(const std::string& path, FileData& data, const char* mode,
                                            std::uint32_t mostBytes)
{
    const ReportFileScope reportsOfTheFile(path);
    // A writing or updating mode is refused before anything is opened, and the caller sees it as a
    // missing file.
    if (!IsReadingMode(mode))
    {
        if (LogManager* log = LogManager::Peek())
        {
            log->Write("FileSysLocal::ReadFile: %s refused, the mode '%s' is not for reading", path.c_str(),
                       mode != nullptr ? mode : "");
        }
        return ReadResult::Missing;
    }
    const std::string located = LocatePath(path);
    if (located.empty())
    {
        return ReadResult::Missing;
    }
    OpenFile file(located, mode);
    struct stat status = {};
    // The size comes from the stream already opened, so it describes the very file being read; a
    // folder or any other non-regular file counts as missing.
    if (file.Get() == nullptr || ::fstat(fileno(file.Get()), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return ReadResult::Missing;
    }
    // The limit is checked before any memory is taken: with mostBytes 1048576, a 2000000-byte file
    // is logged, reported and returned as TooLarge unread.
    if (static_cast<unsigned long long>(status.st_size) > mostBytes)
    {
        const std::string sizes = std::to_string(status.st_size) + " bytes, more than the " +
                                  std::to_string(mostBytes) + " a data file of its kind may have";
        if (LogManager* log = LogManager::Peek())
        {
            log->Write("FileSysLocal::ReadFile: %s is not read: %s", path.c_str(), sizes.c_str());
        }
        ReportAndBreak("File too large: " + path + ": " + sizes, kEngineModule, kFileSysLocalSource, 38);
        return ReadResult::TooLarge;
    }
    const auto size = static_cast<std::uint32_t>(status.st_size);
    if (size == 0)
    {
        ReportAndBreak("Problem getting file size: " + path, kEngineModule, kFileSysLocalSource, 32);
    }
    std::uint8_t* bytes = data.Allocate(size);
    // A failed allocation is logged and reported as Missing, with nothing read.
    if (bytes == nullptr)
    {
        if (LogManager* log = LogManager::Peek())
        {
            log->Write("FileSysLocal::ReadFile: no memory for %s", path.c_str());
        }
        return ReadResult::Missing;
    }
    if (size > 0 && std::fread(bytes, 1, size, file.Get()) != size)
    {
        // A file that shrank or failed while being read is not handed on as if it were whole.
        if (LogManager* log = LogManager::Peek())
        {
            log->Write("FileSysLocal::ReadFile: %s could not be read whole", path.c_str());
        }
        data.Free();
        return ReadResult::Missing;
    }
    return ReadResult::Read;
}

void FileSysLocal::DirGetFiles(const std::string& folder)
{
    const std::string anchored = Anchored(WithSlashes(folder));
    std::error_code error;
    std::filesystem::directory_iterator entry(anchored, error);
    if (error)
    {
        ReportAndBreak("Cannot open requested directory: " + folder + " (FileSysLocal::DirGetFiles)",
                       kEngineModule, kFileSysLocalSource, 147);
        return;
    }
    for (const std::filesystem::directory_iterator end; !error && entry != end; entry.increment(error))
    {
        // Folders are not indexed.
        if (entry->is_directory(error))
        {
            continue;
        }
        // Keys are lower-cased names, and the value is the folder as the caller wrote it, not
        // anchored. emplace keeps the first folder listed for a name, so a later folder holding
        // the same name does not replace it.
        mFileIndex.emplace(ToLower(entry->path().filename().string()), folder);
    }
}

std::string FileSysLocal::FindFile(const std::string& name)
{
    const auto found = mFileIndex.find(ToLower(name));
    if (found == mFileIndex.end())
    {
        if (LogManager* log = LogManager::Peek())
        {
            log->Write("File not found: %s", name.c_str());
        }
        return {};
    }
    // The result joins the indexed folder with the name in the caller's own letter case, so folder
    // "Media" and "A.LUA" give "Media/A.LUA". An unknown name is logged and gives an empty string.
    return found->second + "/" + name;
}

} // namespace Korrin
