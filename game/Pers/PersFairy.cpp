/*
 * A fairy worker that hovers beside its building, fetches both of the building kind's inputs from
 * the storehouse in one trip, carries them in, and flies the product back. Its looks come in pairs
 * with wing sprites: the normal look at index 0 and, for kinds with their own list file, the
 * kind's look at index 1, each with a wings sprite at the same index in mWings. Arrive and
 * StartAction set a pending errand; UpdateHover holds it until the hover cycle returns to zero,
 * and StartErrand then plays the door animation, whose end OnAnimationEnd turns into delivered
 * goods, started work or a flight to the storehouse. While no errand is pending, FollowDoor sets
 * the building's worker-inside flag from the door animation's key frame.
 */
#include "game/Pers/PersFairy.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/MathConstants.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Game/Field/IJ.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Pers/PersResources.h"
#include "game/Pers/WorkerErrand.h"

#include <cmath>

namespace
{

// While an errand waits, the hover phase runs at this multiple of its usual rate, so the fairy
// reaches the start of its cycle sooner.
constexpr float kErrandHoverRate = 4.0f;
// Wing frames advanced per second of mWingPhase; the phase's integer part is the drawn frame.
constexpr float kWingRate = 10.0f;
constexpr float kWingTilt = 0.4f;
constexpr float kWingPivot = 30.0f;
// The magic effect starts this far below the root in y.
constexpr float kMagicBelowRoot = 30.0f;

// The frame counts of the in and out animations by kind, which say when the fairy passes the door.
std::int32_t InFrames(std::uint8_t kind)
{
    // FollowDoor counts the last two key frames as outside. For kind 42's out animation (15
    // frames), key frames 2 to 13 put the worker inside and key frame 14 puts it outside.
    return kind == 58 || kind == 66 ? 11 : 13;
}

std::int32_t OutFrames(std::uint8_t kind)
{
    switch (kind)
    {
    case 42:
        return 15;
    case 54:
        return 14;
    default:
        return 10;
    }
}

} // namespace

PersFairy::PersFairy(std::uint8_t kind) : Pers(kFairy), mControlPoints(kControlPoints)
{
    mKind = kind;
    TakeCostRecord();
    mWalkSpeed = kStartSpeed;
}

PersFairy::~PersFairy()
{
    mControlPoints.clear();
    ReleaseWings();
}

std::string PersFairy::KindListFile(std::uint8_t kind)
{
    switch (kind)
    {
    case 38:
        return "fairy_roaster_list.lua";
    case 42:
        return "fairy_confectionery_list.lua";
    case 54:
        return "fairy_sandwich_list.lua";
    case 58:
        return "fairy_dough_list.lua";
    case 66:
        return "fairy_friedpotatoes_list.lua";
    default:
        // Other kinds have no look of their own, so Init gives them only the normal figure and
        // wings.
        return {};
    }
}

std::string PersFairy::WingsFile(const std::string& listFile)
{
    const std::string suffix = "_list.lua";
    // fairy_normal_list.lua becomes fairy_normal_wings.lua; a name that does not end in _list.lua
    // gives an empty string.
    if (listFile.size() < suffix.size() ||
        listFile.compare(listFile.size() - suffix.size(), suffix.size(), suffix) != 0)
    {
        return {};
    }
    return listFile.substr(0, listFile.size() - suffix.size()) + "_wings.lua";
}

std::uint8_t PersFairy::FirstInput(std::uint8_t kind)
{
    const BuildingKind* building = BuildingKind::Find(kind);
    // An unknown building kind gives 0, the same value mCarriedGoods holds for empty hands.
    return building != nullptr ? building->firstInput : 0;
}

std::uint8_t PersFairy::SecondInput(std::uint8_t kind)
{
    const BuildingKind* building = BuildingKind::Find(kind);
    return building != nullptr ? building->secondInput : 0;
}

Korrin::Vector2 PersFairy::CellPoint(std::int32_t I, std::int32_t J)
{
    // Cell (2, 3) maps to (160, 80), 32 across and 8 down inside the cell; GetIJ maps that point
    // back to the cell.
    return {static_cast<float>(I) * 64.0f + 32.0f, static_cast<float>(J) * 24.0f + 8.0f};
}

