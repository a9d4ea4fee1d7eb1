/*
 * Runs one thief through a chain of animations while player clicks close a cage over him.
 * OnAnimationEnd leads the start sequence (firstrun, a bush, tremble, standshort) into
 * ChooseNextTarget, which asks the thief manager for a target and walks to it. OnPathEnd starts
 * stealing when the spot is free, and the theft's end applies it and picks again. Each click adds
 * kCatchStep to mCageProgress while Update takes dt off it, so only fast clicking shuts the cage.
 * Once progress passes the front sprite's frame count he is caught and leaves the field.
 */
#include "game/Pers/PersRunThief.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Random.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/Level.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersResources.h"
#include "game/Pers/PersThiefManager.h"
#include "game/Pers/ThiefBag.h"
#include "game/Util/Blank.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

constexpr const char* kThiefListFile = "thieflist.lua";
constexpr std::uint32_t kCaughtAchievement = 2;
// A target's part plus this base forms the walk mode passed to GetWalkTarget: part 2 walks with
// mode 52.
constexpr std::uint8_t kWalkModeBase = 50;
// The cage stands this far up and left of the figure it closes over.
constexpr float kCageOffsetX = 50.0f;
constexpr float kCageOffsetY = 70.0f;

// The thief manager lives inside the character manager; null when there is no character manager.
PersThiefManager* ThiefManager()
{
    PersManager* characters = PersManager::Peek();
    return characters != nullptr ? &characters->GetThiefManager() : nullptr;
}

bool IsStealing(const std::string& animation)
{
    return animation == "stealing" || animation == "stealing1";
}

} // namespace

PersRunThief::PersRunThief() : PersRun(kThief)
{
    mKind = kThief;
}

PersRunThief::~PersRunThief()
{
    ReleaseCage();
}

void PersRunThief::Init()
{
    // The figure list is rebuilt from the thief list file before the base Init. The cage sprites
    // load after it, and ResetCage then picks the level among them.
    ClearFigures();
    AddFigure(kThief, kThiefListFile);
    PersRun::Init();
    PlayAnimation("stand", kKeepFacing);
    LoadCage();
    ResetCage();
}

void PersRunThief::LoadCage()
{
    // Sprites from an earlier load are released before new ones are loaded.
    ReleaseCage();
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    for (std::size_t n = 0; n < mCageFront.size(); ++n)
    {
        // Sprite names count from 1: slot 0 loads Cell1 and BackCell1, slot 2 loads Cell3 and
        // BackCell3.
        const std::string number = std::to_string(n + 1);
        mCageFront[n] = sprites->LoadAnimatedSprite("Cell" + number, kThiefListFile);
        mCageBack[n] = sprites->LoadAnimatedSprite("BackCell" + number, kThiefListFile);
    }
}

void PersRunThief::ReleaseCage()
{
    for (auto* list : {&mCageFront, &mCageBack})
    {
        for (Korrin::AnimatedSprite*& sprite : *list)
        {
            PersResources::DeleteSprite(sprite);
        }
    }
}

void PersRunThief::ResetCage()
{
    mCageProgress = 0.0f;
    // The cage's look is the level bought in the map shop: the record's final level is the same for every
    // player, so buying a better cage would change nothing.
    CostRecord cage;
    const TableCost* table = TableCost::Peek();
    // The bought level is clamped to the last sprite slot, so upgrade level 5 shows slot 2; with
    // no cost table or no record, slot 0 is shown.
    mCageLevel =
        table != nullptr && table->GetCost(kCageId, cage)
            ? std::min<std::uint16_t>(cage.upgradeLevel, static_cast<std::uint16_t>(mCageFront.size() - 1))
            : 0;
}

float PersRunThief::GetCageFull() const
{
    const Korrin::AnimatedSprite* front = mCageFront[mCageLevel];
    // A missing front sprite gives 0, and then the very first click (0.7 > 0) catches him.
    return front != nullptr ? static_cast<float>(front->GetFrameCount()) : 0.0f;
}

void PersRunThief::Reset()
{
    ResetCage();
}

void PersRunThief::SetActive(bool on)
{
    PersRun::SetActive(on);
    ResetCage();
    // Every activation or deactivation leaves him hidden until ChooseNextTarget actually starts a
    // walk.
    mHidden = 1;
}

bool PersRunThief::IsPointInside(const Korrin::Vector2& point)
{
    return mHidden == 0 && PersRun::IsPointInside(point);
}

bool PersRunThief::TryClick()
{
    if (mHidden != 0 || !PersRun::TryClick())
    {
        return false;
    }
    Korrin::PlaySoundOnce("Cage");
    CatchStep();
    return true;
}

void PersRunThief::CatchStep()
{
    // Switching a theft to stand means its end never reaches the stealing branch of
    // OnAnimationEnd, so the interrupted theft is not applied.
    if (IsStealing(GetAnimationName()))
    {
        PlayAnimation("stand", kKeepFacing);
    }
    // Update takes one frame a second, so clicks must come less than 0.7 s apart to gain ground. A
    // 10-frame cage needs 15 quick clicks: 14 give 9.8, 15 give 10.5, which is above 10.
    mCageProgress += kCatchStep;
    const float full = GetCageFull();
    if (mCageProgress > full)
    {
        mCageProgress = full;
        Caught();
    }
}

