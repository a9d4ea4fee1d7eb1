#pragma once

#include "engine/File/FileSysLocal.h"
#include "engine/Util/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korrin
{

class FileData;

// Finds data files: each search folder in the order added, then the plain path, all taken from the
// start folder (the folder holding "media" and "config.cfg"). Names are used as the callers give them,
// save that a name a data file gives (read inside another file's ReportFileScope) stays within the data
// folder: an absolute one, or one that climbs out with "..", is refused (ReadResult::Refused).
class FileSysManager : public Singleton<FileSysManager>
{
public:
    // The start folder is the game's data folder unless given.
    FileSysManager();
    explicit FileSysManager(const std::string& startFolder);

    static FileSysManager* GetInstance();

    // Appends a search folder unless exactly that string is already listed ("Media" and "media" differ).
    void AddDirectory(const std::string& folder);
    // Reads the first match whole into data; false when no search folder nor the plain path has it, or the
    // first match is larger than a data file may be (reported).
    bool FindFileData(const std::string& path, FileData& data, const char* mode = "rb");
    // The same for a kind of file with a lower limit of its size, saying why nothing was read.
    FileSysLocal::ReadResult ReadDataFile(const std::string& path, FileData& data, std::uint32_t mostBytes);

    const std::vector<std::string>& GetSearchFolders() const { return mSearchFolders; }
    const std::string& GetStartFolder() const { return mStartFolder; }

private:
    FileSysLocal::ReadResult Find(const std::string& path, FileData& data, const char* mode,
                                  std::uint32_t mostBytes);
    void CheckStartFolder() const;
    // Refuses a path leaving the data folder when a data file named it, reported as that file's fault.
    static bool RefusedAsNamed(const std::string& path);

    std::vector<std::string> mSearchFolders;
    std::string mStartFolder;
    FileSysLocal mLocal;
};

} // namespace Korrin
