// A player's progress on the world map and in the story.
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Util/SafeVector.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelPassType.h"
#include "game/Map/Map.h"
#include "game/Profile/Profile.h"
#include "game/Profile/ProfileFiles.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/Blank.h"
#include "game/Util/Levels.h"
#include "game/Util/SaveFormat.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace
{

// The levels' pass types as stored, each held to the known ones (-1 to 2).
std::vector<LevelPassType> CleanPasses(const std::string& path, const std::vector<std::int32_t>& storedPasses)
{
    // One clean value per stored one, in level order: for example a stored 5 becomes 2 and a
    // stored -3 becomes -1, each change logged with the level's number.
    std::vector<LevelPassType> passes;
    for (std::size_t level = 0; level < storedPasses.size(); ++level)
    {
        const std::int32_t pass = std::clamp(storedPasses[level], -1, 2);
        if (pass != storedPasses[level])
        {
            SaveFormat::Clamped(path, "level %u pass type %d read as %d", unsigned{Levels::NumberOf(level)},
                                storedPasses[level], pass);
        }
        passes.push_back(static_cast<LevelPassType>(pass));
    }
    return passes;
}

} // namespace

// Layout: version, map hint byte, highest level as 16 bits, money and story stage as 32 bits, one
// byte per story flag, then one 32-bit pass type per level; LoadMap reads it in the same order.
// Without a GameInfo nothing is written and false comes back.
bool Profile::SaveMap()
{
    GameInfo* info = GameInfo::Peek();
    if (info == nullptr)
    {
        return false;
    }
    Korrin::BinaryWriter out;
    out.WriteU32(SaveFormat::kVersion);
    out.WriteU8(mapHint);
    out.WriteU16(info->highestLevel);
    out.WriteI32(static_cast<std::int32_t>(info->totalMoney));
    out.WriteI32(storyStage);
    for (const bool flag : storyFlags)
    {
        out.WriteU8(flag ? 1 : 0);
    }
    for (const LevelPassType pass : info->passTypes)
    {
        out.WriteI32(pass);
    }
    return ProfileFiles::Write(GetSaveFileName(kMap, currentPlayer), out);
}

// Puts a fresh player's progress in place; LoadMap starts with it so that a missing or refused
// file leaves nothing of the previous player's progress.
void Profile::ResetMap()
{
    if (GameInfo* info = GameInfo::Peek())
    {
        for (LevelPassType& pass : info->passTypes)
        {
            pass = static_cast<LevelPassType>(-1);
        }
        info->highestLevel = 0;
        info->totalMoney = 0;
    }
    storyStage = -1;
    // A new player starts the story from its beginning, not with the flags of the player before.
    storyFlags.fill(false);
    mapHint = 0;
    if (Map* map = FindMap())
    {
        map->ResetItems();
    }
}

Map* Profile::FindMap()
{
    RunningGame* main = RunningGame::Peek();
    return main != nullptr ? dynamic_cast<Map*>(main->Find("Map")) : nullptr;
}

void Profile::LoadMap()
{
    ResetMap();
    GameInfo* info = GameInfo::Peek();
    const std::string path = GetSaveFileName(kMap, currentPlayer);
    std::vector<std::uint8_t> bytes;
    if (info == nullptr || !ProfileFiles::Read(path, bytes))
    {
        return;
    }
    Korrin::BinaryReader in(bytes);
    if (!SaveFormat::ReadVersion(in, path, ProfileFiles::kWrongVersion))
    {
        return;
    }
    const std::uint8_t hint = in.ReadU8();
    const std::uint16_t storedHighest = in.ReadU16();
    const std::int32_t storedMoney = in.ReadI32();
    // Values are clamped here but applied only after the whole file checks out: a stored highest
    // level above Game::kHighestLevel becomes that level, and negative money becomes 0.
    const std::uint16_t highest = std::min(storedHighest, Game::kHighestLevel);
    const std::int32_t money = std::max(storedMoney, 0);
    const std::int32_t stage = in.ReadI32();
    std::array<bool, kStoryFlagCount> flags{};
    for (bool& flag : flags)
    {
        flag = in.ReadU8() != 0;
    }
    std::vector<std::int32_t> storedPasses;
    // The file holds no level count: one pass type is read per entry of passTypes, matching what
    // SaveMap wrote for the same table.
    for (std::size_t level = 0; level < info->passTypes.size(); ++level)
    {
        storedPasses.push_back(in.ReadI32());
    }
    // A short or overlong file is refused before any clamp is logged or any value applied, leaving
    // the reset state from the start.
    if (!in.Ok() || !in.AtEnd())
    {
        SaveFormat::Refused(path, "map progress");
        return;
    }
    if (highest != storedHighest)
    {
        SaveFormat::Clamped(path, "highest level %u read as %u", storedHighest, highest);
    }
    if (money != storedMoney)
    {
        SaveFormat::Clamped(path, "money %d read as %d", storedMoney, money);
    }
    const std::vector<LevelPassType> passes = CleanPasses(path, storedPasses);
    mapHint = hint;
    info->highestLevel = highest;
    info->totalMoney = static_cast<std::uint32_t>(money);
    storyStage = stage;
    storyFlags = flags;
    std::copy(passes.begin(), passes.end(), info->passTypes.begin());
    if (Map* map = FindMap())
    {
        map->ShowReachedItems();
    }
}

void Profile::SetStoryStage(std::int32_t stage)
{
    if (stage < 0)
    {
        return;
    }
    // Only a stage that indexes storyFlags clears its flag: with storyStage 2, storyFlags[2] goes
    // false; a stage of -1 or of 6 and above clears none.
    if (storyStage >= 0 && static_cast<std::size_t>(storyStage) < storyFlags.size())
    {
        storyFlags[static_cast<std::size_t>(storyStage)] = false;
    }
    storyStage = stage;
}
