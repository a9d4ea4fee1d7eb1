/*
 * Keeps the achievement definitions read from the Lua file in a map keyed by id, along with the
 * player's progress on each. Init reads the global table "AchievementsData" once. AddProgress
 * moves an achievement towards its target and, on completion, adds its prize to the total and
 * clears its announced bit. The achievements file holds a version, the prize total, a count, and
 * one id, progress and flags record per achievement. Save writes every definition in id order;
 * Load first zeroes everything, then applies the records by id, and refuses a short or overlong
 * file before any of its records is used.
 */
#include "game/GUI/Reward/AchievementSystem.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/Util/Blank.h"
#include "game/Util/SaveFormat.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

// Three 32-bit values per record: id, progress and flags.
constexpr std::size_t kRecordBytes = 12;

std::string ReadText(const LuaValue& entry, const char* key)
{
    Korrin::LuaStackGuard guard(entry.GetState());
    const LuaValue value = entry.GetField(key);
    // A missing or non-string field gives an empty text.
    return value.Expect(LuaValue::Kind::String) ? value.ToString() : std::string();
}

// A count or a prize: a number outside 0..2^32-1 takes the nearest bound, logged.
std::uint32_t ReadEntryNumber(const LuaValue& entry, const char* key)
{
    Korrin::LuaStackGuard guard(entry.GetState());
    const LuaValue value = entry.GetField(key);
    return value.Expect(LuaValue::Kind::Number)
               ? Korrin::CheckedInteger<std::uint32_t>(
                     value.ToNumberIn(0.0, static_cast<double>(std::numeric_limits<std::uint32_t>::max())))
               : 0;
}

} // namespace

