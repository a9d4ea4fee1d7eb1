/*
 * Drives a gardener's errands once a walk ends. OnPathEnd plays a one-time magic effect on the
 * first arrival. After that it hands each arrival to the well, storehouse or garden handler,
 * chosen by the walk target's type. The handlers pass the errand along through mWorkPhase, mCrop
 * and mCarriedGoods: a well hands out a queued order and starts drawing water, and the garden
 * either takes water into its first empty bed, harvests a ripe bed or sows the next paid order.
 * The storehouse takes the carried goods, mBusy marks an errand in progress, and HandBack settles
 * carried crops and a held pail when the gardener is dismissed.
 */
#include "engine/Log/LogLine.h"
#include "engine/Log/LogManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/Garden/BedGardener.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Garden/EntityWaterWell.h"
#include "game/Entity/Garden/Plant.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersRunGardener.h"
#include "game/Pers/WorkerErrand.h"
#include "game/Pers/WorkerMagic.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

// A crop with an unknown id is harvested as wheat.
constexpr std::uint8_t kFallbackCrop = Plant::kWheat;
// Subtracted from water goods to give the value passed to FillFirstEmptyBed: carried goods of 127
// would pass 2.
constexpr std::uint8_t kWaterFruitBase = 125;

} // namespace

void PersRunGardener::OnPathEnd(std::int32_t I, std::int32_t J)
{
    if (mWalkTarget == nullptr)
    {
        Korrin::LogLine("EndPathAnimation");
        Stand();
        return;
    }
    // The first arrival only starts the magic effect, offset 30 on y from the root, and marks the
    // gardener busy; it returns without running any arrival handler.
    if (mFirstVisitPending != 0)
    {
        const Korrin::Vector2 root = GetRootPosition();
        mMagic.Start({root.x, root.y + 30.0f});
        mFirstVisitPending = 0;
        PlayAnimation("magic", kKeepFacing);
        mWaitingForAnimationEnd = 1;
        Korrin::PlaySoundOnce("pers_magic");
        mBusy = 1;
        return;
    }
    Korrin::LogLine("PersRunGardener::EndPathAnimation");
    // A walk that ends with no errand running just stands, whatever the target is.
    if (mBusy == 0)
    {
        Stand();
        Korrin::LogLine("STT11");
        return;
    }
    switch (mWalkTarget->GetType())
    {
    case Entity::kWaterWell:
        ArriveAtWell(I, J);
        break;
    case Entity::kStorehouse:
        ArriveAtStorehouse();
        break;
    case Entity::kGarden:
        ArriveAtGarden();
        break;
    default:
        Stand();
        Korrin::LogLine("STT11");
        break;
    }
}

void PersRunGardener::ArriveAtWell(std::int32_t I, std::int32_t J)
{
    EntityWaterWell* well = TargetWell();
    if (well == nullptr)
    {
        return;
    }
    // Pouring restarts from zero on every well visit, with or without an order.
    mPouring = 0.0f;
    // The well's first queued order becomes the crop being fetched and leaves the well's queue, so
    // no second gardener draws for it.
    if (well->GetTaskCount() > 0)
    {
        mCrop = well->GetTask(0);
        well->PopTask();
        mWorkPhase = kDrawingWater;
        PlayAnimation("getwater", kRight);
        mWaitingForAnimationEnd = 1;
        return;
    }
    // Another gardener or the thief took the order: the next well with one, else back to the garden.
    EntityGarden* garden = Garden();
    if (garden == nullptr)
    {
        Stand();
        mBusy = 0;
        return;
    }
    WalkTarget target;
    // FindNearestWaterWell fills target only on success; otherwise the garden's idle spot is used.
    // mBusy is cleared, so the next path end stands instead of re-entering a handler.
    if (!garden->FindNearestWaterWell(I, J, target))
    {
        garden->GetWalkTarget(&target, EntityGarden::kIdleTarget);
    }
    GoTo(target, 0);
    mBusy = 0;
}

void PersRunGardener::ArriveAtStorehouse()
{
    Korrin::LogLine("TE_STOREHOUSE");
    EntityStorehouse* storehouse = WorkerErrand::Storehouse();
    // The storehouse may refuse the goods; they then stay in hand and the gardener shows the
    // full-storehouse dream, which RetryStorehouse clears when it sets off again.
    if (storehouse != nullptr && storehouse->GetCells().PutGoods(mCarriedGoods))
    {
        Korrin::PlaySoundOnce("adding_goods_to_storehouse");
        mCarriedGoods = 0;
    }
    else
    {
        SetDream(kDreamStorehouseFull);
    }
    Stand();
    mBusy = 0;
}

