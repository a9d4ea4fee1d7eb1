/*
 * Holds the base behaviour every character shares. The constructor registers with the save manager
 * and the destructor frees figures, sprites and effects before unregistering. Init expects the
 * concrete class to have filled the figure list: it selects figure 0, loads the mark, bubble and
 * effects, then reads the carry bone and head offset from that figure's skeleton. Each frame,
 * Update advances the effects and the figure, and Draw and DrawDream paint them. Save writes a
 * fixed field order followed by the figure's record and the walk target, and Load reads that same
 * order back. Load checks the whole record before taking any of it, and most methods do nothing
 * while no figure is current.
 */
#include "game/Pers/Pers.h"

#include "engine/App/TimerManager.h"
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/MathConstants.h"
#include "engine/Util/Moveable.h"
#include "engine/Util/Rect.h"
#include "game/Entity/Correction.h"
#include "game/Entity/CorrectionTable.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Level.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/PersAnimationManager.h"
#include "game/Pers/PersResources.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <lua.hpp>
#include <string_view>

namespace
{

// A missing system counts as inactive, so a path effect that was never created cannot trigger the
// end marker.
bool AnyEmitterActive(Korrin::ParticleSystem* system)
{
    return system != nullptr && system->HasActiveEmitter();
}

// The three worker types decide both who gets an upgrade effect (LoadEffects) and whose click
// selects the home entity.
bool IsWorkerType(std::uint8_t type)
{
    return type == Pers::kGardener || type == Pers::kErrandBoy || type == Pers::kFairy;
}

// The file of the look's list, which named its skeleton; empty when no list of that id is read.
std::string_view ListFileOf(std::int32_t listId)
{
    const PersAnimationManager* animations = PersAnimationManager::Peek();
    if (animations == nullptr)
    {
        return {};
    }
    const auto list = animations->GetLists().find(listId);
    return list != animations->GetLists().end() ? std::string_view(list->second->listFile)
                                                : std::string_view();
}

} // namespace

// The correction table exists from construction until the destructor resets it, so
// ApplyCarriedCorrection dereferences it without a check. Without a save manager the character is
// simply never registered.
Pers::Pers(std::uint8_t type) : mCorrections(std::make_unique<CorrectionTable>())
{
    mType = type;
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Register(this);
    }
}

Pers::~Pers()
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("Pers::~Pers()");
    }
    // The figures are dropped first, then the sprites and effects go back through PersResources;
    // unregistering comes last, matching the constructor's registration.
    ClearFigures();
    PersResources::DeleteSprite(mMark);
    PersResources::DeleteSprite(mDream);
    for (Korrin::ParticleSystem*& effect : mPathEffects)
    {
        PersResources::DeleteEffect(effect);
    }
    mCorrections.reset();
    PersResources::DeleteEffect(mUpgradeEffect);
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Unregister(this);
    }
}

void Pers::TakeCostRecord()
{
    const TableCost* table = TableCost::Peek();
    // A missing table or a missing record is only logged; the character goes on with mCost as it
    // then stands.
    if (table == nullptr || !table->GetCost(mType, mCost))
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("Don't find cost");
        }
    }
}

void Pers::ClearFigures()
{
    mFigure = nullptr;
    mFigureIndex = 0;
    mFigures.clear();
}

void Pers::AddFigure(std::int32_t listId, const std::string& listFile)
{
    mFigures.push_back(std::make_unique<PersAnimatedManager>(listId, listFile, &mPosition));
}

void Pers::Init()
{
    // A character whose look has no figure stands still and draws nothing.
    if (!mFigures.empty())
    {
        SetPersAnimated(0);
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        // Init may run again, so the old mark and bubble are released before new ones are made.
        // Without a sprite manager both keep their previous values, and the draw methods skip them
        // while they are null.
        PersResources::DeleteSprite(mMark);
        PersResources::DeleteSprite(mDream);
        mMark = sprites->CreateSprite("mark.png");
        mMark->SetSrcRect(0, 0, 78, 45);
        mDream = sprites->LoadAnimatedSprite("CharDream", "CharDream.lua");
    }
    LoadEffects();
    // These read the current figure, so they must follow SetPersAnimated(0); with no figures the
    // carry bone stays -1 and the head offset keeps its default.
    FindCarryBone();
    // Each offset the skeleton file gives replaces its own default; one left out keeps it.
    ReadSkeletonNumber("OffsetCenterHeadX", mHeadOffset.x);
    ReadSkeletonNumber("OffsetCenterHeadY", mHeadOffset.y);
}

