/*
 * Runs an errand boy bound to one building kind: he takes the building's first input from the
 * storehouse, carries it inside with "in_house", starts the building's work and later comes out
 * with "out_house" carrying the product to the storehouse. Most steps play an animation and set
 * mWaitingForAnimationEnd and mBusy; OnAnimationEnd then hands over to FinishAnimation, which
 * picks the next step by the animation that just ended. While mFirstVisitPending is set, an
 * animation ending at the building's door plays "magic" and switches him to the kind's look.
 * Upgrades raise his walk speed, and a nag sound repeats on the shared timer while he cannot go
 * on.
 */
#include "game/Pers/PersRunBoy.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Render/Skeleton.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/CorrectionTable.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Pers/Pers.h"
#include "game/Pers/WorkerErrand.h"

#include <memory>
#include <vector>

namespace
{

constexpr std::uint8_t kMill = 26;
constexpr std::uint8_t kFlour = 98;
constexpr float kBoyMagicBelowRoot = 30.0f;

} // namespace

// The base gets the errand boy's type code; the building kind he serves is kept in mKind.
PersRunBoy::PersRunBoy(std::uint8_t kind) : PersRun(kErrandBoy)
{
    mKind = kind;
    TakeCostRecord();
    mWalkSpeed = kHiredSpeed;
}

// Each of six building kinds has its own look; for any other kind the list is empty and Init adds
// only the normal look.
std::string PersRunBoy::KindListFile(std::uint8_t kind)
{
    switch (kind)
    {
    case 26:
        return "boy_miller_list.lua";
    case 30:
        return "boy_juicer_list.lua";
    case 34:
        return "boy_tomat_list.lua";
    case 46:
        return "boy_baker_list.lua";
    case 50:
        return "boy_sunflower_list.lua";
    case 62:
        return "boy_packer_list.lua";
    default:
        return {};
    }
}

// 0 when the kind is unknown; 0 also means empty hands, so ArriveAtBuilding then never lets him
// in.
std::uint8_t PersRunBoy::InputOf(std::uint8_t kind)
{
    const BuildingKind* building = BuildingKind::Find(kind);
    return building != nullptr ? building->firstInput : 0;
}

void PersRunBoy::Init()
{
    // Figures are rebuilt on each Init: index 0 the normal look, index 1 the kind's look that
    // BeginMagic switches to.
    ClearFigures();
    AddFigure(kErrandBoy, "boy_normal_list.lua");
    const std::string kindFile = KindListFile(mKind);
    if (!kindFile.empty())
    {
        AddFigure(mKind, kindFile);
        // The carried goods' corrections come from the same list file's "ObjList" table.
        mCorrections->Load(kindFile, "ObjList");
    }
    // The base Init runs after the figures exist, since it reads OffsetUp through
    // ReadSkeletonNumber.
    PersRun::Init();
    PlayAnimation("stand", kKeepFacing);
}

void PersRunBoy::SetActive(bool on)
{
    PersRun::SetActive(on);
    if (on)
    {
        // Each activation starts at hired speed with the nag timer at zero.
        mWalkSpeed = kHiredSpeed;
        mNagTimer = 0.0f;
    }
}

bool PersRunBoy::Upgrade()
{
    if (!PersRun::Upgrade())
    {
        return false;
    }
    if (mUpgradeLevel == 1)
    {
        mWalkSpeed = kLevel1Speed;
    }
    else if (mUpgradeLevel == 2)
    {
        mWalkSpeed = kLevel2Speed;
    }
    return true;
}

std::string PersRunBoy::GetAnimationVariant(const std::string& name) const
{
    if (mCarriedGoods == 0)
    {
        return name;
    }
    // Example: a mill boy carrying flour plays "run2", any boy carrying anything else "run1",
    // empty hands the plain name; so entering with goods ends as "in_house1" while "out_house" is
    // played with empty hands.
    return name + (mKind == kMill && mCarriedGoods == kFlour ? "2" : "1");
}

EntityBuilding* PersRunBoy::Building() const
{
    return WorkerErrand::Building(mHomeEntity);
}

bool PersRunBoy::Plays(const char* name) const
{
    return GetAnimationName() == name;
}

bool PersRunBoy::IsBringingOutAUnit() const
{
    return GetCarriedGoods() == 0 && Plays("out_house");
}