std::uint32_t AchievementSystem::ReadId(const LuaValue& id)
{
    return Korrin::CheckedInteger<std::uint32_t>(
        id.ToNumberIn(0.0, static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
}

void AchievementSystem::Init()
{
    Korrin::LuaScript script;
    script.LoadFile(kDefinitionsFile, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    ReadDefinitions(script.GetGlobal("AchievementsData"));
}

void AchievementSystem::ReadDefinitions(const LuaValue& table)
{
    if (!table.IsTable())
    {
        return;
    }
    // Keys are ignored; the id comes from the entry's own "Id" field.
    table.ForEachEntry(
        [this](const LuaValue& /*key*/, const LuaValue& entry)
        {
            if (!entry.IsTable())
            {
                return;
            }
            auto data = std::make_unique<AchievementData>();
            data->mHeader = ReadText(entry, "Header");
            data->mDescription = ReadText(entry, "Description");
            data->mPrize = ReadEntryNumber(entry, "Prize");
            data->mMaxProgress = ReadEntryNumber(entry, "MaxProgress");
            Korrin::LuaStackGuard guard(entry.GetState());
            const LuaValue id = entry.GetField("Id");
            if (id.Require(LuaValue::Kind::Number))
            {
                // emplace keeps the first definition of an id, so a later entry with the same id
                // is dropped along with its data.
                mAchievementsData.emplace(ReadId(id), std::move(data));
            }
        });
}

void AchievementSystem::Define(std::uint32_t id, const AchievementData& data)
{
    mAchievementsData.emplace(id, std::make_unique<AchievementData>(data));
}

bool AchievementSystem::AddProgress(std::uint32_t id, std::uint32_t amount)
{
    AchievementData* data = GetData(id);
    if (data == nullptr || data->IsComplete())
    {
        return false;
    }
    // Saturates rather than wrapping round to a small number.
    data->mProgress = data->mProgress > std::numeric_limits<std::uint32_t>::max() - amount
                          ? std::numeric_limits<std::uint32_t>::max()
                          : data->mProgress + amount;
    // Example: with a target of 10 and progress 7, adding 5 gives 12, which is held to 10 and
    // completes the achievement; adding 2 instead leaves 9 and returns false.
    if (data->mProgress < data->mMaxProgress)
    {
        return false;
    }
    data->mProgress = data->mMaxProgress;
    data->mFlags |= AchievementData::kComplete;
    mPrizeTotal += data->mPrize;
    ++mCompletedCount;
    // The announced bit is cleared, so this completion counts as not yet announced.
    data->mFlags &= ~AchievementData::kAnnounced;
    mChanged = true;
    return true;
}

AchievementData* AchievementSystem::GetData(std::uint32_t id) const
{
    const auto found = mAchievementsData.find(id);
    return found != mAchievementsData.end() ? found->second.get() : nullptr;
}

std::vector<std::uint32_t> AchievementSystem::GetCompletedIds() const
{
    std::vector<std::uint32_t> ids;
    // The map is ordered by id, so the ids come out smallest first.
    for (const auto& [id, data] : mAchievementsData)
    {
        if (data != nullptr && data->IsComplete())
        {
            ids.push_back(id);
        }
    }
    return ids;
}

void AchievementSystem::ClearCompleted()
{
    for (auto& entry : mAchievementsData)
    {
        // Only the complete bit is cleared; progress and the other flags stay.
        entry.second->mFlags &= ~AchievementData::kComplete;
    }
}

void AchievementSystem::Write(Korrin::BinaryWriter& out) const
{
    out.WriteU32(SaveFormat::kVersion);
    out.WriteU32(mPrizeTotal);
    out.WriteU32(static_cast<std::uint32_t>(mAchievementsData.size()));
    // Records follow the map's id order; Load does not rely on that order, since it applies
    // records by id.
    for (const auto& [id, data] : mAchievementsData)
    {
        out.WriteU32(id);
        out.WriteU32(data->mProgress);
        out.WriteU32(data->mFlags);
    }
}

bool AchievementSystem::Save(const std::string& path) const
{
    Korrin::BinaryWriter out;
    Write(out);
    // The writer's bytes are built in full before WriteSave is asked to put them in the file.
    return SaveFormat::WriteSave(path, out.Bytes());
}

void AchievementSystem::ResetRewardWindow()
{
    GameGuiManager* windows = GameGuiManager::Current();
    if (Blank* rewards = windows != nullptr ? windows->Get(RewardAlertSystemGui::kWindowId) : nullptr)
    {
        rewards->Reset();
    }
}

void AchievementSystem::ApplyRecord(const std::string& path, AchievementData& data, std::uint32_t id,
                                    const Record& record)
{
    if (record.progress > data.mMaxProgress)
    {
        SaveFormat::Clamped(path, "achievement %u progress %u read as %u", id, record.progress,
                            data.mMaxProgress);
    }
    // Example: a record with progress 15 for a target of 10 is logged and stored as 10. The flags
    // are taken from the file unchanged, complete bit included.
    data.mProgress = std::min(record.progress, data.mMaxProgress);
    data.mFlags = record.flags;
}

bool AchievementSystem::Load(const std::string& path)
{
    // Everything is zeroed before the file is touched, so any failure below leaves all
    // achievements at 0.
    ClearCompleted();
    ResetRewardWindow();
    for (auto& entry : mAchievementsData)
    {
        entry.second->mProgress = 0;
        entry.second->mFlags = 0;
    }
    mPrizeTotal = 0;
    std::vector<std::uint8_t> bytes;
    if (!SaveFormat::ReadFile(path, bytes))
    {
        return false;
    }
    Korrin::BinaryReader in(bytes);
    if (!SaveFormat::ReadVersion(in, path, "Wrong vesrion"))
    {
        return false;
    }
    // Held in a local and committed only after every record has been read and the file has been
    // found to end exactly there.
    const std::uint32_t prizeTotal = in.ReadU32();
    const std::uint32_t count = in.ReadU32();
    // The count is checked before it sizes the records vector below.
    if (!in.Ok() || !in.CheckCount(count, kRecordBytes, count))
    {
        SaveFormat::Refused(path, "achievements");
        return false;
    }
    if (count != mAchievementsData.size())
    {
        // Another set of definitions: said as ever, but the records are still read by id, so a file of
        // fewer achievements loses nothing.
        SaveFormat::Log("несоответствие размеров массивов mAchievementsData (%u) и загружаемого (%u)",
                        static_cast<unsigned>(mAchievementsData.size()), count);
        SaveFormat::Log("The achievements file's records are read by id");
    }
    // All records are read before any is applied, so a file refused by the end check changes
    // nothing.
    std::vector<std::pair<std::uint32_t, Record>> records(count);
    for (auto& [id, record] : records)
    {
        id = in.ReadU32();
        record.progress = in.ReadU32();
        record.flags = in.ReadU32();
    }
    // Bytes left over after the counted records, or a read past the end, refuse the whole file.
    if (!in.Ok() || !in.AtEnd())
    {
        SaveFormat::Refused(path, "achievements");
        return false;
    }
    mPrizeTotal = prizeTotal;
    for (const auto& [id, record] : records)
    {
        // Records are applied in file order, and mPrizeTotal has already been set from the file
        // when an unknown id stops the loop.
        AchievementData* data = GetData(id);
        if (data == nullptr)
        {
            // The records before it stay read and the rest at 0. The file is the player's all the same:
            // it is not written over until he earns something, and then kept aside first.
            SaveFormat::Log("load not found mAchievementsData[%u]", id);
            const std::string what =
                "achievement " + std::to_string(id) + " on, which this game does not define";
            SaveFormat::KeepAsItIs(path, what.c_str());
            return false;
        }
        ApplyRecord(path, *data, id, record);
    }
    return true;
}
