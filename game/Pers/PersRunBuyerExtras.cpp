/*
 * Gives a buyer its on-the-way extra, bubble effects, queue fidgeting and drawing. PickExtraStop
 * picks one level path cell as the stop. StartExtraIfAtStop starts the extra there, and StepExtras
 * moves it on at each cycle end: from "walk_idle" to "extra", then sleep for the sleeper or back
 * to running for the professor. Update advances the sleep timer, the complaint pulse, the finger,
 * the professor's monster and the queue turning, then the walking base. Draw places carried goods
 * before the base draws; DrawDream adds the counts and the finger.
 */
#include "engine/App/TimerManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Random.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Entity/Storehouse/StoreEntityServices.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/IJ.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/Level.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersRun.h"
#include "game/Pers/PersRunBuyer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the player sees of a buyer besides its walk: the bubble's counts and complaints, the small
// performance some kinds give once on the way to the queue, the finger inviting a click during it, and
// the turning while it waits in the queue.

namespace
{
constexpr float kSleepSeconds = 5.0f;
// Any value not above zero works here: Update counts only a positive timer down.
constexpr float kAwakeTimer = -5.0f;
constexpr float kTurnPeriod = 0.25f;
// The finger's frame is this timer, truncated, so it moves 8 frames a second.
constexpr float kFingerFramesPerSecond = 8.0f;
// The alpha is |sin| of a phase growing 4 per second, so one pulse lasts π/4, about 0.79 s.
constexpr float kBlinkSpeed = 4.0f;
constexpr float kComplaintSteadySeconds = 1.0f;
// The bubble frames of the three climbing complaints.
constexpr std::int32_t kFirstComplaintFrame = 35;
constexpr std::int32_t kLastComplaintFrame = 37;
// The professor's effect shows once his eating is past this key frame.
constexpr std::uint16_t kProfessorEffectKey = 18;
// The counts sit at this place of the bubble.
const Korrin::Vector2 kDigitsOffset{49.0f, 36.0f};

} // namespace

// The sleeper's and kind 150's fingers sit lower than the other extra kinds'. Kinds without an
// extra get a zero offset.
Korrin::Vector2 PersRunBuyer::KindFingerOffset(std::uint8_t kind)
{
    switch (kind)
    {
    case kSleeper:
        return {20.0f, -124.0f};
    case 150:
        return {20.0f, -130.0f};
    default:
        return KindHasExtra(kind) ? Korrin::Vector2{20.0f, -140.0f} : Korrin::Vector2{};
    }
}

void PersRunBuyer::PickExtraStop()
{
    mExtraStops.clear();
    mRunCells.clear();
    // With fewer than 3 cells there is no inner cell, so no stop is chosen.
    if (mPath.size() < 2)
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("Path is too small!!");
        }
        return;
    }
    // An inner path cell whose neighbours both share its J is on a level stretch. For path
    // (1,4),(2,4),(3,4),(4,5), only (2,4) qualifies.
    for (std::size_t k = 1; k + 1 < mPath.size(); ++k)
    {
        if (mPath[k - 1].J == mPath[k].J && mPath[k + 1].J == mPath[k].J)
        {
            if (Korrin::LogManager* log = Korrin::LogManager::Peek())
            {
                log->Write("value added to queue - %i; %i", mPath[k].I, mPath[k].J);
            }
            mRunCells.push_back(mPath[k]);
        }
    }
    if (mRunCells.empty())
    {
        return;
    }
    // The clock's seconds: under a fixed step they count frames, so a scripted run repeats.
    const Korrin::TimerManager* timer = Korrin::TimerManager::Peek();
    // The seed is the elapsed time truncated to whole units.
    Korrin::SeedRand(static_cast<std::uint32_t>(timer != nullptr ? timer->GetElapsed() : 0.0f));
    // Run cells are kept for every kind; only kinds with an extra get a stop.
    if (KindHasExtra(mKind))
    {
        mExtraStops.push_back(mRunCells[static_cast<std::size_t>(Korrin::Rand()) % mRunCells.size()]);
    }
}

bool PersRunBuyer::StartExtraIfAtStop()
{
    IJ here;
    GetIJ(here.I, here.J);
    // A held buyer does not start again. The stop list is cleared once the extra starts, so each
    // visit has one extra at most.
    if (mHold != 0 || std::find(mExtraStops.begin(), mExtraStops.end(), here) == mExtraStops.end())
    {
        return false;
    }
    PlayAnimation("walk_idle", kKeepFacing);
    if (!mPath.empty())
    {
        mPath.erase(mPath.begin());
    }
    mExtraStops.clear();
    // The speed kept here is what StepExtras and TryClick restore afterwards.
    mKeptSpeed = mWalkSpeed;
    mHold = 1;
    if (mKind == kPrincess)
    {
        mKeptWish = GetFrameIndexDream();
        SetDream(kPrincessWish);
    }
    else if (mKind == kProfessor)
    {
        // The monster stands 32 pixels right of the stop cell's pixel.
        mMonsterPosition = {FieldGeometry::CellX(here.I) + 32.0f, FieldGeometry::CellY(here.J)};
    }
    else if (mKind == kMusician)
    {
        Korrin::PlaySoundOnce("musician_extra");
    }
    return true;
}