void PersFairy::AddWings(const std::string& listFile)
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    // A null is pushed when there is no sprite manager so that mWings stays index-aligned with the
    // figures; DrawWings skips null entries.
    mWings.push_back(sprites != nullptr ? sprites->LoadAnimatedSprite("Wings", WingsFile(listFile))
                                        : nullptr);
}

void PersFairy::ReleaseWings()
{
    for (Korrin::AnimatedSprite*& wings : mWings)
    {
        PersResources::DeleteSprite(wings);
    }
    mWings.clear();
}

void PersFairy::Init()
{
    // Clearing first makes a repeated Init rebuild the figures and wings rather than append to
    // them.
    ClearFigures();
    ReleaseWings();
    AddFigure(kFairy, "fairy_normal_list.lua");
    AddWings("fairy_normal_list.lua");
    const std::string kindFile = KindListFile(mKind);
    if (!kindFile.empty())
    {
        AddFigure(mKind, kindFile);
        AddWings(kindFile);
    }
    Pers::Init();
    // Runs after the base Init and reads whichever figure is current then.
    FindBodyBone();
    PlayAnimation("run", kKeepFacing);
}

void PersFairy::FindBodyBone()
{
    // -1 means no body bone, and the last bone named body wins; without one, DrawWings draws at a
    // default-constructed position with no body tilt.
    mBodyBone = -1;
    const Korrin::Skeleton* skeleton = mFigure != nullptr ? mFigure->GetSkeleton() : nullptr;
    for (std::size_t i = 0; skeleton != nullptr && i < skeleton->GetBoneCount(); ++i)
    {
        if (skeleton->GetBone(static_cast<std::uint16_t>(i))->GetName() == "body")
        {
            mBodyBone = static_cast<std::int32_t>(i);
        }
    }
}

void PersFairy::SetActive(bool on)
{
    Pers::SetActive(on);
    // Hiring or dismissing drops any pending errand, load and target and returns to the normal
    // look at figure 0; only hiring sets the hired speed and restarts the nag timer.
    mBusy = 0;
    mFlightParameter = 0.0f;
    PlayAnimation("run", kKeepFacing);
    mFlying = 0;
    mErrand = kNoErrand;
    mDoubleLoad = 0; // dismissed with both inputs in hand, she comes back empty-handed
    mFlightPosition = mPosition;
    mTargetCell = {-10, -10};
    mWalkTarget = nullptr;
    if (!mFigures.empty())
    {
        SetPersAnimated(0);
    }
    if (on)
    {
        mWalkSpeed = kHiredSpeed;
        mNagTimer = 0.0f;
    }
    mWingPhase = 0.0f;
}

bool PersFairy::Upgrade()
{
    if (!Pers::Upgrade())
    {
        return false;
    }
    // Levels other than 1 and 2 keep the speeds they had.
    if (mUpgradeLevel == 1)
    {
        mWalkSpeed = kLevel1Speed;
        mFlightRate = kLevel1FlightRate;
    }
    else if (mUpgradeLevel == 2)
    {
        mWalkSpeed = kLevel2Speed;
        mFlightRate = kLevel2FlightRate;
    }
    return true;
}

void PersFairy::SetIJ(std::int32_t I, std::int32_t J)
{
    Korrin::LogManager* log = Korrin::LogManager::Peek();
    if (log != nullptr)
    {
        log->Write("PersFairy::SetIJ %i,%i", I, J);
    }
    // Both the drawn and the flight position go to the cell point, and with the home entity as
    // walk target Arrive runs at once, which for a hired fairy still awaiting her first visit
    // starts the magic.
    mPosition = CellPoint(I, J);
    mFlightPosition = mPosition;
    if (log != nullptr)
    {
        log->Write("PersFairy::SetIJ %f,%f", static_cast<double>(mPosition.x),
                   static_cast<double>(mPosition.y));
    }
    mTargetCell = {I, J};
    mWalkTarget = mHomeEntity;
    mFlying = 0;
    Arrive();
}