void Pers::LoadEffects()
{
    // Old effects are released first. An effect that fails to load is skipped, so the list may
    // hold zero, one or two entries, and UpdatePathEffects checks for two.
    for (Korrin::ParticleSystem*& effect : mPathEffects)
    {
        PersResources::DeleteEffect(effect);
    }
    mPathEffects.clear();
    for (const char* name : {"char_path", "char_endpath"})
    {
        if (Korrin::ParticleSystem* effect = PersResources::CreateStoppedEffect(name))
        {
            mPathEffects.push_back(effect);
        }
    }
    PersResources::DeleteEffect(mUpgradeEffect);
    // Non-workers get null here; Update, Draw and Upgrade all test for null before using it.
    mUpgradeEffect = IsWorkerType(mType) ? PersResources::CreateStoppedEffect("UpgradeUpPersPS") : nullptr;
}

void Pers::FindCarryBone()
{
    // Reset first, so a figure without a skeleton, or without the bone, reports none.
    mCarryBone = -1;
    const Korrin::Skeleton* skeleton = mFigure != nullptr ? mFigure->GetSkeleton() : nullptr;
    if (skeleton == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < skeleton->GetBoneCount(); ++i)
    {
        // The loop does not stop at a match: if several bones carry the name, the last index wins.
        if (skeleton->GetBone(static_cast<std::uint16_t>(i))->GetName() == "obj_right")
        {
            mCarryBone = static_cast<std::int32_t>(i);
        }
    }
}

bool Pers::ReadSkeletonNumber(const char* name, float& value) const
{
    const Korrin::Skeleton* skeleton = mFigure != nullptr ? mFigure->GetSkeleton() : nullptr;
    // On every false return the caller's value is left untouched, which is what lets Init keep the
    // defaults.
    if (skeleton == nullptr || skeleton->GetFileName().empty())
    {
        return false;
    }
    // The skeleton's name is its list's: it is read as the list's name, as the skeleton itself was (a name
    // outside the data folder stays refused, blamed on the list).
    const Korrin::ReportFileScope namedBy(ListFileOf(mFigure->GetListId()));
    // A fresh script runs the whole skeleton file for each number read, so Init runs it twice.
    Korrin::LuaScript script;
    script.LoadFile(skeleton->GetFileName(), Korrin::LuaScript::IfMissing::Log);
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue number = script.GetGlobal(name);
    // The global must be a real Lua number and finite; NaN or infinity is refused like a missing
    // value.
    if (lua_type(number.GetState(), number.GetIndex()) != LUA_TNUMBER || !std::isfinite(number.ToFloat()))
    {
        return false;
    }
    value = number.ToFloat();
    return true;
}

void Pers::SetPersAnimated(std::uint16_t index)
{
    if (index >= mFigures.size())
    {
        // An out-of-range index is reported and then returns, leaving mFigure and mFigureIndex as
        // they were.
        Korrin::ReportAndBreak("Error Pers::SetPersAnimated s=" + std::to_string(mFigures.size()) +
                                   "i=" + std::to_string(index),
                               Korrin::kGameModule, "Source\\Pers\\Pers", 170);
        return;
    }
    mFigureIndex = index;
    mFigure = mFigures[index].get();
}

void Pers::SetDirection(std::uint8_t facing)
{
    // The facing is stored even without a figure; up and down keep whatever mirror the figure last
    // had.
    mFacing = facing;
    if ((facing == kLeft || facing == kRight) && mFigure != nullptr)
    {
        mFigure->SetMirror(facing);
    }
}

std::uint16_t Pers::GetNextFrameId() const
{
    // Looks up the cost table's value for the level after the current one.
    return CostRecord::GetLevelValue(static_cast<std::uint16_t>(mUpgradeLevel + 1), mCost);
}

void Pers::ChangeGui()
{
    if (mHomeEntity != nullptr)
    {
        mHomeEntity->ChangeGui();
    }
}

void Pers::OnGuiEvent()
{
    if (mHomeEntity != nullptr)
    {
        mHomeEntity->OnGuiEvent();
    }
}

Korrin::Vector2 Pers::GetRootPosition() const
{
    const Korrin::Skeleton* skeleton = mFigure != nullptr ? mFigure->GetSkeleton() : nullptr;
    if (skeleton == nullptr || skeleton->GetRoot() == nullptr)
    {
        return mPosition;
    }
    return skeleton->GetRoot()->mWorldPosition;
}

