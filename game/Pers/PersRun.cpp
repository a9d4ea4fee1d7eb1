/*
 * Walks a character over the field cell by cell: GoTo asks the game field for a path that starts
 * at the current cell, and each Update drops the cell just reached and plays the animation that
 * heads for the next one, whose root motion does the moving. Vertical steps go through
 * PlayAnimation, which reads the link kind between the two rows and picks a rope or ladder climb
 * with its own speed factor, or a jump along teleport cells. OnPathEnd fires once when the last
 * cell is dropped. ShowPath runs a separate preview route with a particle marker, and Save and
 * Load carry the walking state with bounds checks on both cell lists.
 */
#include "game/Pers/PersRun.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Util/Moveable.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityRope.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/LevelLookup.h"
#include "game/Game/Field/GameField.h"
#include "game/Pers/PersManager.h"

#include <cmath>
#include <cstddef>
#include <memory>

namespace
{

// Link kinds as the field's GetRopeKind reports them; any other value means no link, and PlayClimb
// then leaves the playing animation alone.
constexpr std::uint8_t kRopeKindRope = 1;
constexpr std::uint8_t kRopeKindStairs = 2;
constexpr std::uint8_t kRopeKindBetterStairs = 3;
constexpr std::uint8_t kRopeKindTeleport = 4;
// The object code of a teleport link cell; Teleport moves along every consecutive cell that
// carries it.
constexpr std::uint16_t kLinkObjectCode = 1;
// Buyers too heavy for stairs climb them as ropes.
constexpr std::uint8_t kHeavyBuyer = 147;
constexpr std::uint8_t kPrincessBuyer = 148;

// The climbing speed factors of rope, stairs and better stairs.
constexpr float kRopeSpeed = 0.6f;
constexpr float kStairsSpeed = 0.9f;
constexpr float kBetterStairsSpeed = 1.2f;

void WriteCells(Korrin::BinaryWriter& out, const std::vector<IJ>& cells)
{
    out.WriteU32(static_cast<std::uint32_t>(cells.size()));
    for (const IJ& cell : cells)
    {
        out.WriteI32(cell.I);
        out.WriteI32(cell.J);
    }
}

// Fails on a count CheckCount rejects (above kMaxPathCells at 8 bytes a cell) or on any cell off
// the field. The list is cleared only once the count passes; a cell off the field stops reading
// and leaves the cells read so far.
bool ReadCells(Korrin::BinaryReader& in, std::vector<IJ>& cells)
{
    const std::uint32_t count = in.ReadU32();
    if (!in.CheckCount(count, 8, PersRun::kMaxPathCells))
    {
        return false;
    }
    cells.clear();
    for (std::uint32_t k = 0; k < count; ++k)
    {
        const IJ cell{in.ReadI32(), in.ReadI32()};
        if (!FieldGeometry::IsInside(cell.I, cell.J))
        {
            return false;
        }
        cells.push_back(cell);
    }
    return in.Ok();
}

} // namespace

PersRun::PersRun(std::uint8_t type) : Pers(type)
{
    // The base speed; PlayClimb scales it per link kind.
    mWalkSpeed = 2.0f;
    // The level places its characters before their Init: they stand where the usual offset puts them.
    mOffsetUp = kDefaultOffsetUp;
}

PersRun::~PersRun()
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("PersRun::~PersRun()");
    }
}

GameField* PersRun::Field()
{
    return LevelLookup::Field();
}

void PersRun::Init()
{
    Pers::Init();
    // Example: placed with offset 12, a skeleton giving OffsetUp 20 moves y by 12 - 20 = -8, so y
    // + OffsetUp, which picks the row in GetIJ, is unchanged.
    const float placedWith = mOffsetUp;
    mOffsetUp = kDefaultOffsetUp;
    ReadSkeletonNumber("OffsetUp", mOffsetUp);
    // A character placed before its Init keeps its cell.
    mPosition.y += placedWith - mOffsetUp;
}

void PersRun::SetActive(bool on)
{
    Pers::SetActive(on);
    // Clearing mMovedOff lets the next stop step off an occupied cell again.
    mWaitingForAnimationEnd = 0;
    mMovedOff = 0;
    PlayAnimation("stand", kKeepFacing);
    mBusy = 0;
    mPath.clear();
    mPreviewPath.clear();
}

