#pragma once

#include "engine/File/FileSysLocal.h"
#include "engine/Util/Singleton.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Korrin
{

class FileData;

// Finds data files: each search folder in the order added, then the plain path, all taken from the
// start folder (the folder holding "media" and "config.cfg"). Names are used as the callers give them,
// save that a name a data file gives (read inside another file's ReportFileScope) stays within the data
// folder: an absolute one, or one that climbs out with "..", is refused (ReadResult::Refused). A name so
// refused stays refused for the manager's life, whatever thread or road reads it later (a sound read again
// on the sound thread), and is blamed on the file that gave it; a road that reads it later inside another
// file's scope names the file that gave it by entering that file's scope (a figure's offsets read again from
// the skeleton its list named).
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
    // Refuses a path leaving the data folder when a data file named it, now or earlier, reported as the
    // fault of the file that gave it.
    bool RefusedAsNamed(const std::string& path);
    // The data file that gave the name: the one naming it now, else the first that gave it; empty when no
    // data file did.
    std::string GiverOf(const std::string& path);

    std::vector<std::string> mSearchFolders;
    // The names outside the data folder that data files gave, each with the file that gave it first.
    std::map<std::string, std::string> mGivenOutside;
    std::mutex mGivenOutsideLock;
    std::string mStartFolder;
    FileSysLocal mLocal;
};

} // namespace Korrin
