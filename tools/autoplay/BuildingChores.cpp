/*
 * Makes at most one click sequence per call toward the goods that the goals still lack. For each
 * running, built building it finds the first of its three products that is short. It then buys the
 * building if it is for sale, hires a worker if none is active, or else orders that product when
 * the building can take the order.
 */
#include "tools/autoplay/BuildingChores.h"

#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/EntityTask.h"
#include "game/Pers/Pers.h"
#include "tools/autoplay/FieldAccess.h"
#include "tools/autoplay/FieldClicks.h"
#include "tools/autoplay/FieldCounts.h"
#include "tools/autoplay/FieldNeeds.h"

#include <string>

namespace BuildingChores
{

using FieldAccess::RunningEntitiesOf;

bool TendBuildings(FieldClicks& clicks, Hands& hands)
{
    const std::map<std::uint8_t, std::int32_t> goals = FieldNeeds::Wanted();
    for (EntityBuilding* building : RunningEntitiesOf<EntityBuilding>())
    {
        const BuildingKind* kind = building->GetKind();
        if (kind == nullptr || building->IsConstructionPlaying())
        {
            continue;
        }
        // The order of the building that a goal, or a goal's building, wants, if any.
        int order = -1;
        std::int32_t need = 0;
        // The kind's three products are kind->product + 0, 1 and 2. The shortfall is the goal
        // minus the goods in stock, on shelves and in production. For example, a goal of 10 with 4
        // in stock, 2 on shelves and 3 in production is short by 1.
        for (int k = 0; k < 3; ++k)
        {
            const auto goods = static_cast<std::uint8_t>(kind->product + k);
            if (const auto found = goals.find(goods); found != goals.end())
            {
                const std::int32_t short_ = found->second - FieldCounts::InStock(goods) -
                                            FieldCounts::OnShelves(goods) - FieldCounts::InProduction(goods);
                if (short_ > 0)
                {
                    order = k;
                    need = short_;
                    break;
                }
            }
        }
        if (order < 0)
        {
            continue;
        }
        if (building->IsForSale())
        {
            if (clicks.ClickObjectThenButton(*building, "TABBUILDING_BUY", hands))
            {
                // Returning on the first click that is made keeps each call to one action. A
                // building whose click fails lets the loop go on to the next building.
                return true;
            }
            continue;
        }
        if (building->GetWorker() == nullptr || !building->GetWorker()->IsActive())
        {
            if (clicks.ClickObjectThenButton(*building, "CHAR_BUY", hands, 1))
            {
                return true;
            }
            continue;
        }
        const auto product = static_cast<std::uint8_t>(kind->product + order);
        // An order needs a free task slot under both the building's limit and 2, inputs for one
        // more task, and money for the product's order price.
        if (need > 0 && building->GetTaskCount() < building->GetTaskLimit() && building->GetTaskCount() < 2 &&
            FieldNeeds::InputsInStock(*kind, static_cast<std::int32_t>(building->GetTaskCount())) &&
            FieldCounts::Money() >= EntityTask::OrderPrice(product))
        {
            if (clicks.ClickObjectThenButton(*building, "BUILDING_TASK" + std::to_string(order + 1), hands,
                                             0))
            {
                return true;
            }
        }
    }
    // False means no building needed any click on this call.
    return false;
}

} // namespace BuildingChores