void PersRunGardener::ArriveAtGarden()
{
    EntityGarden* garden = TargetGarden();
    if (garden == nullptr)
    {
        return;
    }
    // Water comes first: it goes into the garden's first empty bed and the watering phase starts.
    if (IsWater(mCarriedGoods))
    {
        garden->FillFirstEmptyBed(static_cast<std::uint8_t>(mCarriedGoods - kWaterFruitBase));
        PlayAnimation("setwater", kKeepFacing);
        mWaitingForAnimationEnd = 1;
        mWorkPhase = kWatering;
        return;
    }
    // Any other goods in hand keep the garden idle for this arrival; mBusy is left as it was.
    if (mCarriedGoods != 0)
    {
        Stand();
        return;
    }
    std::uint8_t fruits = 0;
    const std::uint8_t ripe = garden->IsCurrentBedRipe(fruits);
    // A set mSowingFlag skips harvesting for this one arrival; it is cleared just below, so a
    // later arrival may harvest again.
    if (ripe != 0 && mSowingFlag == 0)
    {
        StartHarvest(ripe, fruits);
        return;
    }
    mSowingFlag = 0;
    // Sowing needs both a queued order and a bed without a crop; when either is missing the
    // gardener stands idle and the errand ends.
    if (garden->GetTaskCount() > 0 && Sow(*garden))
    {
        return;
    }
    Stand();
    mWaitingForAnimationEnd = 0;
    mBusy = 0;
    Korrin::LogLine("STT");
}

void PersRunGardener::StartHarvest(std::uint8_t crop, std::uint8_t fruits)
{
    SetDream(kNoDream);
    // HarvestOf picks the animation, the carry correction and the frame kept in mHarvestFrame from
    // the crop and its fruit count.
    const Harvest harvest = HarvestOf(crop, fruits);
    PlayAnimation(harvest.animation, kLeft);
    mCarryCorrectionId = harvest.correction;
    mHarvestFrame = harvest.frame;
    mCrop = IsCrop(crop) ? crop : kFallbackCrop;
    mWaitingForAnimationEnd = 1;
    mWorkPhase = kHarvesting;
}

bool PersRunGardener::Sow(EntityGarden& garden)
{
    std::size_t bed = 0;
    // Finds the first bed without a crop: with beds 0 and 1 growing, bed 2 receives the seed.
    while (bed < EntityGarden::kBeds && garden.GetBed(bed).HasCrop())
    {
        ++bed;
    }
    if (bed == EntityGarden::kBeds)
    {
        // Every bed grows: the paid order waits in the queue until one is free.
        return false;
    }
    // The first queued order decides the crop, is written into the free bed, and only then leaves
    // the garden's queue.
    mCrop = garden.GetTask(0);
    garden.GetBed(bed).SetType(mCrop);
    garden.RemoveTask(0, false);
    mWorkPhase = kSowing;
    PlayAnimation("drip", kKeepFacing);
    mWaitingForAnimationEnd = 1;
    Korrin::LogLine("SET DRIP");
    return true;
}

void PersRunGardener::RetryStorehouse()
{
    EntityStorehouse* storehouse = WorkerErrand::Storehouse();
    // With no storehouse or one still full, the gardener goes idle with the goods still in hand
    // and the dream unchanged.
    if (storehouse == nullptr || storehouse->GetCells().IsFull())
    {
        Stand();
        mBusy = 0;
        return;
    }
    WalkTarget target;
    storehouse->GetWalkTarget(&target, 0);
    GoTo(target, 0);
    SetDream(kNoDream);
    mBusy = 1;
}

void PersRunGardener::HandBack()
{
    // Only crops go back. The carried value is cleared even when the storehouse cannot take it, so
    // goods that do not fit are dropped after a log line.
    if (IsCrop(mCarriedGoods))
    {
        EntityStorehouse* storehouse = WorkerErrand::Storehouse();
        if (storehouse == nullptr || !storehouse->GetCells().PutGoodsInstant(mCarriedGoods))
        {
            if (Korrin::LogManager* log = Korrin::LogManager::Peek())
            {
                log->Write("PersRunGardener: no room in the storehouse for goods %i of a dismissed gardener",
                           static_cast<int>(mCarriedGoods));
            }
        }
        mCarriedGoods = 0;
    }
    // A gardener dismissed while drawing water still holds the well's pail, so it is handed back
    // to the well.
    if (mWorkPhase == kDrawingWater)
    {
        if (auto* well = dynamic_cast<EntityWaterWell*>(mWalkTarget))
        {
            well->ReleasePail();
        }
    }
}
