/*
 * Keeps the player's rating for each level and the best times, and reports out-of-range indexes. A
 * rating only rises, and a best time only falls.
 */
#include "game/Game/GameInfo.h"

#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Util/Levels.h"

namespace
{

constexpr std::uint32_t kBestTimeAchievement = 9;

std::uint64_t TotalSeconds(std::uint32_t minutes, std::uint32_t seconds)
{
    // Widened before multiplying, so a large minute count cannot wrap: 2 minutes 5 seconds gives
    // 125.
    return static_cast<std::uint64_t>(minutes) * 60 + seconds;
}

} // namespace

GameInfo::GameInfo()
{
    // One rating slot per level, all not passed, so indexes 0 to the level count minus one are
    // valid.
    for (std::uint32_t level = 0; level < Levels::kCount; ++level)
    {
        passTypes.push_back(kLevelNotPassed);
    }
}

void GameInfo::SetLevelPassType(LevelPassType value, std::uint32_t index)
{
    if (index >= passTypes.size())
    {
        Korrin::ReportAndBreak("Trying to set wrong level", Korrin::kGameModule, "Source\\Game\\GameInfo",
                               80);
        return;
    }
    // Relies on the enum's order: a rating is stored only when it compares greater than the one
    // already there.
    if (value > passTypes[index])
    {
        passTypes[index] = value;
    }
}

LevelPassType GameInfo::GetLevelPassType(std::uint32_t index)
{
    if (index >= passTypes.size())
    {
        Korrin::ReportAndBreak("Trying to get wrong level num.", Korrin::kGameModule,
                               "Source\\Game\\GameInfo", 97);
        return kLevelNotPassed;
    }
    return passTypes[index];
}

void GameInfo::SetBestTime(std::uint32_t index, std::uint32_t minutes, std::uint32_t seconds,
                           const std::u16string& playerNameValue)
{
    // Unlike the getter, an out-of-range index is ignored without a report.
    if (index >= gBestTimes.size())
    {
        return;
    }
    TimeScoreItem& best = gBestTimes[index];
    // Equal times do not count: 1:05 (65 s) replaces 1:10 (70 s), while another 1:05 leaves it as
    // it is.
    if (TotalSeconds(minutes, seconds) >= TotalSeconds(best.minutes, best.seconds))
    {
        return;
    }
    best = TimeScoreItem(minutes, seconds, playerNameValue);
    if (AchievementSystem* achievements = AchievementSystem::Peek())
    {
        achievements->AddProgress(kBestTimeAchievement, 1);
    }
}

TimeScoreItem GameInfo::GetBestTime(std::uint32_t index)
{
    if (index >= gBestTimes.size())
    {
        Korrin::ReportAndBreak("Trying to set wrong level", Korrin::kGameModule, "Source\\Game\\GameInfo",
                               72);
        return TimeScoreItem();
    }
    return gBestTimes[index];
}