void PersRunBuyer::StartProfessorExtra()
{
    // His monster eats at the stop: he lets go of the player's hand and hides his wish meanwhile.
    if (Level* level = Level::Peek())
    {
        level->SetPendingObject(nullptr);
    }
    ClearHover();
    ClearPressed();
    if (mMonster != nullptr)
    {
        mMonster->SetAnimation("eat_monster");
        mMonster->GetState().mTime = 0.0f;
    }
    StoreEntityServices::PlaySoundOrLog("professor_extra");
    mKeptWish = GetFrameIndexDream();
    // Wish -1 hides the bubble during the eating; mKeptWish returns when "extra" ends.
    SetDream(-1);
    mWalkSpeed = mKeptSpeed;
}

bool PersRunBuyer::StepExtras()
{
    const std::string animation = GetAnimationName();
    if (animation == "walk_idle")
    {
        // Kinds other than the sleeper and the professor only pause for one "walk_idle" cycle,
        // then walk on, and the queue steps run this same call.
        if (mKind != kSleeper && mKind != kProfessor)
        {
            mWalkSpeed = mKeptSpeed;
            mAnimationSpeed = mKeptSpeed;
            return false;
        }
        PlayAnimation("extra", kKeepFacing);
        if (mKind == kProfessor)
        {
            StartProfessorExtra();
        }
        return true;
    }
    if (animation == "extra")
    {
        if (mKind == kSleeper)
        {
            PlayAnimation("sleep", kKeepFacing);
            // The sleeper sleeps 5 seconds; Update wakes it once the timer is used up.
            mSleepTimer = kSleepSeconds;
        }
        else if (mKind == kProfessor)
        {
            PlayAnimation("run", kKeepFacing);
            SetDream(mKeptWish);
        }
        else
        {
            mWalkSpeed = mKeptSpeed;
        }
        return true;
    }
    if (animation == "sleep")
    {
        // Each sleep cycle end keeps the slow pace until Update plays "awake".
        mWalkSpeed = kWalkSpeed;
        return true;
    }
    if (animation == "awake")
    {
        mWalkSpeed = mKeptSpeed;
        PlayAnimation("run", kKeepFacing);
        return true;
    }
    if (animation == "doesnt_awake")
    {
        // Clicked while asleep: it sleeps on until its time is up.
        mWalkSpeed = kWalkSpeed;
        PlayAnimation("sleep", kKeepFacing);
        return true;
    }
    return false;
}

bool PersRunBuyer::InExtra() const
{
    return mKind == kProfessor && GetAnimationName() == "extra";
}

