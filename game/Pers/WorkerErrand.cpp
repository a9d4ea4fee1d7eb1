/*
 * Helpers for a worker's errand: they find the level's storehouse and a walk target at it, view a
 * home entity as a building, store the worker's carried goods, start a building's run, time the
 * worker's complaints and pick an idle number. They keep no state of their own; NagDue advances a
 * timer that the caller owns.
 */
#include "game/Pers/WorkerErrand.h"

#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Random.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Pers/Pers.h"

namespace
{

constexpr float kDeliveredWorkRate = 1.0f;

} // namespace

EntityStorehouse* WorkerErrand::Storehouse()
{
    EntityManager* entities = LevelLookup::Entities();
    // Null when there is no entity manager or the storehouse entity is not an EntityStorehouse.
    return entities != nullptr ? dynamic_cast<EntityStorehouse*>(entities->GetEntity(Entity::kStorehouse))
                               : nullptr;
}

bool WorkerErrand::StorehouseTarget(WalkTarget& out)
{
    EntityStorehouse* store = Storehouse();
    return store != nullptr && store->GetWalkTarget(&out, 0);
}

EntityBuilding* WorkerErrand::Building(Entity* home)
{
    // Null for a null home or one that is not a building.
    return dynamic_cast<EntityBuilding*>(home);
}

bool WorkerErrand::StoreCarried(Pers& worker, EntityStorehouse& store)
{
    // When the store refuses the goods, they stay carried and the worker shows kCannotGoOn.
    if (!store.GetCells().PutGoods(worker.GetCarriedGoods()))
    {
        worker.SetDream(kCannotGoOn);
        return false;
    }
    Korrin::PlaySoundOnce("adding_goods_to_storehouse");
    worker.SetCarriedGoods(0);
    worker.SetDream(Pers::kNoDream);
    return true;
}

void WorkerErrand::StartWork(EntityBuilding& building)
{
    // A building with no runs left is not started.
    if (building.GetRunsLeft() == EntityBuilding::kNoRun)
    {
        return;
    }
    building.SetRemainingWork(EntityBuilding::kFullWork);
    building.SetWorkRate(kDeliveredWorkRate);
    building.SetWorkProgress(0.0f);
    building.SetDoorRate(-EntityBuilding::kDoorRate);
}

bool WorkerErrand::NagDue(float& timer, float dt, float interval, std::int32_t dream)
{
    // With an interval of 2, the call that brings the timer to 2.1 resets it and checks the dream.
    timer += dt;
    if (timer <= interval)
    {
        return false;
    }
    timer = 0.0f;
    return dream == kCannotGoOn || (dream >= kFirstMissingInput && dream <= kLastMissingInput);
}

int WorkerErrand::IdleNumber()
{
    // One of 1, 2 or 3.
    return Korrin::Rand() % 3 + 1;
}