void PersRun::SetIJ(std::int32_t I, std::int32_t J)
{
    // Example: for cell (2, 3) the figure stands at CellX(2) + 35 and OffsetUp above CellY(3), so
    // y + OffsetUp falls back on row 3 in GetIJ.
    mPosition = {FieldGeometry::CellX(I) + 35.0f, FieldGeometry::CellY(J) - mOffsetUp};
}

void PersRun::GetIJ(std::int32_t& I, std::int32_t& J) const
{
    // The feet point, y + OffsetUp, picks the row; x picks the column; both are truncated toward
    // zero.
    I = static_cast<std::int32_t>((mPosition.x - FieldGeometry::kOriginX) / FieldGeometry::kCellWidth);
    J = static_cast<std::int32_t>((mPosition.y + mOffsetUp - FieldGeometry::kOriginY) /
                                  FieldGeometry::kCellHeight);
}

bool PersRun::GoTo(const WalkTarget& target, std::uint8_t /*mode*/)
{
    // mTargetCell is kept for ShowPath's preview, which routes to the same cell.
    mTargetCell = {target.I, target.J};
    mWalkTarget = target.entity;
    IJ here;
    GetIJ(here.I, here.J);
    if (GameField* field = Field())
    {
        field->FindPath(here, mTargetCell, mPath);
    }
    // Already on the target cell: nothing to walk, whatever the field returned.
    if (here == mTargetCell)
    {
        mPath.clear();
    }
    else if (mType != kThief && mWalkTarget != nullptr && mWalkTarget->GetType() == Entity::kStorehouse &&
             mPath.size() >= 2 && target.I < mPath[mPath.size() - 2].I)
    {
        // Coming from the right, the character stops one cell short of the storehouse's cell.
        mPath.pop_back();
    }
    // Nothing to walk: EnsureFreeCell tries once to step off an occupied cell; when it refuses
    // (busy or already moved off) the character stands and is no longer busy.
    if (mPath.empty())
    {
        if (!EnsureFreeCell())
        {
            PlayAnimation("stand", kKeepFacing);
            mBusy = 0;
        }
        return false;
    }
    // A real walk starts, so a later stop may step off an occupied cell again.
    mMovedOff = 0;
    // mPath[0] is the current cell, so mPath[1] is the first step; only a sideways step turns the
    // figure here, a vertical one is picked up by the next Update.
    if (mPath.size() > 1)
    {
        if (mPath[1].I < here.I)
        {
            PlayAnimation("run", kLeft);
        }
        else if (mPath[1].I > here.I)
        {
            PlayAnimation("run", kRight);
        }
    }
    return true;
}

bool PersRun::EnsureFreeCell()
{
    // Once per stop: mMovedOff stays set until a walk starts or the character is switched on or
    // off.
    if (IsBusy() || mMovedOff != 0)
    {
        return false;
    }
    // Marked before the walk: a walk that cannot start comes back here and must stop, not try again.
    mMovedOff = 1;
    IJ cell;
    GetIJ(cell.I, cell.J);
    const GameField* field = Field();
    // Walks only when the current cell is taken and the field finds a free one nearby; otherwise
    // the character stays, still marked as moved off.
    if (field != nullptr && !field->IsCellFree(cell.I, cell.J) && field->FindFreeCellNear(cell))
    {
        GoTo({cell.I, cell.J, nullptr}, 0);
    }
    mMovedOff = 1;
    return true;
}

