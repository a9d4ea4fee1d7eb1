/*
 * Reads what the running level holds and still wants for the automatic player: money and goals
 * from the level's task info, goods from the storehouses' cells, shelves from the shops' cells,
 * and orders and crops from the buildings and gardens. Each function looks the level or task info
 * up again on every call and keeps no state, so each answer is as current as the field at that
 * moment. The counts are summed over every shop, storehouse, garden and building of the kind.
 * FieldState writes the same readings as one line for the trace.
 */
#include "tools/autoplay/FieldCounts.h"

#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Pers/Pers.h"
#include "tools/autoplay/FieldAccess.h"

#include <algorithm>
#include <sstream>

namespace FieldCounts
{

using FieldAccess::EntitiesOf;
using FieldAccess::RunningEntitiesOf;
using FieldAccess::RunningLevel;

namespace
{

// How many of the shop's cells pass the test.
template <typename Test>
std::int32_t ShopCellsWhere(Test test)
{
    std::int32_t count = 0;
    for (EntityShop* shop : RunningEntitiesOf<EntityShop>())
    {
        for (const StoreCell& cell : shop->GetCells().GetCells())
        {
            // Every shop's cells are counted, so with two shops the count covers both.
            count += test(cell) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

std::string FieldState()
{
    // The shop's shelves (x: locked), the storehouse's goods and each building's orders, for the trace.
    std::ostringstream text;
    Level* level = RunningLevel();
    if (level == nullptr)
    {
        return {};
    }
    text << "shelves";
    for (EntityShop* shop : EntitiesOf<EntityShop>(*level))
    {
        for (const StoreCell& cell : shop->GetCells().GetCells())
        {
            text << ' ';
            // A locked cell prints x whatever it holds; an unlocked one prints its goods number, 0
            // when it is empty.
            cell.unlocked == 0 ? text << 'x' : text << static_cast<int>(cell.goods);
        }
    }
    text << " | store";
    for (EntityStorehouse* store : EntitiesOf<EntityStorehouse>(*level))
    {
        for (const auto& [goods, count] : store->GetCells().GetGoodsCounts())
        {
            text << ' ' << static_cast<int>(goods) << 'x' << count;
        }
    }
    text << " | buildings";
    for (EntityBuilding* building : EntitiesOf<EntityBuilding>(*level))
    {
        text << " [" << static_cast<int>(building->GetType()) << " tasks";
        for (std::uint8_t i = 0; i < building->GetTaskCount(); ++i)
        {
            text << ' ' << static_cast<int>(building->GetTask(i));
        }
        text << " runs " << building->GetRunsLeft() << " inside " << building->IsWorkerInside() << " missing "
             << building->GetMissingInputBubble() << ']';
    }
    return text.str();
}

std::int32_t Money()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    return task != nullptr ? task->money : 0;
}

std::map<std::uint8_t, std::int32_t> GoalsLeft()
{
    std::map<std::uint8_t, std::int32_t> left;
    if (const LevelTaskInfo* task = LevelTaskInfo::Peek())
    {
        for (std::size_t i = 0; i < task->goals.size(); ++i)
        {
            const LevelTaskInfo::Obj& goal = task->goals[i];
            // Goals for the same goods add up: two goals still wanting 5 and 3 give 8. A finished
            // goal adds no entry, so a missing key means that nothing of those goods is wanted.
            if (goal.goods != LevelTaskInfo::kMoneyGoods && goal.remaining > 0)
            {
                left[goal.goods] += goal.remaining;
            }
        }
    }
    return left;
}

std::int32_t GoalMoneyLeft()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (task == nullptr)
    {
        return 0;
    }
    for (std::size_t i = 0; i < task->goals.size(); ++i)
    {
        if (task->goals[i].goods == LevelTaskInfo::kMoneyGoods)
        {
            // Only the first money goal counts, and its shortfall never goes below 0: a target of
            // 500 with 620 in hand gives 0, not -120.
            return std::max(0, task->goals[i].target - task->money);
        }
    }
    return 0;
}

std::int32_t InStock(std::uint8_t goods)
{
    std::int32_t count = 0;
    for (EntityStorehouse* store : RunningEntitiesOf<EntityStorehouse>())
    {
        const auto counts = store->GetCells().GetGoodsCounts();
        if (const auto found = counts.find(goods); found != counts.end())
        {
            // Every storehouse adds its count for the goods; a store without them adds nothing.
            count += static_cast<std::int32_t>(found->second);
        }
    }
    return count;
}

std::int32_t OnShelves(std::uint8_t goods)
{
    return ShopCellsWhere([goods](const StoreCell& cell) { return cell.goods == goods; });
}

std::uint32_t FreeShopCells()
{
    return static_cast<std::uint32_t>(
        ShopCellsWhere([](const StoreCell& cell) { return cell.goods == 0 && cell.unlocked != 0; }));
}

std::int32_t InProduction(std::uint8_t goods)
{
    std::int32_t count = 0;
    for (EntityGarden* garden : RunningEntitiesOf<EntityGarden>())
    {
        for (std::uint8_t i = 0; i < garden->GetTaskCount(); ++i)
        {
            // Each garden order still queued counts as 3 units, while a bed counts its fruit, or 1
            // when its crop has no fruit yet. A sown bed therefore never counts as nothing.
            count += garden->GetTask(i) == goods ? 3 : 0;
        }
        for (std::size_t bed = 0; bed < EntityGarden::kBeds; ++bed)
        {
            const Plant& plant = garden->GetBed(bed);
            count += plant.GetCrop() == goods ? std::max<std::int32_t>(plant.GetFruitCount(), 1) : 0;
        }
    }
    // Orders queued in the buildings are added once each on top of the gardens' units.
    return count + QueuedOrders(goods);
}

std::int32_t QueuedOrders(std::uint8_t goods)
{
    std::int32_t count = 0;
    for (EntityBuilding* building : RunningEntitiesOf<EntityBuilding>())
    {
        for (std::uint8_t i = 0; i < building->GetTaskCount(); ++i)
        {
            count += building->GetTask(i) == goods ? 1 : 0;
        }
    }
    return count;
}

std::int32_t QueuedInputs(std::uint8_t goods)
{
    // An order waiting in a building's queue counts as made already, but its input is still in the store.
    std::int32_t count = 0;
    for (EntityBuilding* building : RunningEntitiesOf<EntityBuilding>())
    {
        const BuildingKind* kind = building->GetKind();
        if (kind != nullptr && (kind->firstInput == goods || (kind->fairy && kind->secondInput == goods)))
        {
            // One unit for each queued order, whichever input matches: a fairy's building whose
            // two inputs are both these goods still adds only its task count. The second input is
            // checked only for a fairy's building.
            count += building->GetTaskCount();
        }
    }
    return count;
}

bool StoreFull()
{
    const auto stores = RunningEntitiesOf<EntityStorehouse>();
    // A single full storehouse is enough to make this true.
    return std::any_of(stores.begin(), stores.end(),
                       [](const EntityStorehouse* store) { return store->GetCells().IsFull(); });
}

bool WorkerWaitsForRoom()
{
    // Only a full storehouse can leave a worker waiting with goods, so the buildings are not
    // scanned otherwise.
    if (!StoreFull())
    {
        return false;
    }
    const auto buildings = RunningEntitiesOf<EntityBuilding>();
    return std::any_of(buildings.begin(), buildings.end(),
                       [](const EntityBuilding* building)
                       {
                           const Pers* worker = building->GetWorker();
                           // Only an active worker who carries goods (a nonzero goods value)
                           // counts as waiting.
                           return worker != nullptr && worker->IsActive() && worker->GetCarriedGoods() != 0;
                       });
}

bool OnTheField(std::uint8_t buildingType)
{
    // Goods bought ready in the storehouse window need no inputs: only a building of the field makes them.
    const auto buildings = RunningEntitiesOf<EntityBuilding>();
    return std::any_of(buildings.begin(), buildings.end(),
                       [buildingType](const EntityBuilding* building)
                       {
                           const BuildingKind* kind = building->GetKind();
                           // The match is on the kind's type alone, with no check of IsForSale, so
                           // a building still for sale counts too.
                           return kind != nullptr && kind->type == buildingType;
                       });
}

} // namespace FieldCounts
