/*
 * Gives the name a player uses for a field type. The fixed table is searched first, so its entries
 * win, then building kinds get "the " before their name. Any other type comes out as its number,
 * so type 200 gives "object 200".
 */
#include "tools/autoplay/KindName.h"

#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityWorker.h"

#include <algorithm>
#include <iterator>

namespace
{

// Pairs a type with its name, so that types from several classes can share one table.
struct NamedKind
{
    std::uint8_t type;
    const char* name;
};

// The objects and characters that are not production buildings.
constexpr NamedKind kNames[] = {
    {Entity::kRope, "the rope"},
    {Entity::kGarden, "a garden"},
    {Entity::kStorehouse, "the storehouse"},
    {Entity::kWaterWell, "the well"},
    {Entity::kShop, "the shop"},
    {EntityWorker::kGardener, "the gardener"},
    {EntityBuilding::kBoyType, "a boy"},
    {EntityBuilding::kFairyType, "a fairy"},
    {EntityWorker::kBuyer, "a buyer"},
    {EntityWorker::kThief, "a thief"},
};

} // namespace

std::string KindName(std::uint8_t type)
{
    const auto* named = std::find_if(std::begin(kNames), std::end(kNames),
                                     [type](const NamedKind& kind) { return kind.type == type; });
    if (named != std::end(kNames))
    {
        return named->name;
    }
    if (const BuildingKind* kind = BuildingKind::Find(type))
    {
        return std::string("the ") + kind->name;
    }
    return "object " + std::to_string(type);
}