bool PersRun::Update(float dt)
{
    if (!Pers::Update(dt))
    {
        return false;
    }
    // A held character keeps its path and its base update but takes no step.
    if (mPath.empty() || mHold != 0)
    {
        return true;
    }
    std::int32_t I = 0;
    std::int32_t J = 0;
    GetIJ(I, J);
    // The front cell is reached: it is dropped, and when it was the last one OnPathEnd runs and
    // nothing else is played this frame.
    if (mPath.front() == IJ{I, J})
    {
        mPath.erase(mPath.begin());
        if (mPath.empty())
        {
            OnPathEnd(I, J);
            return true;
        }
    }
    const IJ next = mPath.front();
    if (next.I > I)
    {
        PlayAnimation("run", kRight);
    }
    else if (next.I < I)
    {
        PlayAnimation("run", kLeft);
    }
    else if (next.J < J)
    {
        PlayAnimation("moveup", kUp);
    }
    else if (next.J > J)
    {
        PlayAnimation("movedown", kDown);
    }
    else
    {
        PlayAnimation("stand", kKeepFacing);
    }
    return true;
}

void PersRun::PlayAnimation(const std::string& name, std::uint8_t facing)
{
    // Reset on every play, so a climb's scaled speed never carries over to the next animation.
    mAnimationSpeed = mWalkSpeed;
    const bool up = name == "moveup";
    if (!up && name != "movedown")
    {
        Pers::PlayAnimation(name, facing);
        return;
    }
    const GameField* field = Field();
    if (field == nullptr)
    {
        return;
    }
    std::int32_t I = 0;
    std::int32_t J = 0;
    GetIJ(I, J);
    // The link between rows J - 1 and J is read at row J - 1 both ways: going up from J it looks
    // at J - 1, going down from J - 1 it looks at the current row.
    const auto kind = static_cast<std::uint8_t>(field->GetRopeKind(I, up ? J - 1 : J));
    // Climbs face left unless a facing is given.
    SetDirection(kLeft);
    if (facing != kKeepFacing)
    {
        SetDirection(facing);
    }
    PlayClimb(kind, up, I, J);
}

void PersRun::PlayClimb(std::uint8_t kind, bool up, std::int32_t I, std::int32_t J)
{
    const std::string rope = up ? "moveup_rope" : "movedown_rope";
    const std::string ladder = up ? "moveup_ladder" : "movedown_ladder";
    switch (kind)
    {
    case kRopeKindRope:
        Pers::PlayAnimation(rope, kKeepFacing);
        // Example: with walk speed 2, a rope climbs at 1.2, stairs at 1.8 and better stairs at
        // 2.4.
        mAnimationSpeed = mWalkSpeed * kRopeSpeed;
        break;
    case kRopeKindStairs:
        // These two buyers play the rope climb on stairs but keep the stairs' speed.
        Pers::PlayAnimation(mKind == kHeavyBuyer || mKind == kPrincessBuyer ? rope : ladder, kKeepFacing);
        mAnimationSpeed = mWalkSpeed * kStairsSpeed;
        break;
    case kRopeKindBetterStairs:
        Pers::PlayAnimation(ladder, kKeepFacing);
        mAnimationSpeed = mWalkSpeed * kBetterStairsSpeed;
        break;
    case kRopeKindTeleport:
        // Up steps toward smaller J, so the jump goes -1 up and 1 down.
        Teleport(I, J, up ? -1 : 1);
        break;
    default:
        break; // no link here: the animation that plays goes on
    }
}

void PersRun::Teleport(std::int32_t I, std::int32_t J, std::int32_t step)
{
    const GameField* field = Field();
    std::int32_t end = J;
    // Example: at J = 5 going up with link cells at rows 4 and 3 but not 2, the loop ends at row 3
    // and drops two path cells, one per cell crossed.
    while (field != nullptr && field->GetObjectCode(I, end + step) == kLinkObjectCode)
    {
        if (!mPath.empty())
        {
            mPath.erase(mPath.begin());
        }
        end += step;
    }
    // Lands at once on the last link cell and turns toward the path's next cell before standing.
    SetIJ(I, end);
    FacePathStart(I);
    PlayAnimation("stand", kKeepFacing);
    if (PersManager* characters = PersManager::Peek())
    {
        // One sparkle at the start cell and one at the landing cell.
        characters->PlaceTeleportEffect(I, J, I, end);
    }
}

void PersRun::FacePathStart(std::int32_t I)
{
    if (mPath.empty())
    {
        return;
    }
    if (mPath.front().I < I)
    {
        SetDirection(kLeft);
    }
    else if (mPath.front().I > I)
    {
        SetDirection(kRight);
    }
}