void PersFairy::GetIJ(std::int32_t& I, std::int32_t& J) const
{
    // Truncates toward zero: the point (160, 80) gives I = 2 and J = (80 - 40) / 24 = 1, plus 2,
    // so 3. It reads mFlightPosition, so the hover bob on mPosition.y does not move the cell.
    I = static_cast<std::int32_t>(mFlightPosition.x / 64.0f);
    J = static_cast<std::int32_t>((mFlightPosition.y - 40.0f) / 24.0f) + 2;
}

std::string PersFairy::GetAnimationVariant(const std::string& name) const
{
    // Carrying goods appends 2 for a double load and 1 otherwise, so in_fairy with one load gives
    // in_fairy1; empty hands leave the name unchanged.
    if (mCarriedGoods == 0)
    {
        return name;
    }
    return name + (mDoubleLoad != 0 ? "2" : "1");
}

EntityBuilding* PersFairy::Building() const
{
    return WorkerErrand::Building(mHomeEntity);
}

bool PersFairy::Plays(const char* name) const
{
    return GetAnimationName() == name;
}

bool PersFairy::IsDeliveringBothInputs() const
{
    // StartErrand clears mDoubleLoad before the in animation starts, so during that animation the
    // name check is what keeps this true.
    return GetCarriedGoods() != 0 && (HasDoubleLoad() || Plays("in_fairy1"));
}

bool PersFairy::IsBringingOutAUnit() const
{
    // Called out, she first waits for her hover to come round.
    return GetCarriedGoods() == 0 && (mErrand == kLeaveBuilding || Plays("out_fairy"));
}

void PersFairy::StartAction(std::int32_t code)
{
    // Only code 0 is handled; the leave errand then waits in UpdateHover for the hover to come
    // round.
    if (code != 0)
    {
        return;
    }
    mErrand = kLeaveBuilding;
    mFlying = 0;
    mBusy = 1;
}

void PersFairy::PlayIdle(float dt)
{
    mAnimationTimer += dt;
    // The timer restarts at each idle choice; idle_fairy2 is chosen while the fairy cannot go on,
    // and mIdlePlaying lets OnAnimationEnd free her when it ends.
    if (mAnimationTimer <= kIdleDelay)
    {
        return;
    }
    mAnimationTimer = 0.0f;
    const std::string mood = mDreamFrame == WorkerErrand::kCannotGoOn ? "idle_fairy2" : "idle_fairy1";
    PlayAnimation(mood + std::to_string(WorkerErrand::IdleNumber()), kKeepFacing);
    mIdlePlaying = 1;
    mBusy = 1;
}

void PersFairy::Arrive()
{
    // A fairy that is not hired, or not yet made up, runs no errands (the level places it before it
    // hires it and before it makes its figures).
    if (mActive == 0 || mFigure == nullptr)
    {
        return;
    }
    if (mFirstVisitPending != 0)
    {
        BeginMagic();
        return;
    }
    if (mBusy == 0 || mWalkTarget == nullptr)
    {
        return;
    }
    // At her own building, only a fairy holding the first input starts the enter errand;
    // ArriveAtStorehouse sets mCarriedGoods to that input when she takes both.
    if (mWalkTarget->GetType() == mKind)
    {
        if (mCarriedGoods != 0 && mCarriedGoods == FirstInput(mKind))
        {
            mErrand = kEnterBuilding;
            mFlying = 0;
            mBusy = 1;
        }
        return;
    }
    if (mWalkTarget->GetType() == Entity::kStorehouse)
    {
        ArriveAtStorehouse();
    }
}

void PersFairy::BeginMagic()
{
    const Korrin::Vector2 root = GetRootPosition();
    mMagic.Start({root.x, root.y + kMagicBelowRoot});
    // A look without the kind's clothes keeps its own.
    if (mFigures.size() > 1)
    {
        SetPersAnimated(1);
        SetDirection(mFacing);
    }
    PlayAnimation("magic", kKeepFacing);
    mFirstVisitPending = 0;
    Korrin::PlaySoundOnce("pers_magic");
    mBusy = 1;
}