const std::string& Pers::GetAnimationName() const
{
    static const std::string kNoName;
    return mFigure != nullptr ? mFigure->GetAnimationName() : kNoName;
}

Korrin::Rect Pers::GetHitBox() const
{
    const Korrin::Vector2 root = GetRootPosition();
    // For a root at (100, 200) the box runs from (68, 136) to (132, 232).
    return {root.x - 32.0f, root.y - 64.0f, root.x + 32.0f, root.y + 32.0f};
}

bool Pers::IsPointInside(const Korrin::Vector2& point)
{
    if (mFigure == nullptr)
    {
        return false;
    }
    // The stored rectangle is refreshed on each test, so it follows the moving root. A hit sets
    // mHover to 1, and nothing here clears it again.
    mRect = GetHitBox();
    if (!mRect.Contains(point))
    {
        return false;
    }
    mHover = 1;
    return true;
}

bool Pers::TryClick()
{
    // The base class must accept the click first. With no home entity, selection stays null and
    // the level's pending object is cleared.
    if (!FieldObject::TryClick())
    {
        return false;
    }
    ShowPath();
    FieldObject* selection = nullptr;
    if (mHomeEntity != nullptr)
    {
        // Hover and panel mode 3 are set before the entity's own TryClick, so that click sees
        // them.
        mHomeEntity->SetHover(1);
        mHomeEntity->SetPanelMode(3);
        mHomeEntity->TryClick();
        selection = mHomeEntity;
    }
    if (Level* level = Level::Peek())
    {
        level->SetPendingObject(selection);
    }
    return true;
}

bool Pers::SelectsHomeOnClick() const
{
    return IsWorkerType(GetType());
}

bool Pers::HasPanelPage() const
{
    return GetType() != kBuyer && GetType() != kThief;
}

void Pers::SetActive(bool on)
{
    mSelectable = on ? 1 : 0;
    mFirstVisitPending = on ? 1 : 0;
    mCarriedGoods = 0;
    mActive = on ? 1 : 0;
    // The dream is cleared both when switching on and when switching off; the figure and upgrade
    // level reset only when switching on.
    SetDream(kNoDream);
    if (on)
    {
        if (!mFigures.empty())
        {
            SetPersAnimated(0);
        }
        mUpgradeLevel = 0;
    }
}

bool Pers::Upgrade()
{
    // Example: with a highest level of 2 at level 2, the level becomes 3, is held back at 2 and
    // returns false without sound or effect.
    ++mUpgradeLevel;
    if (mUpgradeLevel > mCost.upgradeLevel)
    {
        mUpgradeLevel = mCost.upgradeLevel;
        return false;
    }
    Korrin::PlaySoundOnce("upgrade");
    if (mUpgradeEffect != nullptr)
    {
        mUpgradeEffect->SetPosition(mPosition);
        mUpgradeEffect->Restart();
    }
    return true;
}

void Pers::SetIJ(std::int32_t I, std::int32_t J)
{
    // Converts a cell to pixels; GetIJ goes the other way with truncation, so a point half a cell
    // left of the origin gives I = 0, not -1.
    mPosition = {FieldGeometry::CellX(I), FieldGeometry::CellY(J)};
}

void Pers::GetIJ(std::int32_t& I, std::int32_t& J) const
{
    I = static_cast<std::int32_t>((mPosition.x - FieldGeometry::kOriginX) / FieldGeometry::kCellWidth);
    J = static_cast<std::int32_t>((mPosition.y - FieldGeometry::kOriginY) / FieldGeometry::kCellHeight);
}

std::string Pers::GetAnimationVariant(const std::string& name) const
{
    // For example, "walk" becomes "walk1" while goods are carried.
    return mCarriedGoods > 0 ? name + "1" : name;
}

void Pers::PlayAnimation(const std::string& name, std::uint8_t facing)
{
    if (mFigure == nullptr)
    {
        return;
    }
    if (facing != kKeepFacing)
    {
        SetDirection(facing);
    }
    // The animation timer restarts only when SetAnimation reports a change.
    if (mFigure->SetAnimation(GetAnimationVariant(name)))
    {
        mAnimationTimer = 0.0f;
    }
}