void PersRun::ShowPath()
{
    // Only at rest and with both effects (the marker and the end mark); while any emitter of any
    // effect still runs, the old preview stays.
    if (!mPath.empty() || mPathEffects.size() < 2)
    {
        return;
    }
    for (Korrin::ParticleSystem* effect : mPathEffects)
    {
        if (effect->HasActiveEmitter())
        {
            return;
        }
    }
    // Restarted first; an effect without emitters has no marker path to fill.
    mPathEffects[0]->Restart();
    if (mPathEffects[0]->GetEmitterCount() == 0)
    {
        return;
    }
    // The marker's old route is cleared before the new points go in.
    mPathEffects[0]->GetBaseParticleSystem(0)->GetPath().Clear();
    IJ here;
    GetIJ(here.I, here.J);
    if (GameField* field = Field())
    {
        // The preview route ignores ropes, so it can show a way the real walk would not take.
        field->FindPathIgnoringRopes(here, mTargetCell, mPreviewPath);
    }
    AddPreviewPoints();
}

void PersRun::AddPreviewPoints()
{
    Korrin::Moveable& marker = mPathEffects[0]->GetBaseParticleSystem(0)->GetPath();
    float previousY = 0.0f;
    // Points are added only where the row changes: a corner at the old row's height, then the new
    // row's point. Example: cells on row 4, then row 3 at column 6 add (CellX(6) + 32, y4) and
    // (CellX(6) + 32, y3).
    for (const IJ& cell : mPreviewPath)
    {
        const float x = FieldGeometry::CellX(cell.I) + 32.0f;
        const float y = FieldGeometry::CellY(cell.J) - 10.0f;
        if (y != previousY)
        {
            if (previousY != 0.0f)
            {
                marker.AddPoint({x, previousY});
            }
            marker.AddPoint({x, y});
            previousY = y;
        }
    }
    EntityManager* entities = LevelLookup::Entities();
    auto* rope =
        dynamic_cast<EntityRope*>(entities != nullptr ? entities->GetEntity(Entity::kRope) : nullptr);
    // Each cell where the route changes row is flagged on the level's rope entity.
    for (std::size_t k = 0; rope != nullptr && k + 1 < mPreviewPath.size(); ++k)
    {
        if (mPreviewPath[k].J != mPreviewPath[k + 1].J)
        {
            rope->MarkPointAtCell(mPreviewPath[k].I, mPreviewPath[k].J);
        }
    }
    if (!mPreviewPath.empty())
    {
        // The last cell always gets a point; the end mark sits 20 pixels below it.
        const IJ& last = mPreviewPath.back();
        const float x = FieldGeometry::CellX(last.I) + 32.0f;
        const float y = FieldGeometry::CellY(last.J) - 10.0f;
        marker.AddPoint({x, y});
        mPathEffects[1]->SetPosition({x, y + 20.0f});
    }
    // Distances are recomputed after all points are in, so the marker's speed applies over the
    // whole route.
    marker.SetVelocity(kMarkerSpeed);
    marker.RecalcDistances();
}

void PersRun::Save(Korrin::BinaryWriter& out)
{
    Pers::Save(out);
    // Field order after the base: OffsetUp, the three flags, the path, the preview path; Load
    // reads them in the same order.
    out.WriteF32(mOffsetUp);
    out.WriteU8(mWaitingForAnimationEnd);
    out.WriteU8(mMovedOff);
    out.WriteU8(mHold);
    WriteCells(out, mPath);
    WriteCells(out, mPreviewPath);
}

void PersRun::Load(Korrin::BinaryReader& in)
{
    Pers::Load(in);
    const float offsetUp = in.ReadF32();
    mWaitingForAnimationEnd = in.ReadU8();
    mMovedOff = in.ReadU8();
    mHold = in.ReadU8();
    // mOffsetUp is taken only once every check passes; the flags and cell lists hold whatever was
    // read.
    if (!in.Ok() || !std::isfinite(offsetUp) || !ReadCells(in, mPath) || !ReadCells(in, mPreviewPath))
    {
        in.Fail();
        return;
    }
    mOffsetUp = offsetUp;
}