void PersRunBoy::StartAction(std::int32_t code)
{
    EntityBuilding* building = Building();
    // Only action code 0 starts anything, and only with a building.
    if (code != 0 || building == nullptr)
    {
        return;
    }
    // He steps out on the building's side and counts as inside until LeaveWithProduct.
    PlayAnimation("out_house", building->GetSide());
    mBusy = 1;
    building->SetWorkerInside(true);
    mWaitingForAnimationEnd = 1;
}

void PersRunBoy::PlayIdle(float dt)
{
    mAnimationTimer += dt;
    // The timer runs up to kIdleDelay; each idle then restarts it from zero and makes him busy
    // until the idle ends.
    if (mAnimationTimer <= kIdleDelay)
    {
        return;
    }
    mAnimationTimer = 0.0f;
    if (mDreamFrame == WorkerErrand::kCannotGoOn)
    {
        PlayAnimation("idle_p", kKeepFacing);
    }
    else
    {
        PlayAnimation("idle" + std::to_string(WorkerErrand::IdleNumber()), kKeepFacing);
    }
    mWaitingForAnimationEnd = 1;
    mBusy = 1;
}

void PersRunBoy::OnPathEnd(std::int32_t /*I*/, std::int32_t /*J*/)
{
    // A walk without a target, or after he stopped being busy, just ends standing.
    if (mWalkTarget == nullptr || mBusy == 0)
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    // His own building: its type equals his kind. He does not go in while "magic" still plays.
    if (mWalkTarget->GetType() == mKind)
    {
        if (EntityBuilding* building = Building(); building != nullptr && !Plays("magic"))
        {
            ArriveAtBuilding(*building);
        }
        return;
    }
    if (mWalkTarget->GetType() == Entity::kStorehouse)
    {
        ArriveAtStorehouse();
    }
}

void PersRunBoy::ArriveAtBuilding(EntityBuilding& building)
{
    // Only the building's input lets him in; anything else, or nothing, leaves him standing at the
    // door.
    if (mCarriedGoods == 0 || mCarriedGoods != InputOf(mKind))
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    PlayAnimation("in_house", building.GetSide());
    mBusy = 1;
    building.SetWorkerInside(true);
    mWaitingForAnimationEnd = 1;
}

void PersRunBoy::ArriveAtStorehouse()
{
    EntityStorehouse* store = WorkerErrand::Storehouse();
    EntityBuilding* building = Building();
    // Whatever he carries is stored first, so the pick-up below sees empty hands.
    if (store != nullptr && mCarriedGoods != 0)
    {
        WorkerErrand::StoreCarried(*this, *store);
    }
    const std::uint8_t input = InputOf(mKind);
    // A new input is fetched only when the building has no run, has an order waiting and the
    // storehouse holds that input.
    if (store != nullptr && building != nullptr && mCarriedGoods == 0 &&
        building->GetRunsLeft() == EntityBuilding::kNoRun && building->GetTaskCount() > 0 &&
        store->GetCells().HasGoods(input))
    {
        store->GetCells().PickItemAnimatedById(input);
        // The order's run starts while his hands are still empty.
        building->RemoveTask(0, false);
        mCarriedGoods = input;
    }
    StandFree();
}

void PersRunBoy::StandFree()
{
    PlayAnimation("stand", kKeepFacing);
    mBusy = 0;
}

bool PersRunBoy::StandsAtBuilding() const
{
    // His building's walk target with mode 0 is the door cell compared below.
    WalkTarget door;
    if (mHomeEntity == nullptr || !mHomeEntity->GetWalkTarget(&door, 0))
    {
        return false;
    }
    std::int32_t I = 0;
    std::int32_t J = 0;
    GetIJ(I, J);
    return I == door.I && J == door.J;
}

bool PersRunBoy::OnAnimationEnd()
{
    // Returns false so the ended animation is not handled; the waiting flag stays set for the end
    // of "magic".
    if (mFirstVisitPending != 0 && StandsAtBuilding())
    {
        BeginMagic();
        return false;
    }
    if (mWaitingForAnimationEnd != 0)
    {
        FinishAnimation();
        mWaitingForAnimationEnd = 0;
    }
    return true;
}

