// The level in play: saved on leaving it, continued from the map.
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/DiskFile.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/NewCharacterGui.h"
#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/Game/Game.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Profile/Profile.h"
#include "game/Profile/ProfileFiles.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/Blank.h"
#include "game/Util/DamagedSaveNotice.h"
#include "game/Util/Levels.h"
#include "game/Util/SaveFormat.h"
#include "platform/Window/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace
{

constexpr std::uint8_t kGoalsWindow = 1;
constexpr const char* kLevelRestartedTitle = "Wrenfold: the level starts afresh";
constexpr std::uint32_t kLevelRestartedBoxFlags = 0x2030; // task-modal, warning icon

RewardAlertSystemGui* RewardWindow()
{
    GameGuiManager* windows = GameGuiManager::Current();
    return windows != nullptr
               ? dynamic_cast<RewardAlertSystemGui*>(windows->Get(RewardAlertSystemGui::kWindowId))
               : nullptr;
}

} // namespace

bool Profile::SaveGame()
{
    RunningGame* main = RunningGame::Peek();
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (main == nullptr || main->GetCurrent() != RunningGame::kGameScreen || task == nullptr)
    {
        return false;
    }
    levelInPlay = static_cast<std::int32_t>(Levels::IndexOf(task->level));
    Korrin::BinaryWriter out;
    out.WriteU32(SaveFormat::kVersion);
    out.WriteI32(levelInPlay);
    out.WriteI32(salesCount);
    if (const SaveLoadManager* records = SaveLoadManager::Peek())
    {
        records->SaveAll(out);
    }
    if (const RewardAlertSystemGui* rewards = RewardWindow())
    {
        rewards->Save(out);
    }
    const std::string path = GetSaveFileName(kLevelInPlay, currentPlayer);
    KeepAsideUncontinuableSave(path);
    return ProfileFiles::Write(path, out);
}

// A level save that cannot be continued (another version, too short to name its level) was only logged
// when asked about; it is still the player's file, kept aside before a new save or a deletion replaces it.
void Profile::KeepAsideUncontinuableSave(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    // An unread save stays unread: a read here would not take what it holds.
    if (SaveFormat::IsUnreadable(path) || !ProfileFiles::Read(path, bytes))
    {
        return;
    }
    Korrin::BinaryReader in(bytes);
    const std::uint32_t version = in.ReadU32();
    in.ReadI32();
    if (!in.Ok() || version != SaveFormat::kVersion)
    {
        SaveFormat::Refused(path, "a saved level that cannot be continued");
    }
}

// A question only: a file that cannot answer is logged and left where it is; it is judged (and kept aside
// when damaged) when the level is really loaded. One that is there but cannot be read is no missing save:
// the player is told, and it is not written over in this run; the next click asks again.
std::int32_t Profile::GetSavedGameLevel()
{
    const std::string path = GetSaveFileName(kLevelInPlay, currentPlayer);
    std::vector<std::uint8_t> bytes;
    if (path.empty())
    {
        return -1;
    }
    const Korrin::DiskFile::ReadResult read =
        Korrin::DiskFile::ReadAll(path, SaveFormat::kMaxFileBytes, bytes);
    if (read == Korrin::DiskFile::ReadResult::Failed)
    {
        SaveFormat::Unreadable(path, std::strerror(errno));
        DamagedSaveNotice::TellUntold();
        return -1;
    }
    if (read != Korrin::DiskFile::ReadResult::Ok)
    {
        return -1;
    }
    Korrin::BinaryReader in(bytes);
    const std::uint32_t version = in.ReadU32();
    const std::int32_t stored = in.ReadI32();
    if (in.Ok() && version != SaveFormat::kVersion)
    {
        SaveFormat::Log("%s", ProfileFiles::kWrongVersion);
    }
    if (!in.Ok() || version != SaveFormat::kVersion)
    {
        SaveFormat::Log("The saved level '%s' cannot be continued", path.c_str());
        return -1;
    }
    return stored == levelInPlay ? levelInPlay : -1;
}

Profile::LoadGameResult Profile::LoadGame()
{
    if (RewardAlertSystemGui* rewards = RewardWindow())
    {
        rewards->Reset();
    }
    // A level that cannot be built says nothing about its save, which is kept for a later start.
    if (Game* game = Game::Peek();
        game != nullptr && !game->StartLevel(Levels::NumberOf(static_cast<std::uint32_t>(levelInPlay))))
    {
        SaveFormat::Log("The level %d could not be built; its save is kept as it is",
                        int{Levels::NumberOf(static_cast<std::uint32_t>(levelInPlay))});
        return LoadGameResult::LevelNotStarted;
    }
    std::vector<std::uint8_t> bytes;
    const std::string path = GetSaveFileName(kLevelInPlay, currentPlayer);
    if (!ProfileFiles::Read(path, bytes))
    {
        if (SaveFormat::IsUnreadable(path))
        {
            TellUnreadLevel(path);
            ShowLevelWindows();
            return LoadGameResult::Unread;
        }
        ShowLevelWindows();
        return LoadGameResult::NoSave;
    }
    if (LoadLevelRecords(path, bytes))
    {
        ShowLevelWindows();
        return LoadGameResult::Loaded;
    }
    RestartDamagedLevel(path);
    return LoadGameResult::Damaged;
}