void PersRunBuyer::UpdateBubbleBlink(float dt)
{
    // Frames 35 to 37 are the climbing complaints. They stay opaque for a second and then pulse.
    // For example, 0.5 s later the phase is 2.0 and the alpha |sin 2| is about 0.91.
    if (mDreamFrame >= kFirstComplaintFrame && mDreamFrame <= kLastComplaintFrame)
    {
        mBubbleCountdown = std::max(mBubbleCountdown - dt, 0.0f);
        if (mBubbleCountdown == 0.0f)
        {
            mBlinkPhase += kBlinkSpeed * dt;
            if (mDream != nullptr)
            {
                mDream->SetColour(1.0f, 1.0f, 1.0f, std::fabs(std::sin(mBlinkPhase)));
            }
        }
        return;
    }
    // Any other frame resets the pulse, so the next complaint starts steady again.
    mBlinkPhase = 0.0f;
    mBubbleCountdown = kComplaintSteadySeconds;
    if (mDream != nullptr)
    {
        mDream->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

float PersRunBuyer::GetBubbleAlpha() const
{
    return mDream != nullptr ? mDream->GetColour().alpha : 1.0f;
}

void PersRunBuyer::UpdateMonster(float dt)
{
    if (!InExtra() || mMonster == nullptr)
    {
        return;
    }
    mMonster->SetMirror(mFacing == kRight ? 1 : 0);
    mMonster->Advance(mAnimationSpeed * dt, kLeft);
    // The effect shows once, when the figure's last key frame passes 18.
    if (mEffectShown == 0 && mFigure != nullptr && mFigure->GetCurrent() != nullptr &&
        mFigure->GetState().mLastKeyFrame > kProfessorEffectKey)
    {
        ShowProfessorEffect();
    }
}

void PersRunBuyer::ShowProfessorEffect()
{
    mEffectShown = 1;
    // It appears at the buyer's hand side: 15 pixels right when facing right, 25 pixels left
    // otherwise.
    const Korrin::Vector2 place = mFacing == kRight
                                      ? Korrin::Vector2{mPosition.x + 15.0f, mPosition.y + 30.0f}
                                      : Korrin::Vector2{mPosition.x - 25.0f, mPosition.y + 30.0f};
    if (GameParticleManager* effects = GameParticleManager::Peek())
    {
        effects->AddParticleToDQ(kParticleProfessor, place);
    }
}

bool PersRunBuyer::Update(float dt)
{
    // While the timer is positive it counts down. Once it is used up, a sleeping sleeper plays
    // "awake", and the negative timer keeps this from repeating.
    if (mKind == kSleeper)
    {
        if (mSleepTimer > 0.0f)
        {
            mSleepTimer -= dt;
        }
        else if (GetAnimationName() == "sleep")
        {
            PlayAnimation("awake", kKeepFacing);
            mSleepTimer = kAwakeTimer;
        }
    }
    UpdateBubbleBlink(dt);
    if (GetAnimationName() == "walk_idle" && mFinger != nullptr)
    {
        mFingerTimer += kFingerFramesPerSecond * dt;
        // It wraps before the last frame, so frames 0 to count minus 2 are shown.
        if (mFingerTimer >= static_cast<float>(mFinger->GetFrameCount()) - 1.0f)
        {
            mFingerTimer = 0.0f;
        }
    }
    UpdateMonster(dt);
    // Turning is checked before the base update, on the animation left by this frame's earlier
    // steps.
    PlayIdle(dt);
    return PersRun::Update(dt);
}

void PersRunBuyer::PlayIdle(float dt)
{
    // Only a buyer in a queue place (0 or more) standing still turns. A turn animation blocks the
    // next until "stand" returns.
    if (mQueuePlace < 0 || GetAnimationName() != "stand")
    {
        return;
    }
    mAnimationTimer += dt;
    if (mAnimationTimer > kTurnPeriod)
    {
        mAnimationTimer = 0.0f;
        // Every 0.25 s standing, one of "turn1" to "turn3" is chosen at random.
        PlayAnimation("turn" + std::to_string(Korrin::Rand() % 3 + 1), kKeepFacing);
    }
}

void PersRunBuyer::Draw()
{
    const bool extra = GetAnimationName() == "extra";
    const Korrin::Skeleton* skeleton = mFigure != nullptr ? mFigure->GetSkeleton() : nullptr;
    // The carry bone index is bounds-checked against the skeleton before use, and no goods are
    // drawn during "extra".
    if (!extra && mCarriedGoods != 0 && skeleton != nullptr && mCarryBone >= 0 &&
        static_cast<std::size_t>(mCarryBone) < skeleton->GetBoneCount())
    {
        Korrin::Bone* bone = skeleton->GetBone(static_cast<std::uint16_t>(mCarryBone));
        if (bone->mFrame > 0.0f)
        {
            // The correction frame is the goods index plus one; "drope" picks its own correction.
            const auto frame = static_cast<std::uint32_t>(GetGoodsIndex(mCarriedGoods) + 1);
            ApplyCarriedCorrection(bone, frame, mFacing, GetAnimationName() == "drope");
        }
    }
    // The correction is applied before the base draws, so the goods sit right in this frame.
    PersRun::Draw();
    if (InExtra() && mMonster != nullptr)
    {
        mMonster->DrawSkeleton();
    }
}

void PersRunBuyer::DrawDream()
{
    PersRun::DrawDream();
    if (mFigure == nullptr)
    {
        return;
    }
    // Only the digits belong to the bubble: the finger shows while the bubble waits at the storehouse.
    if (mBubbleHidden == 0 && !InExtra() && GetFrameIndexDream() > 0 && mDreamFrame >= 0)
    {
        const Korrin::Vector2 at{mBubblePosition.x + kDigitsOffset.x, mBubblePosition.y + kDigitsOffset.y};
        if (mReservedDigits != nullptr)
        {
            // Both digit sprites share one point; each shows its count as its frame number.
            mReservedDigits->DrawFrameAt(at, mQueueWord);
        }
        if (mWantedDigits != nullptr)
        {
            mWantedDigits->DrawFrameAt(at, static_cast<std::uint16_t>(mWantedCount));
        }
    }
    if (GetAnimationName() == "walk_idle" && mFinger != nullptr)
    {
        IJ here;
        GetIJ(here.I, here.J);
        const Korrin::Vector2 offset = KindFingerOffset(mKind);
        // The finger sits at the buyer's cell pixel plus the kind's offset.
        mFinger->DrawFrameAt(
            {FieldGeometry::CellX(here.I) + offset.x, FieldGeometry::CellY(here.J) + offset.y},
            static_cast<std::uint16_t>(mFingerTimer));
    }
}