void PersFairy::ArriveAtStorehouse()
{
    EntityStorehouse* store = WorkerErrand::Storehouse();
    EntityBuilding* building = Building();
    // Goods in hand are stored first, so a fairy coming back with the product can take the next
    // inputs on the same arrival.
    if (store != nullptr && mCarriedGoods != 0)
    {
        WorkerErrand::StoreCarried(*this, *store);
    }
    if (store != nullptr && building != nullptr && mCarriedGoods == 0 &&
        building->GetRunsLeft() == EntityBuilding::kNoRun)
    {
        StoreCellManager& cells = store->GetCells();
        const std::uint8_t first = FirstInput(mKind);
        const std::uint8_t second = SecondInput(mKind);
        // Both inputs must be in stock and an order waiting; otherwise she shows the cannot-go-on
        // dream.
        if (cells.HasGoods(first) && cells.HasGoods(second) && building->GetTaskCount() > 0)
        {
            cells.PickItemAnimatedById(first);
            cells.PickItemAnimatedById(second);
            mDoubleLoad = 1;
            // The order's run starts while its hands are still empty.
            building->RemoveTask(0, false);
            mCarriedGoods = first;
        }
        else
        {
            SetDream(WorkerErrand::kCannotGoOn);
        }
    }
    PlayAnimation("run", kKeepFacing);
    // mBusy is cleared on every storehouse arrival.
    mBusy = 0;
}

bool PersFairy::OnAnimationEnd()
{
    EntityBuilding* building = Building();
    // in_fairy1 ending means the inputs are in: hands empty, the building's work starts and the
    // fairy is shown outside again.
    if (Plays("in_fairy1"))
    {
        mCarriedGoods = 0;
        if (building != nullptr)
        {
            WorkerErrand::StartWork(*building);
            building->SetWorkerInside(false);
        }
        mBusy = 0;
    }
    else if (Plays("out_fairy"))
    {
        if (building != nullptr)
        {
            building->SetWorkerInside(false);
        }
        // out_fairy ending gives her the kind's product and sends her to the storehouse, facing
        // the building's side.
        mCarriedGoods = GetBuildingProduct(mKind);
        FlyToStorehouse();
        SetDream(kNoDream);
        mBusy = 1;
        if (building != nullptr)
        {
            SetDirection(building->GetSide());
        }
    }
    else if (Plays("magic"))
    {
        mBusy = 0;
    }
    // A fairy that could not go on flies to the storehouse once it has room; otherwise she is left
    // free.
    if (mDreamFrame == WorkerErrand::kCannotGoOn)
    {
        EntityStorehouse* store = WorkerErrand::Storehouse();
        if (store != nullptr && !store->GetCells().IsFull())
        {
            FlyToStorehouse();
            mBusy = 1;
            SetDream(kNoDream);
            PlayAnimation("run", kKeepFacing);
            mIdlePlaying = 0;
        }
        else
        {
            PlayAnimation("run", kKeepFacing);
            mBusy = 0;
        }
    }
    else
    {
        PlayAnimation("run", kKeepFacing);
    }
    if (mIdlePlaying != 0)
    {
        mIdlePlaying = 0;
        mBusy = 0;
    }
    // Returns true in every case.
    return true;
}

void PersFairy::FlyToStorehouse()
{
    WalkTarget store;
    // With no storehouse target the fairy stays where she is.
    if (WorkerErrand::StorehouseTarget(store))
    {
        GoTo(store, 0);
    }
}

bool PersFairy::Update(float dt)
{
    if (WorkerErrand::NagDue(mNagTimer, dt, kNagInterval, mDreamFrame))
    {
        Korrin::PlaySoundOnce("fairy_no");
    }
    mWingPhase += kWingRate * dt;
    // Wraps to 0 rather than subtracting the end, so the wing cycle restarts at frame 0.
    if (mWingPhase > kWingPhaseEnd)
    {
        mWingPhase = 0.0f;
    }
    mMagic.Update(dt);
    if (mFlying != 0)
    {
        UpdateFlight(dt);
    }
    else
    {
        UpdateHover(dt);
    }
    Pers::Update(dt);
    // FollowDoor runs only once no errand is pending, that is after StartErrand has started the
    // door animation.
    if (mErrand == kNoErrand)
    {
        FollowDoor();
    }
    return true;
}

