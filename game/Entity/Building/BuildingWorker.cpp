/*
 * Passes each call on to the worker when there is one. When the pointer is null it gives a fixed
 * answer instead: false, 0, no action, or a shared empty cost record. A building can thus hold no
 * worker and still make these calls without checks of its own.
 */
#include "game/Entity/Building/BuildingWorker.h"

#include "game/Entity/EntityWorker.h"
#include "game/Game/Tables/CostRecord.h"

struct WalkTarget;

bool BuildingWorker::IsActive(const EntityWorker* worker)
{
    return worker != nullptr && worker->IsActive();
}

bool BuildingWorker::IsBusy(const EntityWorker* worker)
{
    return worker != nullptr && worker->IsBusy();
}

void BuildingWorker::SetBusy(EntityWorker* worker, bool busy)
{
    if (worker != nullptr)
    {
        worker->SetBusy(busy);
    }
}

bool BuildingWorker::IsFirstVisitPending(const EntityWorker* worker)
{
    return worker != nullptr && worker->IsFirstVisitPending();
}

std::uint8_t BuildingWorker::GetCarriedGoods(const EntityWorker* worker)
{
    return worker != nullptr ? worker->GetCarriedGoods() : 0;
}

void BuildingWorker::SetCarriedGoods(EntityWorker* worker, std::uint8_t goods)
{
    if (worker != nullptr)
    {
        worker->SetCarriedGoods(goods);
    }
}

bool BuildingWorker::CarriesBothInputs(const EntityWorker* worker)
{
    return worker != nullptr && worker->IsDeliveringBothInputs();
}

bool BuildingWorker::IsBringingOutAUnit(const EntityWorker* worker)
{
    return worker != nullptr && worker->IsBringingOutAUnit();
}

std::uint16_t BuildingWorker::GetUpgradeLevel(const EntityWorker* worker)
{
    // 0 without a worker, so a price for "the next level" then asks for level 1.
    return worker != nullptr ? worker->GetUpgradeLevel() : 0;
}

const CostRecord& BuildingWorker::GetCost(const EntityWorker* worker)
{
    // A function-local static, so the reference returned for a null worker outlives the call;
    // every such caller shares this one default-built record.
    static const CostRecord none;
    return worker != nullptr ? worker->GetCost() : none;
}

bool BuildingWorker::Upgrade(EntityWorker* worker)
{
    return worker != nullptr && worker->Upgrade();
}

bool BuildingWorker::GoTo(EntityWorker* worker, const WalkTarget& target, std::uint8_t mode)
{
    return worker != nullptr && worker->GoTo(target, mode);
}

void BuildingWorker::SetDream(EntityWorker* worker, std::int32_t frame)
{
    if (worker != nullptr)
    {
        worker->SetDream(frame);
    }
}

void BuildingWorker::StartAction(EntityWorker* worker, std::int32_t code)
{
    if (worker != nullptr)
    {
        worker->StartAction(code);
    }
}

void BuildingWorker::PlayIdle(EntityWorker* worker, float dt)
{
    if (worker != nullptr)
    {
        worker->PlayIdle(dt);
    }
}

bool BuildingWorker::IsFairy(const EntityWorker* worker)
{
    // Only the fairy type counts; a null worker reads as not a fairy.
    return worker != nullptr && worker->GetType() == EntityWorker::kFairy;
}
