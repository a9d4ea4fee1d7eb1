#pragma once

#include "engine/File/CaseBlindPaths.h"
#include "engine/File/FileSystem.h"

#include <cstdint>
#include <map>
#include <string>

namespace Korrin
{
class FileData;

// Files on the local disk. Relative paths are taken from the base folder given at construction (the
// process's working folder is never changed); "\" in a path is a separator; a path that does not exist
// as written is looked up ignoring letter case.
class FileSysLocal : public FileSystem
{
public:
    // The most bytes a data file may have: the largest file of the game's data has some 0.6 MB. A larger
    // one is damaged and refused by its size alone, before any of it is read: a sparse file of gigabytes
    // costs nothing on the disk and would take as much memory.
    static constexpr std::uint32_t kMostDataFileBytes = 32u * 1024u * 1024u;

    enum class ReadResult
    {
        Read,
        // No such file (or not a file that can be read: a folder, a pipe).
        Missing,
        // The file is there and larger than the limit: reported as damaged, as its kind's reports go.
        TooLarge,
        // A data file named it outside the data folder (an absolute path, or one that climbs out with
        // ".."): refused unread, and reported as the fault of the file that named it.
        Refused,
    };

    explicit FileSysLocal(std::string baseFolder);

    const std::string& GetName() const override;
    // Only reading modes ("rb", "r") are accepted: a reader must never truncate a data file.
    bool ReadFile(const std::string& path, FileData& data, const char* mode) override;
    // The same for a file of at most mostBytes bytes.
    ReadResult Read(const std::string& path, FileData& data, const char* mode, std::uint32_t mostBytes);
    void DirGetFiles(const std::string& folder) override;
    std::string FindFile(const std::string& name) override;

private:
    // The path as the disk knows it: separators turned to "/", anchored at the base folder, letter case
    // matched when the path does not exist as written. Empty when nothing matches.
    std::string LocatePath(const std::string& path);
    std::string Anchored(const std::string& path) const;

    std::string mBaseFolder;
    // Lower-cased file name -> the folder it was indexed in.
    std::map<std::string, std::string> mFileIndex;
    CaseBlindPaths mCaseBlindPaths;
};

} // namespace Korrin
