/*
 * Sends the automatic player to the gardens and wells, one action per call: each function returns
 * at the first click it queued. For each built garden, TendGardens tries in order to buy it if it
 * is for sale, hire its gardener, sow a crop the goals still lack, upgrade the garden for a crop
 * above its level, and, while the money goal is open, sow the dearest crop it can for selling.
 * TendWells orders a small pail at an idle well, but only while some garden has a crop or a task.
 */
#include "tools/autoplay/GardenChores.h"

#include "game/Entity/EntityTask.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Garden/EntityWaterWell.h"
#include "game/Game/Tables/TableCost.h"
#include "tools/autoplay/FieldAccess.h"
#include "tools/autoplay/FieldClicks.h"
#include "tools/autoplay/FieldCounts.h"
#include "tools/autoplay/FieldNeeds.h"

#include <algorithm>
#include <string>

namespace GardenChores
{

using FieldAccess::RunningEntitiesOf;

namespace
{

// The garden's upgrade button is open and the money pays its price: a player reads the price on the
// button and does not select a garden to look at an upgrade the money cannot buy.
bool CanBuyUpgrade(const EntityGarden& garden)
{
    const CostRecord& cost = garden.GetCost();
    const std::uint16_t level = garden.GetUpgradeLevel();
    // An upgrade is possible while the level is below both maxLevel and upgradeLevel. Its price is
    // that of the next level, so at level 1 the garden pays the price of level 2.
    return level < cost.maxLevel && level < cost.upgradeLevel &&
           FieldCounts::Money() >= CostRecord::GetLevelValue(static_cast<std::uint16_t>(level + 1), cost);
}

} // namespace

bool TendGardens(FieldClicks& clicks, Hands& hands)
{
    // Worked out once for all gardens in this call.
    const std::map<std::uint8_t, std::int32_t> wanted = FieldNeeds::Wanted();
    for (EntityGarden* garden : RunningEntitiesOf<EntityGarden>())
    {
        if (garden->IsConstructing())
        {
            continue;
        }
        if (garden->IsForSale())
        {
            const CostRecord& cost = garden->GetCost();
            // The price at level 0 is the garden's purchase price.
            if (FieldCounts::Money() >= static_cast<std::int32_t>(CostRecord::GetLevelValue(0, cost)))
            {
                if (clicks.ClickObjectThenButton(*garden, "TABGARDEN_BUY", hands))
                {
                    return true;
                }
            }
            continue;
        }
        if (!garden->IsGardenerHired())
        {
            if (clicks.ClickObjectThenButton(*garden, "CHAR_BUY", hands, 1))
            {
                return true;
            }
            continue;
        }
        // A garden never gets more than two tasks queued, even when its own limit is higher.
        if (garden->GetTaskCount() >= garden->GetTaskLimit() || garden->GetTaskCount() >= 2)
        {
            continue;
        }
        // The crops the goals (and the goals' buildings) want; a crop above the garden's level asks for
        // its upgrade.
        bool upgradeWanted = false;
        // The five crops are consecutive plant types from kCarrot, and crop k needs garden level k
        // or more. With k 2 at level 1, the garden asks for an upgrade instead.
        for (std::uint8_t k = 0; k < 5; ++k)
        {
            const auto crop = static_cast<std::uint8_t>(Plant::kCarrot + k);
            const auto found = wanted.find(crop);
            const std::int32_t need = found != wanted.end() ? found->second : 0;
            // A crop is passed over when the stock, the shelves and production together already
            // cover the need.
            if (need <= 0 ||
                FieldCounts::InStock(crop) + FieldCounts::OnShelves(crop) + FieldCounts::InProduction(crop) >=
                    need)
            {
                continue;
            }
            if (k > garden->GetUpgradeLevel())
            {
                upgradeWanted = true;
                continue;
            }
            // Here the wanted crop only has to be paid for; the reserve is kept only in the
            // selling pass below.
            if (FieldCounts::Money() < TableCost::GetGoodsCost(k))
            {
                continue;
            }
            // Buttons GARDEN_TASK1 to GARDEN_TASK5 stand for crops 0 to 4.
            if (clicks.ClickObjectThenButton(*garden, "GARDEN_TASK" + std::to_string(k + 1), hands, 0))
            {
                return true;
            }
        }
        // The upgrade is tried only when no lower wanted crop was sown first.
        if (upgradeWanted && CanBuyUpgrade(*garden) &&
            clicks.ClickObjectThenButton(*garden, "GARDEN_UPGRADE", hands, 0))
        {
            return true;
        }
        // Crops sell: with the money goal open, grow the dearest crop the garden has, keeping the money
        // the goals' buildings need.
        if (FieldNeeds::SellingForMoney() && garden->GetTaskCount() < 2)
        {
            // Counts down from the highest crop the garden's level allows, capped at crop 4. A
            // crop is skipped once 8 or more are in stock and on the shelves, or when its cost
            // would eat into the reserve.
            for (int k = std::min<int>(garden->GetUpgradeLevel(), 4); k >= 0; --k)
            {
                const auto crop = static_cast<std::uint8_t>(Plant::kCarrot + k);
                if (FieldNeeds::Affords(TableCost::GetGoodsCost(k)) &&
                    FieldCounts::InStock(crop) + FieldCounts::OnShelves(crop) < 8 &&
                    clicks.ClickObjectThenButton(*garden, "GARDEN_TASK" + std::to_string(k + 1), hands, 0))
                {
                    return true;
                }
            }
        }
    }
    return false;
}

bool TendWells(FieldClicks& clicks, Hands& hands)
{
    bool gardensNeedWater = false;
    for (EntityGarden* garden : RunningEntitiesOf<EntityGarden>())
    {
        for (std::size_t bed = 0; bed < EntityGarden::kBeds; ++bed)
        {
            // Becomes true once any garden has a crop in a bed or a queued task. The loop still
            // runs over all beds.
            gardensNeedWater =
                gardensNeedWater || garden->GetBed(bed).HasCrop() || garden->GetTaskCount() > 0;
        }
    }
    if (!gardensNeedWater)
    {
        return false;
    }
    for (EntityWaterWell* well : RunningEntitiesOf<EntityWaterWell>())
    {
        // Only a well with no queued task that is not busy gets the order.
        if (well->GetTaskCount() == 0 && !well->IsBusy() &&
            FieldCounts::Money() >= EntityTask::OrderPrice(EntityWaterWell::kSmallPail))
        {
            if (clicks.ClickObjectThenButton(*well, "WAT_TASK1", hands))
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace GardenChores
