// The garden's decisions for its gardener: where it walks next and why it waits.
#include "engine/Log/LogLine.h"
#include "engine/Log/LogManager.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/Garden/BedGardener.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Garden/Plant.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Field/IJ.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Longer paths than this never reach a well.
constexpr std::int32_t kWellSearchLimit = 500;

// The gardener takes new work while it shows no bubble or only waits for water.
bool IsFree(const EntityWorker* gardener)
{
    // A missing gardener reads as kNoDream and so counts as free. The no-water bubble also counts
    // as free, so a gardener waiting for a well can still be sent to other work.
    const std::int32_t dream = gardener != nullptr ? gardener->GetFrameIndexDream() : EntityWorker::kNoDream;
    return dream == EntityWorker::kNoDream || dream == BedGardener::kDreamNoWater;
}

// A bed with a crop but no fruit yet is the one the gardener brings water to.
bool WaitsForWater(const Plant& bed)
{
    return bed.HasCrop() && bed.GetFruitCount() == 0;
}

} // namespace

// out starts at (I, J) without an entity and stays so when no well has an order or every path is
// 500 steps or longer. An unreachable well is taken only while best is still 500; any reachable
// well with fewer steps replaces it. Example: an unreachable well A, then well B at 12 steps,
// gives B with its entity; B first, then A, keeps B. The result is true whenever some well has an
// order, even when out has no entity.
bool EntityGarden::FindNearestWaterWell(std::int32_t i, std::int32_t j, WalkTarget& out)
{
    out = {i, j, nullptr};
    EntityManager* entities = LevelLookup::Entities();
    GameField* field = LevelLookup::Field();
    if (entities == nullptr || field == nullptr)
    {
        return false;
    }
    bool found = false;
    std::int32_t best = kWellSearchLimit;
    std::vector<IJ> path;
    const auto [first, last] = entities->GetEntities().equal_range(kWaterWell);
    for (auto it = first; it != last; ++it)
    {
        Entity* well = it->second;
        if (well->GetTaskCount() == 0)
        {
            continue;
        }
        found = true;
        field->FindPath({i, j}, {well->GetWalkI(), well->GetWalkJ()}, path);
        const auto steps = static_cast<std::int32_t>(path.size());
        if (path.empty())
        {
            if (best == kWellSearchLimit)
            {
                out = {well->GetWalkI(), well->GetWalkJ(), nullptr};
            }
        }
        else if (steps < best)
        {
            out = {well->GetWalkI(), well->GetWalkJ(), well};
            best = steps;
        }
    }
    return found;
}

WalkTarget EntityGarden::IdlePlace() const
{
    // mSide 0 puts the idle place on the right and 1 on the left; any other value picks by column,
    // so a garden in the left half of the field idles to its right. With mWalkI 10 the place is
    // column 11 on the right or 8 on the left.
    const bool right = mSide == 0 || (mSide != 1 && mWalkI < FieldGeometry::kColumns / 2);
    return {right ? mWalkI + 1 : mWalkI - 2, mWalkJ, const_cast<EntityGarden*>(this)};
}

WalkTarget EntityGarden::BedTarget(std::size_t index) const
{
    return {mBeds[index]->GetWalkI(), mBeds[index]->GetWalkJ(), const_cast<EntityGarden*>(this)};
}

std::size_t EntityGarden::FindBed(bool (*test)(const Plant&)) const
{
    for (std::size_t b = 0; b < kBeds; ++b)
    {
        if (test(*mBeds[b]))
        {
            return b;
        }
    }
    return kBeds;
}