bool Pers::GoTo(const WalkTarget& /*target*/, std::uint8_t /*mode*/)
{
    // Accepts every target without moving; subclasses that walk replace it.
    return true;
}

void Pers::UpdatePathEffects(float dt)
{
    // Every effect advances before the checks below, so effects keep running even when no end
    // marker can follow.
    for (Korrin::ParticleSystem* effect : mPathEffects)
    {
        effect->Update(dt);
    }
    if (mPathEffects.size() < 2 || mPathEffects[0]->GetEmitterCount() == 0)
    {
        return;
    }
    // The route comes from the first emitter of the moving-marker effect.
    const Korrin::Moveable& marker = mPathEffects[0]->GetBaseParticleSystem(0)->GetPath();
    if (marker.GetCount() == 0)
    {
        return;
    }
    // The end marker shows once, when the moving marker arrives.
    if (!AnyEmitterActive(mPathEffects[1]) && AnyEmitterActive(mPathEffects[0]) &&
        marker.GetTravelled() == marker.GetKey(marker.GetCount() - 1))
    {
        mPathEffects[1]->Restart();
    }
}

bool Pers::Update(float dt)
{
    if (mFigure == nullptr)
    {
        return true;
    }
    UpdatePathEffects(dt);
    if (mUpgradeEffect != nullptr)
    {
        mUpgradeEffect->Update(dt);
    }
    // The figure advances by dt scaled by mAnimationSpeed. When a cycle completes,
    // OnAnimationEnd's result becomes Update's result; without a figure nothing advances and
    // Update returns true.
    if (mFigure->Advance(dt * mAnimationSpeed, mFacing))
    {
        return OnAnimationEnd();
    }
    return true;
}

void Pers::Draw()
{
    if (mFigure == nullptr)
    {
        return;
    }
    // The skeleton is drawn first, then the mark and path effects, with the upgrade effect on top;
    // a zero offset leaves the effects at their world positions.
    mFigure->DrawSkeleton();
    DrawMark();
    if (mUpgradeEffect != nullptr)
    {
        mUpgradeEffect->Draw({0.0f, 0.0f});
    }
}

void Pers::DrawMark()
{
    const Korrin::Vector2 root = GetRootPosition();
    const Korrin::TimerManager* timer = Korrin::TimerManager::Peek();
    // With t = 7 × elapsed, the two scales swing between 0.9 and 1.1 a quarter cycle apart, one
    // cycle every 2π/7 units of elapsed time.
    const float t = (timer != nullptr ? timer->GetElapsed() : 0.0f) * 7.0f;
    if ((mPressed > kNone || mHover > kNone) && mMark != nullptr)
    {
        mMark->DrawEx(root.x, root.y, 1.0f + 0.1f * std::sin(t), 1.0f + 0.1f * std::cos(t), 0.0f, 0.0f, 0.0f);
    }
    for (Korrin::ParticleSystem* effect : mPathEffects)
    {
        effect->Draw({0.0f, 0.0f});
    }
}

bool Pers::HasDream() const
{
    // A negative frame means no dream; a subclass can also hide the bubble through
    // IsDreamSuppressed.
    return mDreamFrame >= 0 && mFigure != nullptr && !IsDreamSuppressed();
}

bool Pers::IsAtStorehouse(const Korrin::Vector2& root) const
{
    const EntityManager* entities = LevelLookup::Entities();
    const Entity* storehouse = entities != nullptr ? entities->GetEntity(Entity::kStorehouse) : nullptr;
    if (storehouse == nullptr)
    {
        return false;
    }
    const Korrin::Rect& box = storehouse->GetRect();
    // The storehouse rectangle is widened 50 pixels on each side but not vertically.
    return Korrin::Rect{box.left - 50.0f, box.top, box.right + 50.0f, box.bottom}.Contains(root);
}

bool Pers::FindDreamPosition(Korrin::Vector2& at) const
{
    if (!HasDream())
    {
        return false;
    }
    const Korrin::Vector2 root = GetRootPosition();
    if (IsAtStorehouse(root))
    {
        return false;
    }
    // The angle goes from π/4 at x = 0 to 3π/4 at x = 1024. At x = 512 (π/2) the bubble sits 50
    // left of and 75 above the root plus the head offset; at x = 0 it sits about 4 left and 46
    // above.
    const float a = root.x / 1024.0f * Korrin::kPi / 2.0f + Korrin::kPi / 4.0f;
    at = {std::cos(a) * 65.0f - 50.0f + root.x + mHeadOffset.x,
          std::sin(a) * -100.0f + 25.0f + root.y + mHeadOffset.y};
    return true;
}

