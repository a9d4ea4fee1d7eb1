#include "tools/autoplay/FieldNeeds.h"

#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/EntityTask.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/Pers.h"
#include "tools/autoplay/FieldAccess.h"
#include "tools/autoplay/FieldCounts.h"

#include <algorithm>

namespace FieldNeeds
{

using FieldAccess::EntitiesOf;
using FieldAccess::RunningEntitiesOf;
using FieldAccess::RunningLevel;

namespace
{

// Below this much money the field cannot order anything: spare goods are sold, inputs too.
constexpr std::int32_t kBrokeBelow = 60;

// Wanted() as worked out in the look being held.
struct HeldWanted
{
    int holds = 0;
    bool known = false;
    std::map<std::uint8_t, std::int32_t> wanted;
};

HeldWanted& TheHeldWanted()
{
    static HeldWanted held;
    return held;
}

// More of the goods are wanted than are in stock, on the shelves and in production.
bool WantedBeyondMade(const std::map<std::uint8_t, std::int32_t>& wanted, std::uint8_t goods)
{
    const auto found = wanted.find(goods);
    return found != wanted.end() && found->second > FieldCounts::InStock(goods) +
                                                        FieldCounts::OnShelves(goods) +
                                                        FieldCounts::InProduction(goods);
}

// The kind of a bought building without an order whose inputs are in store; null for any other.
const BuildingKind* IdleWithInputs(EntityBuilding& building)
{
    const BuildingKind* kind = building.GetKind();
    if (kind == nullptr || building.IsForSale() || building.GetTaskCount() != 0 || !InputsInStock(*kind, 0))
    {
        return nullptr;
    }
    return kind;
}

} // namespace

void HoldWanted()
{
    ++TheHeldWanted().holds;
}

void ReleaseWanted()
{
    HeldWanted& held = TheHeldWanted();
    if (held.holds > 0 && --held.holds == 0)
    {
        held.known = false;
        held.wanted.clear();
    }
}

std::map<std::uint8_t, std::int32_t> Wanted()
{
    HeldWanted& held = TheHeldWanted();
    if (held.holds > 0 && held.known)
    {
        return held.wanted;
    }
    std::map<std::uint8_t, std::int32_t> wanted = FieldCounts::GoalsLeft();
    // The inputs of the goods the goals want from buildings, and the inputs of those inputs that are made
    // in buildings too (oil for fried potatoes, sunflowers for the oil), less what is made already.
    std::map<std::uint8_t, std::int32_t> frontier = wanted;
    for (int depth = 0; depth < 3 && !frontier.empty(); ++depth)
    {
        std::map<std::uint8_t, std::int32_t> inputs;
        for (const auto& [goods, count] : frontier)
        {
            // An order queued in a building counts as made, but its inputs are still to be fetched.
            const std::int32_t need =
                depth == 0
                    ? count
                    : std::max(0, count - FieldCounts::InStock(goods) - FieldCounts::InProduction(goods)) +
                          FieldCounts::QueuedOrders(goods);
            for (std::uint8_t type = 0; need > 0 && type < 255; ++type)
            {
                const BuildingKind* kind = BuildingKind::Find(type);
                if (kind == nullptr || goods < kind->product || goods >= kind->product + 3 ||
                    !FieldCounts::OnTheField(type))
                {
                    continue;
                }
                inputs[kind->firstInput] += need;
                if (kind->fairy && kind->secondInput != kind->firstInput)
                {
                    inputs[kind->secondInput] += need;
                }
            }
        }
        for (const auto& [goods, count] : inputs)
        {
            wanted[goods] += count;
        }
        frontier = std::move(inputs);
    }
    if (held.holds > 0)
    {
        held.wanted = wanted;
        held.known = true;
    }
    return wanted;
}

std::int32_t Reserve()
{
    // The money the goals' buildings (and the buildings of their inputs) still need: bought and manned
    // before anything else is spent.
    const std::map<std::uint8_t, std::int32_t> goals = Wanted();
    std::int32_t reserve = 0;
    for (EntityBuilding* building : RunningEntitiesOf<EntityBuilding>())
    {
        const BuildingKind* kind = building->GetKind();
        bool wanted = false;
        for (int k = 0; kind != nullptr && k < 3; ++k)
        {
            wanted = wanted || goals.count(static_cast<std::uint8_t>(kind->product + k)) != 0;
        }
        if (!wanted)
        {
            continue;
        }
        if (building->IsForSale())
        {
            reserve += CostRecord::GetLevelValue(0, building->GetCost());
        }
        if (building->GetWorker() == nullptr || !building->GetWorker()->IsActive())
        {
            reserve += building->WorkerHirePrice();
        }
        reserve += ReadyOrderPrice(*building, goals);
    }
    return reserve;
}

std::int32_t ReadyOrderPrice(EntityBuilding& building, const std::map<std::uint8_t, std::int32_t>& wanted)
{
    // Inputs in store for a wanted order not yet placed: its price is kept, or the inputs wait for
    // nothing while the money goes to seeds and upgrades.
    const BuildingKind* kind = IdleWithInputs(building);
    for (int k = 0; kind != nullptr && k < 3; ++k)
    {
        const auto goods = static_cast<std::uint8_t>(kind->product + k);
        if (WantedBeyondMade(wanted, goods))
        {
            return EntityTask::OrderPrice(goods);
        }
    }
    return 0;
}

std::int32_t Missing(std::uint8_t goods, std::int32_t alsoBought)
{
    const std::map<std::uint8_t, std::int32_t> wanted = Wanted();
    const auto want = wanted.find(goods);
    return want == wanted.end() ? 0
                                : want->second - FieldCounts::InStock(goods) - FieldCounts::OnShelves(goods) -
                                      FieldCounts::InProduction(goods) - alsoBought;
}

bool WorthBuying(std::uint8_t goods, std::int32_t alsoBought, std::int32_t spent, bool grownPass)
{
    // What the field cannot make is bought at once; a crop the gardens grow only when all that is
    // missing of it can be paid now, since seeds cost far less.
    const std::int32_t missing = Missing(goods, alsoBought);
    const std::int32_t price = TableCost::GetStoreHousePrice(goods);
    if (missing <= 0)
    {
        return false;
    }
    // An order paid and queued that waits for these goods needs no more money than their price: keeping
    // its price again left such an order waiting for minutes while the money sufficed.
    const std::int32_t waiting = FieldCounts::QueuedInputs(goods) - FieldCounts::InStock(goods) - alsoBought;
    const std::int32_t order = waiting > 0 ? 0 : OrderPriceOfUsing(goods);
    return Growable(goods) ? grownPass && Affords(spent + missing * price + order)
                           : !grownPass && Affords(spent + price + order);
}

bool Growable(std::uint8_t goods)
{
    if (goods < Plant::kCarrot || goods > Plant::kWheat)
    {
        return false;
    }
    for (EntityGarden* garden : RunningEntitiesOf<EntityGarden>())
    {
        if (garden->GetUpgradeLevel() >= goods - Plant::kCarrot && !garden->IsForSale())
        {
            return true;
        }
    }
    return false;
}

bool Affords(std::int32_t price)
{
    return FieldCounts::Money() - price >= Reserve();
}

std::int32_t KeptForOrders(std::uint8_t goods)
{
    const std::map<std::uint8_t, std::int32_t> wanted = Wanted();
    const std::map<std::uint8_t, std::int32_t> goals = FieldCounts::GoalsLeft();
    const auto want = wanted.find(goods);
    const auto goal = goals.find(goods);
    return (want != wanted.end() ? want->second : 0) - (goal != goals.end() ? goal->second : 0) +
           FieldCounts::QueuedInputs(goods);
}

bool SellingForMoney()
{
    return FieldCounts::GoalMoneyLeft() > 0 || ShortOfOrderMoney();
}

bool ShortOfOrderMoney()
{
    // An order the goals want, with its inputs in store, that the money cannot pay: the goods nothing
    // needs go to the shop until it can.
    const std::map<std::uint8_t, std::int32_t> wanted = Wanted();
    for (EntityBuilding* building : RunningEntitiesOf<EntityBuilding>())
    {
        const BuildingKind* kind = IdleWithInputs(*building);
        for (int k = 0; kind != nullptr && k < 3; ++k)
        {
            const auto goods = static_cast<std::uint8_t>(kind->product + k);
            if (WantedBeyondMade(wanted, goods) && FieldCounts::Money() < EntityTask::OrderPrice(goods))
            {
                return true;
            }
        }
    }
    return false;
}

bool Broke()
{
    // Too little for any order or the dearer seeds: only a sale starts the field again.
    return FieldCounts::Money() < kBrokeBelow;
}

bool Sells(std::uint8_t goods, std::int32_t inStore, std::int32_t onShelves)
{
    // For the money goal, or to free a box for a worker who waits with goods in hand, or for the harvests
    // and purchases that a full storehouse keeps out.
    if ((FieldCounts::WorkerWaitsForRoom() || FieldCounts::StoreFull()) && inStore > KeptForOrders(goods))
    {
        return true;
    }
    // Inputs the storehouse window sold dearer than the shop pays are never sold for money: a player short
    // of it would pay more for them again, and each such sale drains the money it was meant to bring.
    if (BelowCost(goods))
    {
        return false;
    }
    if (SellingForMoney() && inStore > KeptForOrders(goods))
    {
        return true;
    }
    // Broke, one unit at a time goes to the shop even from the inputs kept for orders still to place, but
    // never from those of an order already paid and queued: it would wait for them for ever. With a
    // worker's goods waiting for a box that only the orders' inputs fill, even those go.
    const bool broke = Broke() && inStore > FieldCounts::QueuedInputs(goods);
    return (broke || FieldCounts::WorkerWaitsForRoom()) && inStore > 0 && onShelves == 0;
}

bool BelowCost(std::uint8_t goods)
{
    const std::uint16_t bought = TableCost::GetStoreHousePrice(goods);
    if (bought == 0 || TableCost::GetSalePrice(goods) >= bought || Growable(goods) ||
        OrderPriceOfUsing(goods) == 0)
    {
        return false;
    }
    Level* level = RunningLevel();
    if (level == nullptr)
    {
        return false;
    }
    for (EntityBuilding* building : EntitiesOf<EntityBuilding>(*level))
    {
        const BuildingKind* kind = building->GetKind();
        if (kind != nullptr && !building->IsForSale() && goods >= kind->product && goods < kind->product + 3)
        {
            return false; // made on the field, not only bought
        }
    }
    return true;
}

std::int32_t OrderPriceOfUsing(std::uint8_t goods)
{
    // The dearest order of a goal's building that takes these goods in: bought inputs are worth
    // nothing without the money to order what they go into.
    std::int32_t price = 0;
    for (const auto& [wanted, count] : FieldCounts::GoalsLeft())
    {
        for (std::uint8_t type = 0; type < 255; ++type)
        {
            const BuildingKind* kind = BuildingKind::Find(type);
            if (kind != nullptr && wanted >= kind->product && wanted < kind->product + 3 &&
                (kind->firstInput == goods || (kind->fairy && kind->secondInput == goods)))
            {
                price = std::max<std::int32_t>(price, EntityTask::OrderPrice(wanted));
            }
        }
    }
    return price;
}

bool InputsInStock(const BuildingKind& kind, std::int32_t queued)
{
    // A fairy's building takes both inputs at once: ordered while one of them is still to be made, its
    // fairy waits at the storehouse with the first in hand, over the flag, and the order's price is spent.
    if (FieldCounts::InStock(kind.firstInput) <= queued)
    {
        return false;
    }
    if (!kind.fairy || kind.secondInput == kind.firstInput)
    {
        return true;
    }
    return FieldCounts::InStock(kind.secondInput) > queued;
}

} // namespace FieldNeeds
