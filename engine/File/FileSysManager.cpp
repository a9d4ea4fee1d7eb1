#include "engine/File/FileSysManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "platform/System/Folders.h"

#include <algorithm>
#include <sys/stat.h>

namespace Korrin
{

namespace
{

constexpr const char* kFileSysManagerSource = "Source\\File\\FileSysManager";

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