void Pers::DrawDream()
{
    // Cleared on every draw, the flag is set only when a dream exists but the storehouse hides it.
    mBubbleHidden = 0;
    if (!HasDream())
    {
        return;
    }
    Korrin::Vector2 at;
    if (!FindDreamPosition(at))
    {
        mBubbleHidden = 1;
        return;
    }
    // The position is kept even without a bubble sprite, because GetBubblePosition serves other
    // readers.
    mBubblePosition = at;
    if (mDream != nullptr)
    {
        // HasDream guarantees the frame is non-negative; the clamp keeps it inside the 16-bit
        // argument.
        mDream->DrawFrameAt(mBubblePosition, static_cast<std::uint16_t>(std::min(mDreamFrame, 0xFFFF)));
    }
}

void Pers::ApplyCarriedCorrection(Korrin::Bone* bone, std::uint32_t id, std::uint8_t facing, bool scaleOnly)
{
    if (bone == nullptr || mFigure == nullptr)
    {
        return;
    }
    // The correction is keyed by the playing animation's name and the goods id; with none found
    // the bone is left untouched.
    const Correction* c = mCorrections->Find(GetAnimationName(), id);
    if (c == nullptr)
    {
        return;
    }
    bone->mScale = {c->sX, c->sY};
    if (!scaleOnly)
    {
        // The angle is negated for a right facing, so the goods tilt the mirrored way.
        bone->mAngle = facing == kRight ? -c->angle : c->angle;
        bone->mOffset = {c->pX, c->pY};
        if (const Korrin::Bone* parent = bone->GetParent())
        {
            // The world position is rebuilt at once from the parent: the offset is scaled,
            // mirrored and then rotated by the bone's angle. For example, p = (10, 0) with unit
            // scale and r = π/2 lands at the parent plus (0, 10).
            float ox = c->pX * c->sX;
            float oy = c->pY * c->sY;
            if (bone->mMirrorHorizontal)
            {
                ox = -ox;
            }
            if (bone->mMirrorVertical)
            {
                oy = -oy;
            }
            const float r = bone->mAngle;
            bone->mWorldPosition = {parent->mWorldPosition.x + ox * std::cos(r) - oy * std::sin(r),
                                    parent->mWorldPosition.y + ox * std::sin(r) + oy * std::cos(r)};
        }
    }
    // The goods frame is set even when only the scale is applied.
    bone->mFrame = static_cast<float>(id);
}

void Pers::Save(Korrin::BinaryWriter& out)
{
    if (mFigure == nullptr)
    {
        return;
    }
    // Load reads these fields in exactly this order, and the figure's record and the target follow
    // them.
    out.WriteU16(mFigureIndex);
    out.WriteU8(mFacing);
    out.WriteU16(mUpgradeLevel);
    out.WriteU8(mActive);
    out.WriteI32(mDreamFrame);
    out.WriteU8(mBusy);
    // The carrying bone is found on the look's first figure; a later figure whose skeleton is damaged may
    // have fewer bones, and the loader takes only a bone of the saved figure.
    const Korrin::Skeleton* skeleton = mFigure->GetSkeleton();
    // Example: a carry bone of 12 on a figure with 10 bones is written as -1.
    const bool carryFits = skeleton != nullptr && mCarryBone >= 0 &&
                           static_cast<std::size_t>(mCarryBone) < skeleton->GetBoneCount();
    out.WriteI32(carryFits ? mCarryBone : -1);
    out.WriteU8(mCarriedGoods);
    out.WriteF32(mAnimationSpeed);
    out.WriteF32(mWalkSpeed);
    out.WriteU8(mFirstVisitPending);
    out.WriteF32(mAnimationTimer);
    out.WriteU16(mQueueWord);
    out.WriteU8(mKind);
    out.WriteU8(mClicked);
    out.WriteU8(mSelectable);
    out.WriteU8(mType);
    mFigure->Save(out);
    out.WriteI32(mTargetCell.I);
    out.WriteI32(mTargetCell.J);
    // The walk target is stored by its save id, or -1 when there is none; LoadFigureAndTarget
    // looks the id up again.
    out.WriteI32(mWalkTarget != nullptr ? static_cast<std::int32_t>(mWalkTarget->GetSaveId()) : -1);
}