// Every kind starts from the idle place, so a kind that finds no bed leaves that place in target.
// A busy gardener gets no sow, water or harvest bed. The harvest kind also stores the chosen bed
// in mCurrentBed (kNoBed when there is none), which the current-bed operations read later.
bool EntityGarden::GetWalkTarget(WalkTarget* out, std::uint8_t kind)
{
    WalkTarget target = IdlePlace();
    bool available = false;
    switch (kind)
    {
    case kIdleTarget:
        available = true;
        break;
    case kSowTarget:
        available = BedTargetIf(
            IsFree(mWorker), [](const Plant& p) { return !p.HasCrop(); }, target);
        break;
    case kWaterTarget:
        if (!IsFree(mWorker))
        {
            return false;
        }
        available = BedTargetIf(true, WaitsForWater, target);
        if (!available && mWorker != nullptr)
        {
            // Nobody waits for the pail any more: it is poured away and the gardener goes back.
            mWorker->SetCarriedGoods(0);
        }
        break;
    case kHarvestTarget:
        if (!IsFree(mWorker))
        {
            return false;
        }
        mCurrentBed = static_cast<std::uint32_t>(
            FindBed([](const Plant& p) { return p.HasCrop() && p.GetFruitCount() > 0 && p.IsRipe(); }));
        available = mCurrentBed < kBeds;
        if (available)
        {
            target = BedTarget(mCurrentBed);
        }
        break;
    case kStorehouseTarget:
        return StorehouseTarget(out);
    // This kind is always reported available: when no bed holds a crop, the idle place is handed
    // out instead.
    case kFirstCropTarget:
        available = true;
        BedTargetIf(
            true, [](const Plant& p) { return p.HasCrop(); }, target);
        break;
    default:
        return false;
    }
    // The water target names the idle place even when no bed waits.
    if (out != nullptr && (available || kind == kWaterTarget))
    {
        *out = target;
    }
    return available;
}

// On false, target keeps what the caller put there, which is how GetWalkTarget keeps its
// idle-place default.
bool EntityGarden::BedTargetIf(bool allowed, bool (*test)(const Plant&), WalkTarget& target) const
{
    const std::size_t bed = allowed ? FindBed(test) : kBeds;
    if (bed >= kBeds)
    {
        return false;
    }
    target = BedTarget(bed);
    return true;
}

bool EntityGarden::StorehouseTarget(WalkTarget* out)
{
    // Nothing carried, or a pail of water, means there is no crop to deliver. A nonzero load also
    // implies mWorker is set, which the bubble calls below rely on.
    const std::uint8_t carried = mWorker != nullptr ? mWorker->GetCarriedGoods() : 0;
    if (carried == 0 || BedGardener::IsWater(carried))
    {
        return false;
    }
    Korrin::LogLine("0 param==4");
    Korrin::LogLine("param==4");
    EntityManager* entities = LevelLookup::Entities();
    auto* storehouse =
        entities != nullptr ? dynamic_cast<EntityStorehouse*>(entities->GetEntity(kStorehouse)) : nullptr;
    if (storehouse == nullptr)
    {
        return false;
    }
    if (storehouse->GetCells().IsFull())
    {
        mWorker->SetDream(BedGardener::kDreamStorehouseFull);
        return false;
    }
    mWorker->SetDream(BedGardener::kDreamToStorehouse);
    Korrin::LogLine("DFDSDSD");
    return storehouse->GetWalkTarget(out, 0);
}