// Once the level stands (started, its records read): its new-character card, which falls through to
// the goals window when the level brings no one. Shown after the start, so the goals window's hold on
// the panel is not undone by the level's own start.
void Profile::ShowLevelWindows()
{
    GameGuiManager* windows = GameGuiManager::Current();
    if (windows == nullptr)
    {
        return;
    }
    windows->Show(NewCharacterGui::kWindowId);
    if (auto* card = dynamic_cast<NewCharacterGui*>(windows->Get(NewCharacterGui::kWindowId)))
    {
        card->SetCharacter(levelInPlay);
    }
}

bool Profile::LoadLevelRecords(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    Korrin::BinaryReader in(bytes);
    const std::uint32_t version = in.ReadU32();
    const std::int32_t stored = in.ReadI32();
    const std::int32_t sales = in.ReadI32();
    if (!in.Ok() || version != SaveFormat::kVersion || stored != levelInPlay)
    {
        return false;
    }
    if (const SaveLoadManager* records = SaveLoadManager::Peek(); records != nullptr && !records->LoadAll(in))
    {
        return false;
    }
    // The reward queue was added to the layout later: a save that ends after the records has none. One
    // that begins but is cut short is damaged.
    // Nothing of the reward window's reset before the load stays in the queue of a save that has none.
    if (RewardAlertSystemGui* rewards = RewardWindow(); rewards != nullptr)
    {
        if (in.AtEnd())
        {
            rewards->ClearPending();
        }
        else if (!rewards->Load(in) || !in.AtEnd())
        {
            return false;
        }
    }
    const std::int32_t clean = std::clamp(sales, 0, kSalesGoal);
    if (clean != sales)
    {
        SaveFormat::Clamped(path, "sales count %d read as %d", sales, clean);
    }
    if (const LevelTaskInfo* task = LevelTaskInfo::Peek(); task != nullptr && task->GoalsClampedOnLoad() > 0)
    {
        SaveFormat::Clamped(path,
                            "%u goals asked for more than the level's targets; they ask for the targets",
                            task->GoalsClampedOnLoad());
    }
    salesCount = clean;
    return true;
}

// The saved level did not fit the level as built: the half-read level is thrown away and started afresh
// with its goals window; the save is kept aside, not deleted.
void Profile::RestartDamagedLevel(const std::string& path)
{
    const int number = int{Levels::NumberOf(static_cast<std::uint32_t>(levelInPlay))};
    SaveFormat::Log("The saved level %d does not match its level; the level starts afresh", number);
    SaveFormat::Refused(path, "level records");
    // The player asked to continue: a level that starts at 00:00 instead is told, not left to be noticed
    // (a check of the file alone tells no one).
    if (!SaveFormat::IsCheckOnly())
    {
        const std::string kept = DamagedSaveNotice::TakeWhereKept(path);
        Platform::MessageBox::Show(
            "Your saved game of level " + std::to_string(number) +
                " cannot be continued: it no longer fits the level (the game's data\n"
                "has changed since it was saved, or the save is damaged).\n\n"
                "The level starts afresh. " +
                (kept.empty() ? std::string("The old save is kept aside, not deleted.") : kept),
            kLevelRestartedTitle, kLevelRestartedBoxFlags);
    }
    if (RewardAlertSystemGui* rewards = RewardWindow())
    {
        rewards->Reset();
    }
    if (Game* game = Game::Peek())
    {
        game->StartLevel(Levels::NumberOf(static_cast<std::uint32_t>(levelInPlay)));
    }
    if (GameGuiManager* windows = GameGuiManager::Current())
    {
        windows->Show(kGoalsWindow);
    }
}

// The level the player asked to continue has started at 00:00: he is told why, and that the save he could
// not continue is neither lost nor written over in this run.
void Profile::TellUnreadLevel(const std::string& path)
{
    if (SaveFormat::IsCheckOnly())
    {
        return;
    }
    const int number = int{Levels::NumberOf(static_cast<std::uint32_t>(levelInPlay))};
    DamagedSaveNotice::TakeWhereKept(path);
    Platform::MessageBox::Show("Your saved game of level " + std::to_string(number) +
                                   " cannot be read now (" + SaveFormat::UnreadReason(path) +
                                   ").\n\n"
                                   "The level starts afresh. The save stays where it is, as it was: the game "
                                   "does not save\nover it until it starts again, so this level's play in "
                                   "this run is not saved.",
                               kLevelRestartedTitle, kLevelRestartedBoxFlags);
}

// An unread save is kept as it is (its removal is withheld); one that cannot be removed is a failed save:
// left in place, it would be offered again as the level to continue.
void Profile::DeleteSavedGame()
{
    const std::string path = GetSaveFileName(kLevelInPlay, currentPlayer);
    if (path.empty())
    {
        return;
    }
    if (SaveFormat::IsUnreadable(path))
    {
        SaveFormat::WriteWithheld(path);
        return;
    }
    KeepAsideUncontinuableSave(path);
    if (SaveFormat::IsKeptAsItIs(path))
    {
        return;
    }
    if (Korrin::DiskFile::Remove(path))
    {
        SaveFormat::WriteSucceeded(path);
    }
    else
    {
        SaveFormat::WriteFailed(path, std::string("it could not be removed: ") + std::strerror(errno));
    }
}
