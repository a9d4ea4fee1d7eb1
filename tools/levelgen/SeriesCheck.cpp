#include "tools/levelgen/SeriesCheck.h"

#include "game/Entity/Building/BuildingKind.h"
#include "game/Game/Level.h"
#include "tools/levelgen/LevelSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace SeriesCheck
{

namespace
{

constexpr int kMostLevelsPerField = 8;
constexpr std::uint8_t kMoneyGoods = 125;
constexpr std::uint8_t kFirstCrop = 84;
constexpr std::uint8_t kLastCrop = 88;
constexpr int kGardenId = 5;
// The well starts with pails already paid for; a money goal must lie well above the starting money.
constexpr int kMoneyGoalMargin = 200;

// A level's length fits the record it shows: the automatic player's winning clock lies between these
// shares of the level's default best time, so that a good player can beat the record while it still asks
// for quick play. The difficulty rises by what the levels ask, not by their length.
constexpr double kFastestRecord = 0.6;
constexpr double kSlowestRecord = 0.95;
// The gold time lies 1.0 to 1.6 times the clock, the silver time 1.5 times the gold time.
constexpr double kMostGoldPerClock = 1.6;
constexpr double kSilverPerGold = 1.5;
// Nothing a level asks needs more to start with.
constexpr int kMostStartingMoney = 20000;

// What the player owns from the map shop: upgrade level per cost id (-1 = not owned).
using Owned = std::map<int, int>;

Owned StartingPurchases(const TableCost& table)
{
    Owned owned;
    for (const int id :
         {1, 5, 10, 14, 17, 26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 130, 131, 132, 133, 134, 138})
    {
        CostRecord record;
        if (table.GetCost(static_cast<std::uint8_t>(id), record))
        {
            owned[id] = record.owned != 0 ? 0 : -1;
        }
    }
    return owned;
}

// The money a requirement costs a player who owns what is given, and the purchase made.
long long Pay(const TableCost& table, Owned& owned, int id, int upgrade)
{
    CostRecord record;
    if (!table.GetCost(static_cast<std::uint8_t>(id), record))
    {
        return 0;
    }
    long long price = 0;
    int& level = owned[id];
    if (level < 0)
    {
        price += record.rows.empty() ? 0 : record.rows[0].price;
        level = 0;
    }
    for (; level < upgrade && static_cast<std::size_t>(level + 1) < record.rows.size(); ++level)
    {
        price += record.rows[static_cast<std::size_t>(level + 1)].price;
    }
    return price;
}

// Whether the map shop has the good on sale once the level is reached (its index is the highest
// level reached then). A building in a level needs no card from the shop: the card only sets how far the
// building may be upgraded.
bool OnOffer(const TableCost& table, std::uint8_t id, int level)
{
    CostRecord record;
    return table.GetCost(id, record) && static_cast<int>(record.unlockLevel) <= level - 1;
}

// The goods a level can come by, given its field contents and the garden look the player has.
std::set<std::uint8_t> Reachable(const SeriesTable::Entry& entry, int gardenLook)
{
    std::set<std::uint8_t> goods;
    for (const int code : entry.goods)
    {
        goods.insert(Level::GoodsFromFileCode(static_cast<std::uint8_t>(code)));
    }
    int bestBed = -1;
    for (const auto& [name, content] : entry.places)
    {
        if (SeriesTable::IsBedName(name) && content.code >= 4)
        {
            bestBed = std::max(bestBed, content.code == 4 ? 0 : content.code - 5);
        }
    }
    if (bestBed >= 0)
    {
        const int look = std::max(bestBed, gardenLook);
        for (int crop = 0; crop <= look && kFirstCrop + crop <= kLastCrop; ++crop)
        {
            goods.insert(static_cast<std::uint8_t>(kFirstCrop + crop));
        }
    }
    for (bool grew = true; grew;)
    {
        grew = false;
        for (const auto& [name, content] : entry.places)
        {
            if (!SeriesTable::IsLotName(name) || content.code <= 0)
            {
                continue;
            }
            const BuildingKind* kind = BuildingKind::Find(
                static_cast<std::uint8_t>(Level::BuildingBaseCode(static_cast<std::uint8_t>(content.code))));
            if (kind != nullptr && goods.count(kind->firstInput) != 0 && goods.count(kind->secondInput) != 0)
            {
                grew |= goods.insert(kind->product).second;
            }
        }
    }
    return goods;
}

std::set<int> GoalKinds(const SeriesTable::Entry& entry)
{
    std::set<int> kinds;
    for (const auto& [code, target] : entry.goals)
    {
        kinds.insert(code);
    }
    return kinds;
}

// The times of a level against its record: the clock within its band, gold and silver after it; the
// starting money within what any level needs.
template <typename Fault>
void CheckTimes(const SeriesTable::Entry& entry, const Fault& fault)
{
    const int level = entry.level;
    if (entry.money > kMostStartingMoney)
    {
        fault(level, "its starting money " + std::to_string(entry.money) + " is above " +
                         std::to_string(kMostStartingMoney));
    }
    if (entry.gold <= 0 || entry.silver <= entry.gold)
    {
        fault(level, "its silver time must be later than its gold time");
        return;
    }
    if (std::abs(entry.silver - static_cast<int>(std::lround(entry.gold * kSilverPerGold))) > 1)
    {
        fault(level, "its silver time " + SeriesTable::Clock(entry.silver) +
                         " is not 1.5 times its gold time " + SeriesTable::Clock(entry.gold));
    }
    if (entry.clock <= 0)
    {
        return;
    }
    if (entry.gold < entry.clock || entry.gold > entry.clock * kMostGoldPerClock)
    {
        fault(level, "its gold time " + SeriesTable::Clock(entry.gold) +
                         " is not 1.0 to 1.6 times its clock " + SeriesTable::Clock(entry.clock));
    }
    const auto best = static_cast<int>(TableCost::DefaultBestSeconds(static_cast<std::uint32_t>(level)));
    if (level >= 2 && best > 0 &&
        (entry.clock < best * kFastestRecord || entry.clock > best * kSlowestRecord))
    {
        fault(level, "its clock " + SeriesTable::Clock(entry.clock) +
                         " lies outside 0.6 to 0.95 times its default best time " + SeriesTable::Clock(best) +
                         " (" + SeriesTable::Clock(static_cast<int>(std::ceil(best * kFastestRecord))) +
                         " to " + SeriesTable::Clock(static_cast<int>(best * kSlowestRecord)) + ")");
    }
}

// A thief comes once the clock is past its time within that time's minute, so one written at second 59
// would never come.
template <typename Fault>
void CheckThieves(const SeriesTable::Entry& entry, const Fault& fault)
{
    for (const int time : entry.thieves)
    {
        if (time % 60 == 59)
        {
            fault(entry.level, "its thief at " + SeriesTable::Clock(time) + " never comes (second 59)");
        }
    }
}

} // namespace

std::vector<std::string> Check(const SeriesTable& series, const std::map<int, SeriesField>& fields,
                               const MapSettings& settings, const TableCost& table)
{
    std::vector<std::string> faults;
    const auto fault = [&faults](int level, const std::string& what)
    { faults.push_back("level " + std::to_string(level) + ": " + what); };
    Owned owned = StartingPurchases(table);
    long long bank = 0;
    std::map<int, int> fieldUses;
    std::map<int, std::set<int>> lastKinds;
    for (int level = 1; level <= LevelSeries::kLastLevel; ++level)
    {
        long long due = 0;
        if (static_cast<std::uint32_t>(level - 1) < settings.GetLevelCount())
        {
            for (const MapSettings::MapShopUpgrade& item :
                 settings.GetLevel(static_cast<std::uint32_t>(level - 1)).shopItems)
            {
                due += Pay(table, owned, item.id, item.upgrade);
            }
        }
        bank -= due;
        if (due > 0 && bank < 0)
        {
            fault(level, "a player who won every earlier level in bronze cannot pay its map-shop "
                         "requirements (short by " +
                             std::to_string(-bank) + ")");
        }
        const SeriesTable::Entry* entry = series.Find(level);
        if (level >= LevelSeries::kFirstDesigned && entry == nullptr)
        {
            fault(level, "missing from the series");
        }
        if (entry != nullptr && entry->field != 0)
        {
            if (fields.count(entry->field) == 0)
            {
                fault(level, "unknown field " + std::to_string(entry->field));
                continue;
            }
            if (++fieldUses[entry->field] > kMostLevelsPerField)
            {
                fault(level, "field " + std::to_string(entry->field) + " serves more than 8 levels");
            }
            const std::set<int> kinds = GoalKinds(*entry);
            if (lastKinds[entry->field] == kinds)
            {
                fault(level, "the same goals' kind as the field's level before");
            }
            lastKinds[entry->field] = kinds;
            const std::map<char, std::pair<int, int>> places = fields.at(entry->field).Places();
            for (const auto& [name, content] : entry->places)
            {
                if (places.count(name) == 0)
                {
                    fault(level, std::string("field has no place ") + name);
                }
                if (SeriesTable::IsLotName(name) && content.code > 0)
                {
                    const auto type = static_cast<std::uint8_t>(
                        Level::BuildingBaseCode(static_cast<std::uint8_t>(content.code)));
                    if (!OnOffer(table, type, level))
                    {
                        fault(level, std::string("building ") + BuildingKind::Find(type)->name +
                                         " before the map shop offers it");
                    }
                }
                if (SeriesTable::IsLotName(name) && content.code > 0 &&
                    content.code == Level::BuildingBaseCode(static_cast<std::uint8_t>(content.code)) - 1)
                {
                    // A lot for sale is bought in the level for its first row's value.
                    CostRecord record;
                    table.GetCost(static_cast<std::uint8_t>(content.code + 1), record);
                    if (!record.rows.empty() && static_cast<int>(record.rows[0].value) > entry->money)
                    {
                        fault(level, "its starting money cannot buy the lot for sale");
                    }
                }
                if (SeriesTable::IsBedName(name) && content.code > 5 && content.code - 5 > owned[kGardenId])
                {
                    fault(level, "a bed with a look the player has not bought");
                }
            }
            const std::set<std::uint8_t> goods = Reachable(*entry, owned[kGardenId]);
            for (const auto& [code, target] : entry->goals)
            {
                const std::uint8_t wanted = Level::GoodsFromFileCode(static_cast<std::uint8_t>(code));
                if (wanted == kMoneyGoods)
                {
                    if (target < entry->money + kMoneyGoalMargin)
                    {
                        fault(level, "its money goal is too close to its starting money");
                    }
                }
                else if (goods.count(wanted) == 0)
                {
                    fault(level, "cannot make goods " + std::to_string(wanted));
                }
            }
        }
        if (entry != nullptr)
        {
            CheckTimes(*entry, fault);
            CheckThieves(*entry, fault);
        }
        // A win after the silver time brings the bronze cup and the level's prize alone: what every
        // player who goes on has banked.
        if (level - 1 < static_cast<int>(gLevelStars.size()))
        {
            bank += gLevelStars[static_cast<std::size_t>(level - 1)].complete;
        }
    }
    return faults;
}

} // namespace SeriesCheck
