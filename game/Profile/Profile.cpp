#include "game/Profile/Profile.h"

#include "engine/File/DiskFile.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Profile/AppDataFolder.h"
#include "game/Util/DamagedSaveNotice.h"
#include "game/Util/SaveFormat.h"
#include "platform/System/Folders.h"
#include "platform/System/SingleInstance.h"

// Files kept as they are belong to one run of the profile.
Profile::Profile()
{
    SaveFormat::Forget();
    SaveFormat::SetFolderRemadeHandler([this] { WriteEveryFile(); });
}

Profile::~Profile()
{
    SaveFormat::SetFolderRemadeHandler(nullptr);
    SaveFormat::Forget();
}

// The save folder was made again: the lock is taken anew and every file of the player written, the
// settings too (which are otherwise written only when they change).
void Profile::WriteEveryFile()
{
    if (!Platform::SingleInstance::RenewHeldLock())
    {
        SaveFormat::Log("The lock file of the save folder '%s' could not be made again",
                        GetSaveFolder().c_str());
    }
    SaveUserList();
    SaveSettings();
    SaveAll();
}

void Profile::RecordWin(std::int32_t levelIndex)
{
    levelInPlay = levelIndex;
    mWonLevelSave = GetSaveFileName(kLevelInPlay, currentPlayer);
}

void Profile::OpenPlayerFiles(std::uint32_t player)
{
    currentPlayer = player;
    mLoaded = true;
}

void Profile::RemoveLeftoverTemporaries()
{
    const std::string folder = GetSaveFolder();
    if (folder.empty())
    {
        return;
    }
    for (const std::string& path : Korrin::DiskFile::RemoveTemporaries(folder))
    {
        SaveFormat::Log("Removed '%s', left by a save that did not finish", path.c_str());
    }
}

// Without an application-data folder there is no save folder, rather than one in the file system's root.
std::string Profile::GetSaveFolder()
{
    const std::string& chosen = Platform::Folders::ChosenSaveFolder();
    if (!chosen.empty())
    {
        return chosen;
    }
    std::string appData;
    GetAppDataFolder(appData);
    return appData.empty() ? std::string() : appData + "/wrenfold";
}

std::string Profile::GetSaveFileName(std::uint32_t kind, std::uint32_t player) const
{
    const std::string folder = GetSaveFolder();
    if (!mLoaded || folder.empty())
    {
        return {};
    }
    return folder + "/Save" + std::to_string(player) + "_" + std::to_string(kind) + ".dat";
}

// Without a save folder there are no file names, rather than names in the file system's root.
std::string Profile::GetUserListFileName() const
{
    const std::string folder = GetSaveFolder();
    return folder.empty() ? std::string() : folder + "/Users.dat";
}

std::string Profile::GetBestTimesFileName() const
{
    const std::string folder = GetSaveFolder();
    return folder.empty() ? std::string() : folder + "/Save0b.dat";
}

// ---- All of a player's files ----

// The won level's save goes only once the win is on disk (the progress, the cup, the best time): a kill or
// a failed write on the way leaves the level to be continued, never neither.
bool Profile::SaveAll()
{
    const std::uint64_t failedBefore = SaveFormat::FailedWrites();
    const std::string levelSave = GetSaveFileName(kLevelInPlay, currentPlayer);
    if (SaveGame() || mWonLevelSave != levelSave)
    {
        mWonLevelSave.clear(); // a level in play, or another player: the file is not the won level's
    }
    if (const AchievementSystem* achievements = AchievementSystem::Peek())
    {
        if (const std::string path = GetSaveFileName(kAchievements, currentPlayer); !path.empty())
        {
            achievements->Save(path);
        }
    }
    SaveUpgrades();
    SaveUserList();
    SaveBestTimes();
    SaveMap();
    const bool saved = SaveFormat::FailedWrites() == failedBefore;
    if (saved && !mWonLevelSave.empty())
    {
        mWonLevelSave.clear();
        DeleteSavedGame();
    }
    return saved;
}

bool Profile::LoadAll()
{
    if (mLoaded)
    {
        SaveUserList();
        SelectCurrentPlayer();
    }
    LoadSettings(true);
    LoadAchievements();
    LoadUpgrades();
    LoadBestTimes();
    LoadMap();
    if (AchievementSystem* achievements = AchievementSystem::Peek())
    {
        achievements->mCompletedCount = 0;
    }
    // Every file of the start (or of the player now chosen) has been read: the player learns here why
    // some of his progress is gone.
    DamagedSaveNotice::TellUntold();
    return true;
}
