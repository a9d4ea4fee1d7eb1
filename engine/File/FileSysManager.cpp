#include "engine/File/FileSysManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "platform/System/Folders.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <sys/stat.h>

namespace Korrin
{

namespace
{

constexpr const char* kFileSysManagerSource = "Source\\File\\FileSysManager";

// Whether the path is absolute or climbs out of the folder it is taken from ("a/../../b"), "\\" being a
// separator as well.
bool LeavesItsFolder(const std::string& path)
{
    if (!path.empty() && (path.front() == '/' || path.front() == '\\'))
    {
        return true;
    }
    int depth = 0;
    std::size_t start = 0;
    while (start <= path.size())
    {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        const std::string_view part(path.data() + start, end - start);
        if (part == "..")
        {
            if (--depth < 0)
            {
                return true;
            }
        }
        else if (!part.empty() && part != ".")
        {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

FileSysManager::FileSysManager() : FileSysManager(Platform::Folders::DataFolder()) {}

FileSysManager::FileSysManager(const std::string& startFolder)
    : mStartFolder(startFolder), mLocal(startFolder)
{
}

FileSysManager* FileSysManager::GetInstance()
{
    return CheckedInstance("FileSysManager::mSingleton==NULL", kEngineModule, kFileSysManagerSource, 24);
}

void FileSysManager::AddDirectory(const std::string& folder)
{
    if (std::find(mSearchFolders.begin(), mSearchFolders.end(), folder) == mSearchFolders.end())
    {
        mSearchFolders.push_back(folder);
    }
}

bool FileSysManager::FindFileData(const std::string& path, FileData& data, const char* mode)
{
    return Find(path, data, mode, FileSysLocal::kMostDataFileBytes) == FileSysLocal::ReadResult::Read;
}

FileSysLocal::ReadResult FileSysManager::ReadDataFile(const std::string& path, FileData& data,
                                                      std::uint32_t mostBytes)
{
    return Find(path, data, "rb", std::min(mostBytes, FileSysLocal::kMostDataFileBytes));
}

FileSysLocal::ReadResult FileSysManager::Find(const std::string& path, FileData& data, const char* mode,
                                              std::uint32_t mostBytes)
{
    CheckStartFolder();
    if (LeavesItsFolder(path) && RefusedAsNamed(path))
    {
        return FileSysLocal::ReadResult::Refused;
    }
    for (const std::string& folder : mSearchFolders)
    {
        // A file found too large is the file meant: the search ends there.
        const FileSysLocal::ReadResult result = mLocal.Read(folder + "/" + path, data, mode, mostBytes);
        if (result != FileSysLocal::ReadResult::Missing)
        {
            return result;
        }
    }
    return mLocal.Read(path, data, mode, mostBytes);
}

std::string FileSysManager::GiverOf(const std::string& path)
{
    const std::string namer = ReportFileScope::NamerOf(path);
    const std::lock_guard<std::mutex> hold(mGivenOutsideLock);
    if (!namer.empty())
    {
        mGivenOutside.emplace(path, namer);
        return namer;
    }
    const auto given = mGivenOutside.find(path);
    return given != mGivenOutside.end() ? given->second : std::string();
}

bool FileSysManager::RefusedAsNamed(const std::string& path)
{
    // A name the game's own code gives may be any path; a data file names files of the data alone. A name
    // that data gave is data's wherever it is read again: outside the giver's scope, on another thread.
    const std::string namer = GiverOf(path);
    if (namer.empty())
    {
        return false;
    }
    {
        const ReportFileScope blamed(namer, ReportFileScope::Reports::AskOnceWherever);
        ReportFileScope::LogAgainst(namer,
                                    "FileSysManager: %s names %s, outside the data folder's search "
                                    "folders: not read",
                                    namer.c_str(), path.c_str());
        ReportAndBreak(namer + " names a file outside the data folder: " + path + " (it is not read)",
                       kEngineModule, kFileSysManagerSource, 70);
    }
    // What its readers say of a file they did not get is said already.
    ReportFileScope::MarkAsked(path);
    return true;
}

void FileSysManager::CheckStartFolder() const
{
    struct stat status = {};
    if (::stat(mStartFolder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    {
        return;
    }
    if (LogManager* log = LogManager::Peek())
    {
        log->Write("FileSysManager::FindFileData %s", mStartFolder.c_str());
    }
    ReportAndBreak("Cannot open requested directory (FileSysManager::FindFileData) = " + mStartFolder,
                   kEngineModule, kFileSysManagerSource, 92);
}

} // namespace Korrin