void Pers::Load(Korrin::BinaryReader& in)
{
    if (mFigure == nullptr)
    {
        return;
    }
    const std::uint16_t figureIndex = in.ReadU16();
    const std::uint8_t facing = in.ReadU8();
    const std::uint16_t upgradeLevel = in.ReadU16();
    const std::uint8_t active = in.ReadU8();
    const std::int32_t dreamFrame = in.ReadI32();
    const std::uint8_t busy = in.ReadU8();
    const std::int32_t carryBone = in.ReadI32();
    const std::uint8_t carriedGoods = in.ReadU8();
    const float animationSpeed = in.ReadF32();
    const float walkSpeed = in.ReadF32();
    const std::uint8_t firstVisitPending = in.ReadU8();
    const float animationTimer = in.ReadF32();
    const std::uint16_t queueWord = in.ReadU16();
    const std::uint8_t kind = in.ReadU8();
    const std::uint8_t clicked = in.ReadU8();
    const std::uint8_t selectable = in.ReadU8();
    const std::uint8_t type = in.ReadU8();
    // Every field is read before any check, and nothing is assigned until all of them pass, so a
    // rejected record leaves the character as it was.
    const Korrin::Skeleton* skeleton =
        figureIndex < mFigures.size() ? mFigures[figureIndex]->GetSkeleton() : nullptr;
    const auto bones = static_cast<std::int32_t>(skeleton != nullptr ? skeleton->GetBoneCount() : 0);
    // Level 0 passes even with an empty cost table.
    const bool upgradeInRange = upgradeLevel == 0 || upgradeLevel < mCost.rows.size();
    // Kind and type are only compared with the character's own values, never assigned from the
    // record.
    if (!in.Ok() || figureIndex >= mFigures.size() || facing > kDown || !upgradeInRange || carryBone < -1 ||
        !std::isfinite(animationSpeed) || !std::isfinite(walkSpeed) || !std::isfinite(animationTimer) ||
        kind != mKind || type != mType)
    {
        in.Fail();
        return;
    }
    mFigureIndex = figureIndex;
    mFacing = facing;
    mUpgradeLevel = upgradeLevel;
    mActive = active;
    mDreamFrame = dreamFrame;
    mBusy = busy;
    // A bone beyond the skeleton was saved while its file said otherwise (a damaged skeleton, mended
    // since): the carrying bone is the one the skeleton has now, as when the character was made.
    if (carryBone >= bones)
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("Saved carrying bone %d is not in the skeleton of %d bones; bone %d carries instead",
                       static_cast<int>(carryBone), static_cast<int>(bones),
                       static_cast<int>(mCarryBone < bones ? mCarryBone : -1));
        }
    }
    // Example: with 10 bones and a saved bone of 12, the current carry bone 7 is kept; had that
    // also been 10 or more, it becomes -1. A saved -1 stays -1.
    mCarryBone = carryBone < bones ? carryBone : (mCarryBone < bones ? mCarryBone : -1);
    mCarriedGoods = carriedGoods;
    mAnimationSpeed = animationSpeed;
    mWalkSpeed = walkSpeed;
    mFirstVisitPending = firstVisitPending;
    mAnimationTimer = animationTimer;
    mQueueWord = queueWord;
    mClicked = clicked;
    mSelectable = selectable;
    LoadFigureAndTarget(in);
}

void Pers::LoadFigureAndTarget(Korrin::BinaryReader& in)
{
    // The index was checked in Load, so this makes mFigure a real figure before its record is
    // read.
    SetPersAnimated(mFigureIndex);
    mFigure->Load(in);
    // If the figure's record fails, the target cell and walk target are not read and keep their
    // old values.
    if (!in.Ok())
    {
        return;
    }
    if (mFacing == kLeft || mFacing == kRight)
    {
        mFigure->SetMirror(mFacing);
    }
    // Poses the skeleton at the start of its animation, mirrored as the character faces.
    mFigure->Advance(0.0f, mFacing);
    mTargetCell.I = in.ReadI32();
    mTargetCell.J = in.ReadI32();
    const std::int32_t walkTarget = in.ReadI32();
    const EntityManager* entities = LevelLookup::Entities();
    // A negative id, or no entity manager, leaves the character without a walk target.
    mWalkTarget = walkTarget >= 0 && entities != nullptr
                      ? entities->GetEntityById(static_cast<std::uint32_t>(walkTarget))
                      : nullptr;
}
