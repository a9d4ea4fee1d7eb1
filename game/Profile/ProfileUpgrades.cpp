// A player's achievements and bought upgrades.
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "game/GUI/Board/ProgressBoardManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Profile/Profile.h"
#include "game/Profile/ProfileFiles.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/Blank.h"
#include "game/Util/SaveFormat.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Loads the current player's achievements when the achievement system exists, then resets the
// running game's "MainMenu" screen. Each half is skipped when its singleton or the screen is
// missing.
void Profile::LoadAchievements()
{
    if (AchievementSystem* achievements = AchievementSystem::Peek())
    {
        const std::string path = GetSaveFileName(kAchievements, currentPlayer);
        achievements->Load(path);
        if (SaveFormat::IsKeptAsItIs(path))
        {
            // What a save would write while the player earns nothing: then the kept file stays.
            Korrin::BinaryWriter unchanged;
            achievements->Write(unchanged);
            SaveFormat::SetUnchangedBytes(path, unchanged.Bytes());
        }
    }
    if (RunningGame* main = RunningGame::Peek())
    {
        if (Blank* menu = main->Find("MainMenu"))
        {
            menu->Reset();
        }
    }
}

// The file holds the format version, then one 16-bit level and one 8-bit owned byte per cost
// record in the map's key order, then the boards. No id is stored, so LoadUpgrades pairs values
// with records by position alone. Returns false when there is no table or the write fails.
bool Profile::SaveUpgrades()
{
    TableCost* table = TableCost::Peek();
    if (table == nullptr)
    {
        return false;
    }
    Korrin::BinaryWriter out;
    out.WriteU32(SaveFormat::kVersion);
    for (const auto& [id, record] : table->Records())
    {
        out.WriteU16(record.upgradeLevel);
        out.WriteU8(record.owned);
    }
    const ProgressBoardManager* boards = ProgressBoardManager::Peek();
    // With no board manager an empty Boards is written, so the file always ends with a boards
    // section for LoadUpgrades to read.
    ProgressBoardManager::Write(out,
                                boards != nullptr ? boards->GetBoards() : ProgressBoardManager::Boards());
    return ProfileFiles::Write(GetSaveFileName(kUpgrades, currentPlayer), out);
}

// Fill and Load(nullptr) run first, so a missing, old or refused file leaves the defaults in
// place.
void Profile::LoadUpgrades()
{
    TableCost* table = TableCost::Peek();
    ProgressBoardManager* boards = ProgressBoardManager::Peek();
    if (table != nullptr)
    {
        table->Fill();
    }
    if (boards != nullptr)
    {
        boards->Load(nullptr);
    }
    const std::string path = GetSaveFileName(kUpgrades, currentPlayer);
    std::vector<std::uint8_t> bytes;
    if (table == nullptr || !ProfileFiles::Read(path, bytes))
    {
        return;
    }
    Korrin::BinaryReader in(bytes);
    if (!SaveFormat::ReadVersion(in, path, ProfileFiles::kWrongVersion))
    {
        return;
    }
    // A copy: a file refused later, for bad boards or for bytes left over, leaves the table as
    // Fill made it.
    std::map<std::uint8_t, CostRecord> records = table->Records();
    for (auto& [id, record] : records)
    {
        // A level past the last row would price upgrades that do not exist.
        const std::uint16_t level = in.ReadU16();
        if (in.Ok() && level > record.maxLevel)
        {
            SaveFormat::Clamped(path, "record %u upgrade level %u read as %u", id, level, record.maxLevel);
        }
        // For example, a maxLevel of 5 and a stored 9 give level 5, which is logged above.
        record.upgradeLevel = std::min(level, record.maxLevel);
        record.owned = in.ReadU8() != 0 ? 1 : 0;
    }
    ProgressBoardManager::Boards loadedBoards;
    // Bytes left after the boards mean the file does not match this table's records, so the whole
    // file is refused.
    if (!ProgressBoardManager::Read(in, loadedBoards) || !in.AtEnd())
    {
        SaveFormat::Refused(path, "upgrades");
        return;
    }
    table->Records() = std::move(records);
    if (boards != nullptr)
    {
        boards->SetBoards(std::move(loadedBoards));
    }
}