void EntityGarden::UpdateTask(float dt)
{
    // The excess over 0.3 s is dropped on reset: with dt 0.2 the timer reads 0.2, then 0.4,
    // decides, and starts again from 0.
    mDecisionTimer += dt;
    if (mDecisionTimer <= kDecisionInterval)
    {
        return;
    }
    mDecisionTimer = 0.0f;
    if (!IsGardenerHired() || mWorker->IsBusy())
    {
        return;
    }
    EntityWorker& gardener = *mWorker;
    WalkTarget target;
    // The order of the checks below is the priority: first visit, crop to the storehouse, ripe
    // bed, sowing, water, then idling.
    if (gardener.IsFirstVisitPending() && GetWalkTarget(&target, kIdleTarget))
    {
        Korrin::LogLine("EntityGarden::UpdateTask Нечего  GetFirstBuy");
        Send(target, 0, dt);
        return;
    }
    if (GetWalkTarget(&target, kStorehouseTarget))
    {
        Korrin::LogLine("EntityGarden::UpdateTask относим на склад ");
        if (!Send(target, 0, dt))
        {
            Korrin::LogLine("EntityGarden::UpdateTask относим на склад1");
        }
        return;
    }
    if (GetWalkTarget(&target, kHarvestTarget))
    {
        Korrin::LogLine("EntityGarden::UpdateTask собираем урожай");
        // Harvest calls GoTo directly, so a harvest walk that fails falls through to sowing
        // without the no-way bubble that Send would show.
        if (gardener.GoTo(target, 0))
        {
            gardener.SetDream(EntityWorker::kNoDream);
            gardener.SetBusy(true);
            return;
        }
    }
    // Sowing needs a queued order in mTasks and an empty bed; the GoTo argument 1 marks the walk
    // as sowing.
    if (!mTasks.empty() && GetWalkTarget(&target, kSowTarget) && gardener.GoTo(target, 1))
    {
        gardener.SetBusy(true);
        Korrin::LogLine("EntityGarden::UpdateTask САЖАЕМ");
        return;
    }
    if (SendForWater(dt))
    {
        return;
    }
    // Busy is cleared after the idle walk so that the next decision may replace it.
    GetWalkTarget(&target, kIdleTarget);
    Korrin::LogLine("EntityGarden::UpdateTask Нечего не далаем");
    gardener.GoTo(target, 0);
    gardener.SetBusy(false);
    gardener.PlayIdle(dt);
}

bool EntityGarden::Send(const WalkTarget& target, std::uint8_t sowing, float dt)
{
    EntityWorker& gardener = *mWorker;
    if (gardener.GoTo(target, sowing))
    {
        gardener.SetDream(EntityWorker::kNoDream);
        gardener.SetBusy(true);
        return true;
    }
    gardener.SetDream(BedGardener::kDreamNoWay);
    gardener.PlayIdle(dt);
    return false;
}

bool EntityGarden::SendForWater(float dt)
{
    EntityWorker& gardener = *mWorker;
    // Any other bubble, such as the storehouse ones, keeps the gardener from water errands.
    const std::int32_t dream = gardener.GetFrameIndexDream();
    if (dream != EntityWorker::kNoDream && dream != BedGardener::kDreamNoWater &&
        dream != BedGardener::kDreamNoWay)
    {
        return false;
    }
    for (const std::unique_ptr<Plant>& bed : mBeds)
    {
        // A bed with no crop, no sown mark, or fruit already needs no water; the bubble is cleared
        // and the next bed is tried.
        if (!bed->HasCrop() || bed->GetSownMark() == 0 || bed->GetFruitCount() != 0)
        {
            gardener.SetDream(EntityWorker::kNoDream);
            continue;
        }
        WalkTarget target;
        // No well anywhere has an order: the gardener shows the no-water bubble, which IsFree
        // still treats as free, and the decision ends.
        if (!FindNearestWaterWell(bed->GetWalkI(), bed->GetWalkJ(), target))
        {
            gardener.SetDream(BedGardener::kDreamNoWater);
            Korrin::LogLine("EntityGarden::UpdateTask думаем о колодце");
            gardener.PlayIdle(dt);
            return true;
        }
        // A well has an order but no path shorter than 500 steps was found. The gardener walks
        // toward the target cell without becoming busy, so the next decision tries again.
        if (target.entity == nullptr)
        {
            gardener.SetDream(BedGardener::kDreamNoWay);
            if (Korrin::LogManager* log = Korrin::LogManager::Peek())
            {
                log->Write("EntityGarden::UpdateTask думаем о веревке %i,%i", target.I, target.J);
            }
            gardener.GoTo(target, 0);
            gardener.PlayIdle(dt);
            return true;
        }
        gardener.SetDream(EntityWorker::kNoDream);
        // A failed walk to a reachable well moves on to the next bed. A false result after the
        // loop lets UpdateTask send the gardener to idle.
        if (gardener.GoTo(target, 0))
        {
            gardener.SetBusy(true);
            return true;
        }
    }
    return false;
}