void PersRunBoy::BeginMagic()
{
    const Korrin::Vector2 root = GetRootPosition();
    mMagic.Start({root.x, root.y + kBoyMagicBelowRoot});
    // A look without the kind's clothes keeps its own.
    if (mFigures.size() > 1)
    {
        SetPersAnimated(1);
        SetDirection(mFacing); // the new clothes face the way he does
    }
    Korrin::PlaySoundOnce("pers_magic");
    mFirstVisitPending = 0;
    PlayAnimation("magic", kKeepFacing);
    mWaitingForAnimationEnd = 1;
    mBusy = 1;
}

void PersRunBoy::FinishAnimation()
{
    EntityBuilding* building = Building();
    // Checked in this order, so the cannot-go-on retry happens only after other animations than
    // entering or leaving.
    if (Plays("in_house1"))
    {
        // Handing the input in empties his hands before the building's work starts.
        mCarriedGoods = 0;
        if (building != nullptr)
        {
            WorkerErrand::StartWork(*building);
            building->SetWorkerInside(false);
        }
        StandFree();
    }
    else if (Plays("out_house"))
    {
        LeaveWithProduct();
    }
    else if (mDreamFrame == WorkerErrand::kCannotGoOn)
    {
        RetryStorehouse();
    }
    else
    {
        StandFree();
    }
}

void PersRunBoy::LeaveWithProduct()
{
    EntityBuilding* building = Building();
    if (building != nullptr)
    {
        building->SetWorkerInside(false);
    }
    // The product is in his hands before GoTo, so the run he starts already plays the carrying
    // variant.
    mCarriedGoods = GetBuildingProduct(mKind);
    WalkTarget store;
    if (WorkerErrand::StorehouseTarget(store))
    {
        GoTo(store, 0);
    }
    SetDream(kNoDream);
    mBusy = 1;
    if (building != nullptr)
    {
        SetDirection(building->GetSide());
    }
}

void PersRunBoy::RetryStorehouse()
{
    EntityStorehouse* store = WorkerErrand::Storehouse();
    WalkTarget target;
    // He tries again only when the storehouse has room and gives a door; otherwise he stands free.
    if (store != nullptr && !store->GetCells().IsFull() && store->GetWalkTarget(&target, 0))
    {
        GoTo(target, 0);
        SetDream(kNoDream);
        mBusy = 1;
        return;
    }
    StandFree();
}

bool PersRunBoy::Update(float dt)
{
    // The shared nag timer decides when the "boy_no" sound is due, going by mDreamFrame.
    if (WorkerErrand::NagDue(mNagTimer, dt, kNagInterval, mDreamFrame))
    {
        Korrin::PlaySoundOnce("boy_no");
    }
    mMagic.Update(dt);
    // He counts as updated whatever the base returns.
    PersRun::Update(dt);
    return true;
}

void PersRunBoy::Draw()
{
    Korrin::Skeleton* skeleton = mFigure != nullptr ? mFigure->GetSkeleton() : nullptr;
    // The carry bone must be a valid bone of the current skeleton before the correction table is
    // applied.
    if (mCarriedGoods != 0 && skeleton != nullptr && mCarryBone >= 0 &&
        static_cast<std::size_t>(mCarryBone) < skeleton->GetBoneCount())
    {
        const std::int32_t index = GetGoodsIndex(mCarriedGoods);
        // Correction entries are numbered from 1, hence the goods index plus one.
        ApplyCarriedCorrection(skeleton->GetBone(static_cast<std::uint16_t>(mCarryBone)),
                               static_cast<std::uint32_t>(index + 1), mFacing, false);
    }
    PersRun::Draw();
    mMagic.Draw();
    // While he is inside, the building's extra layer is drawn over him.
    if (EntityBuilding* building = Building(); building != nullptr && building->IsWorkerInside())
    {
        building->DrawExtra();
    }
}

void PersRunBoy::Save(Korrin::BinaryWriter& out)
{
    // Save and Load both skip a boy without a figure, so such a boy writes and reads no bytes at
    // all.
    if (mFigure == nullptr)
    {
        return;
    }
    PersRun::Save(out);
    out.WriteF32(mNagTimer);
}

void PersRunBoy::Load(Korrin::BinaryReader& in)
{
    if (mFigure == nullptr)
    {
        return;
    }
    PersRun::Load(in);
    const float nagTimer = in.ReadF32();
    // The nag timer must lie in 0..kNagInterval, its range while counting.
    if (!in.Ok() || !(nagTimer >= 0.0f && nagTimer <= kNagInterval))
    {
        in.Fail();
        return;
    }
    mNagTimer = nagTimer;
}