void PersFairy::UpdateHover(float dt)
{
    const bool waiting = mErrand != kNoErrand;
    // A waiting errand with the phase already at 0 keeps it there, so the errand starts this frame
    // without moving.
    if (!(waiting && mFlightParameter == 0.0f))
    {
        mFlightParameter += waiting ? kErrandHoverRate * dt : dt;
    }
    // Waiting at 6.0 with dt 0.1 adds 0.4 to reach 6.4, past 2π (about 6.283), so the phase drops
    // to 0 and the errand starts in this same call.
    if (mFlightParameter > Korrin::kTwoPi)
    {
        mFlightParameter = 0.0f;
    }
    mPosition.y = mFlightPosition.y + kHoverHeight * std::sin(mFlightParameter);
    if (mFlightParameter == 0.0f && waiting)
    {
        StartErrand();
    }
}

void PersFairy::StartErrand()
{
    // Entering clears the double-load flag before playing, so GetAnimationVariant gives in_fairy1;
    // leaving empties her hands for the product given at the animation's end.
    if (mErrand == kEnterBuilding)
    {
        mDoubleLoad = 0;
        PlayAnimation("in_fairy", kKeepFacing);
    }
    else if (mErrand == kLeaveBuilding)
    {
        PlayAnimation("out_fairy", kKeepFacing);
        mCarriedGoods = 0;
    }
    if (const EntityBuilding* building = Building())
    {
        SetDirection(building->GetSide());
    }
    // Clearing the errand lets FollowDoor track the door animation from the next Update.
    mErrand = kNoErrand;
}

void PersFairy::FollowDoor()
{
    EntityBuilding* building = Building();
    if (building == nullptr || mFigure == nullptr)
    {
        return;
    }
    std::int32_t frames = 0;
    if (Plays("in_fairy1"))
    {
        frames = InFrames(mKind);
    }
    else if (Plays("out_fairy"))
    {
        frames = OutFrames(mKind);
    }
    else
    {
        return;
    }
    // Key frames 0 and 1 leave the flag as it was.
    const std::int32_t f = mFigure->GetState().mLastKeyFrame;
    if (f > frames - 2)
    {
        building->SetWorkerInside(false);
    }
    else if (f > 1)
    {
        building->SetWorkerInside(true);
    }
}

void PersFairy::Draw()
{
    // Wings are drawn before the figure and the building's extra after it while she is inside,
    // with the magic effect last.
    DrawWings();
    Pers::Draw();
    if (EntityBuilding* building = Building(); building != nullptr && building->IsWorkerInside())
    {
        building->DrawExtra();
    }
    mMagic.Draw();
}

void PersFairy::DrawWings()
{
    // mFigureIndex picks the wings of the current look.
    if (mFigureIndex >= mWings.size() || mWings[mFigureIndex] == nullptr)
    {
        return;
    }
    Korrin::Vector2 at;
    float angle = 0.0f;
    bool mirrored = false;
    const Korrin::Skeleton* skeleton = mFigure != nullptr ? mFigure->GetSkeleton() : nullptr;
    if (skeleton != nullptr && mBodyBone >= 0 &&
        static_cast<std::size_t>(mBodyBone) < skeleton->GetBoneCount())
    {
        const Korrin::Bone* body = skeleton->GetBone(static_cast<std::uint16_t>(mBodyBone));
        at = body->mWorldPosition;
        angle = body->mAngle;
        mirrored = body->mMirrorHorizontal;
    }
    Korrin::AnimatedSprite& wings = *mWings[mFigureIndex];
    wings.SetMirrorH(mirrored);
    // The integer part of mWingPhase is the frame.
    const auto frame = static_cast<std::uint16_t>(mWingPhase);
    // Mirroring reverses the tilt's sign and the pivot's side.
    if (mirrored)
    {
        wings.DrawFrameEx(frame, at.x, at.y, 1.0f, 1.0f, angle + kWingTilt, -kWingPivot, 0.0f);
    }
    else
    {
        wings.DrawFrameEx(frame, at.x, at.y, 1.0f, 1.0f, angle - kWingTilt, kWingPivot, 0.0f);
    }
}