void PersRunThief::Caught()
{
    // Both positions are read before SetActive(false) hides him and resets the cage. The bag lands
    // at his position and the particle 40 above his root.
    const Korrin::Vector2 where = mPosition;
    const Korrin::Vector2 root = GetRootPosition();
    SetActive(false);
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("AddCellTimeFrame");
    }
    if (const Level* level = Level::Peek())
    {
        if (auto* bags = dynamic_cast<ThiefBag*>(level->Find("ThiefBagList")))
        {
            bags->AddBag(where.x, where.y);
        }
    }
    if (GameParticleManager* particles = GameParticleManager::Peek())
    {
        particles->AddParticleToDQ(kParticleDeleteThief, {root.x, root.y - 40.0f});
    }
    Korrin::PlaySoundOnce("catch_thief");
    if (AchievementSystem* achievements = AchievementSystem::Peek())
    {
        achievements->AddProgress(kCaughtAchievement, 1);
    }
}

void PersRunThief::ChooseNextTarget()
{
    PersThiefManager* manager = ThiefManager();
    const PersThiefManager::Target* target = manager != nullptr ? manager->ChooseTarget() : nullptr;
    // With nothing to rob the thief stands where he is.
    if (target == nullptr || target->entity == nullptr)
    {
        PlayAnimation("stand", kKeepFacing);
        return;
    }
    mTargetSlot = target->part;
    WalkTarget walk;
    target->entity->GetWalkTarget(&walk, static_cast<std::uint8_t>(target->part + kWalkModeBase));
    // He becomes clickable only once a walk starts. After a failed walk he stands, and the end of
    // that stand retries the choice while no path is queued.
    if (GoTo(walk, 0))
    {
        mHidden = 0;
    }
    else
    {
        PlayAnimation("stand", kKeepFacing);
    }
}

void PersRunThief::OnPathEnd(std::int32_t I, std::int32_t J)
{
    PersThiefManager* manager = ThiefManager();
    // He picks again when there is no target or manager, when another thief already stands or
    // steals on this cell, or when the target's slot holds nothing here.
    if (mWalkTarget == nullptr || manager == nullptr || !manager->MayStealHere(this) ||
        mWalkTarget->IsEmptyFor(mTargetSlot, I, J))
    {
        ChooseNextTarget();
        return;
    }
    PlayAnimation(mWalkTarget->GetType() == Entity::kGarden ? "stealing1" : "stealing", kKeepFacing);
}

bool PersRunThief::OnAnimationEnd()
{
    const std::string animation = GetAnimationName();
    if (animation == "firstrun")
    {
        // The start sequence runs firstrun, one of two bush animations at random, tremble with a
        // rustle, then standshort with a bush particle, then the first target.
        PlayAnimation((Korrin::Rand() & 1) != 0 ? "bush" : "bush1", kKeepFacing);
    }
    else if (animation == "bush" || animation == "bush1")
    {
        PlayAnimation("tremble", kKeepFacing);
        Korrin::PlaySoundOnce("rustle_thief");
    }
    else if (animation == "tremble")
    {
        PlayAnimation("standshort", kKeepFacing);
        if (GameParticleManager* particles = GameParticleManager::Peek())
        {
            const Korrin::Vector2 root = GetRootPosition();
            particles->AddParticleToDQ(kParticleBushThief, {root.x - 20.0f, root.y - 40.0f});
        }
    }
    else if (animation == "standshort")
    {
        ChooseNextTarget();
    }
    else if (animation == "stand")
    {
        // A stand that ends while a path is still queued is left alone; with no path left it
        // retries the target choice.
        if (mPath.empty())
        {
            ChooseNextTarget();
        }
    }
    else if (IsStealing(animation))
    {
        // The theft takes effect only at the animation's end, on the cell he stands on; he then
        // moves on to a new target.
        if (mWalkTarget != nullptr)
        {
            std::int32_t I = 0;
            std::int32_t J = 0;
            GetIJ(I, J);
            mWalkTarget->Interact(mTargetSlot, I, J);
        }
        ChooseNextTarget();
    }
    return true;
}

bool PersRunThief::Update(float dt)
{
    // The cage opens one frame per second of dt and stops at 0.
    mCageProgress = std::max(0.0f, mCageProgress - dt);
    PersRun::Update(dt);
    return true;
}

void PersRunThief::Draw()
{
    if (mFigure == nullptr || mFigure->GetSkeleton() == nullptr)
    {
        return;
    }
    const Korrin::Vector2 root = GetRootPosition();
    const int x = static_cast<int>(root.x - kCageOffsetX);
    const int y = static_cast<int>(root.y - kCageOffsetY);
    // Progress is truncated to a frame index: 2.9 draws frame 2.
    const auto frame = static_cast<std::uint16_t>(mCageProgress);
    // The cage's frame 0 is empty: a thief on the run shows no cage.
    Korrin::AnimatedSprite* back = mCageBack[mCageLevel];
    Korrin::AnimatedSprite* front = mCageFront[mCageLevel];
    // The back half is drawn before the figure and the front half after it, so the figure appears
    // inside the cage.
    if (back != nullptr)
    {
        back->DrawFrame(frame, x, y);
    }
    PersRun::Draw();
    if (front != nullptr)
    {
        front->DrawFrame(frame, x, y);
    }
}

void PersRunThief::Save(Korrin::BinaryWriter& out)
{
    PersRun::Save(out);
    out.WriteU8(mHidden);
    out.WriteU8(mTargetSlot);
    out.WriteF32(mCageProgress);
}

void PersRunThief::Load(Korrin::BinaryReader& in)
{
    PersRun::Load(in);
    const std::uint8_t hidden = in.ReadU8();
    const std::uint8_t slot = in.ReadU8();
    const float progress = in.ReadF32();
    // All three fields are read first and checked together. On any bad value the reader fails and
    // these fields keep their earlier values.
    if (!in.Ok() || hidden > 1 || slot >= kTargetSlots || !std::isfinite(progress) || progress < 0.0f)
    {
        in.Fail();
        return;
    }
    mHidden = hidden;
    mTargetSlot = slot;
    mCageProgress = progress;
}
