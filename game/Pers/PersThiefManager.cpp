/*
 * Schedules when thieves start and hands out what they may rob. Level setup feeds it start shelves
 * and targets. Each start shelf becomes a pending start, a series template in mShelves and a
 * target. StartThief runs each frame with the clock and handles at most one due entry per call.
 * Once the pending list has stayed empty for kRefillDelay seconds, it queues a new series offset
 * from the current time by each shelf's own time. Thieves ask ChooseTarget where to go and
 * MayStealHere whether their cell is free.
 */
#include "game/Pers/PersThiefManager.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Random.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityStartShelf.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersRunThief.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace
{

// Carries a second sum past 59 into the next minute, and bounds the seconds accepted by Load.
constexpr std::int32_t kSecondsPerMinute = 60;
// Thieves left of the middle run out to the right.
constexpr std::int32_t kMiddleColumn = 8;

// Minutes and seconds are compared apart: an entry waits for its minute and then for a second past its
// own, so it never starts in the first seconds of a later minute and never at all from second 59 (the
// level generator refuses a thief written there).
bool IsDue(const PersThiefManager::StartShelf& entry, std::uint8_t minutes, std::uint8_t seconds)
{
    return minutes >= entry.minutes && seconds > entry.seconds;
}

} // namespace

PersThiefManager::PersThiefManager()
{
    // Registration here and the matching Unregister in the destructor tie this object to the
    // level's SaveLoadManager for its lifetime.
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Register(this);
    }
}

PersThiefManager::~PersThiefManager()
{
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Unregister(this);
    }
}

void PersThiefManager::AddThief(PersRunThief* thief)
{
    mThieves.push_back(thief);
}

void PersThiefManager::AddStartShelf(EntityManager& entities, std::int32_t i, std::int32_t j,
                                     std::uint8_t minutes, std::uint8_t seconds)
{
    // The shelf lands in three lists: the pending starts (the first series, at its own time),
    // mShelves (the template for later series) and the targets, as part 0.
    auto* shelf = new EntityStartShelf();
    entities.Register(shelf);
    shelf->Place(i, j);
    mStartShelfList.push_back({i, j, minutes, seconds});
    mShelves.push_back({i, j, minutes, seconds});
    mTargets.push_back({shelf, 0});
}

void PersThiefManager::AddTarget(Entity* entity)
{
    if (entity->GetType() == Entity::kShop)
    {
        // A shop adds two entries, so with the uniform pick in ChooseTarget it is twice as likely
        // to be chosen as any single-entry target.
        mTargets.push_back({entity, 1});
        mTargets.push_back({entity, 2});
        return;
    }
    mTargets.push_back({entity, 0});
}

void PersThiefManager::ClearShelfCells(GameField& field) const
{
    for (const StartShelf& shelf : mShelves)
    {
        // Only the cell one row on (J + 1) is cleared, and only when that cell lies on the field.
        if (FieldGeometry::IsInside(shelf.I, shelf.J + 1))
        {
            field.SetObjectCode(shelf.I, shelf.J + 1, 0);
        }
    }
}

void PersThiefManager::ScheduleSeries(std::uint8_t minutes, std::uint8_t seconds)
{
    for (const StartShelf& shelf : mShelves)
    {
        // Each new start is the current time plus the shelf's own time: at 2:40 a shelf at 0:25
        // sums to 2:65, which becomes 3:05.
        std::int32_t minute = minutes + shelf.minutes;
        std::int32_t second = seconds + shelf.seconds;
        if (second > 59)
        {
            ++minute;
            second -= kSecondsPerMinute;
        }
        else if (second == 59)
        {
            // No clock second is ever past 59: a start written there would never come, and with it pending
            // no later series would be scheduled for the rest of the level. It comes at the next minute.
            ++minute;
            // For example, 1:30 plus 0:29 gives 1:59, so that start comes at 2:00.
            second = 0;
        }
        // A minute past the last a start can name stays there rather than wrapping round to one long past.
        mStartShelfList.push_back({shelf.I, shelf.J, static_cast<std::uint8_t>(std::min(minute, 255)),
                                   static_cast<std::uint8_t>(std::min(second, 59))});
    }
}

void PersThiefManager::StartThief(std::uint8_t minutes, std::uint8_t seconds, float dt)
{
    // The refill timer runs only while nothing is pending, so a series comes kRefillDelay seconds
    // after the last start was taken. The timer restarts from zero once the series is queued.
    if (mStartShelfList.empty())
    {
        mRefillTimer += dt;
        if (mRefillTimer > kRefillDelay)
        {
            ScheduleSeries(minutes, seconds);
            mRefillTimer = 0.0f;
        }
        return;
    }
    // Entries are tried in list order and only the first due one is handled per call; any others
    // wait for later frames.
    const auto due =
        std::find_if(mStartShelfList.begin(), mStartShelfList.end(),
                     [minutes, seconds](const StartShelf& entry) { return IsDue(entry, minutes, seconds); });
    if (due == mStartShelfList.end())
    {
        return;
    }
    const auto free = std::find_if(mThieves.begin(), mThieves.end(),
                                   [](const PersRunThief* thief) { return !thief->IsActive(); });
    if (free != mThieves.end())
    {
        PersRunThief& thief = **free;
        thief.SetActive(true);
        thief.SetIJ(due->I, due->J);
        // Facing follows the shelf's column: a shelf at I 3 sends the thief right, one at I 8 or
        // beyond sends him left.
        thief.SetDirection(due->I < kMiddleColumn ? Pers::kRight : Pers::kLeft);
        thief.PlayAnimation("firstrun", Pers::kKeepFacing);
        Korrin::PlaySoundOnce("start_thief");
        // Counts only starts that found a thief off the field.
        ++mStarted;
    }
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write(" mStartShelfList.erase(it); ");
    }
    mStartShelfList.erase(due);
}

const PersThiefManager::Target* PersThiefManager::ChooseTarget()
{
    if (mWorkingTargets.empty())
    {
        // The working list is a copy of all targets, taken only when it is empty. The returned
        // pointer points into this copy.
        mWorkingTargets = mTargets;
    }
    if (mWorkingTargets.empty())
    {
        return nullptr;
    }
    // Rand modulo the list size: with 5 entries, a roll of 12 picks index 2.
    const auto index = static_cast<std::size_t>(Korrin::Rand()) % mWorkingTargets.size();
    return &mWorkingTargets[index];
}

bool PersThiefManager::MayStealHere(const PersRunThief* thief) const
{
    std::int32_t I = 0;
    std::int32_t J = 0;
    thief->GetIJ(I, J);
    return std::none_of(mThieves.begin(), mThieves.end(),
                        [thief, I, J](const PersRunThief* other)
                        {
                            // A thief off the field (caught, or not yet started) stands nowhere: the cell he
                            // was last on does not hold the others back.
                            if (other == thief || !other->IsActive())
                            {
                                return false;
                            }
                            const std::string& animation = other->GetAnimationName();
                            // Only others that stand or steal hold the cell; one walking across it
                            // does not.
                            if (animation != "stand" && animation != "stealing" && animation != "stealing1")
                            {
                                return false;
                            }
                            std::int32_t i = 0;
                            std::int32_t j = 0;
                            other->GetIJ(i, j);
                            return i == I && j == J;
                        });
}

bool PersThiefManager::IsThiefInBush() const
{
    // Every thief in the list is checked, whether he is on the field or not.
    return std::any_of(mThieves.begin(), mThieves.end(),
                       [](const PersRunThief* thief)
                       {
                           const std::string& animation = thief->GetAnimationName();
                           return animation == "bush" || animation == "bush1";
                       });
}

void PersThiefManager::Save(Korrin::BinaryWriter& out)
{
    out.WriteU32(mStarted);
    out.WriteF32(mRefillTimer);
    // The count goes first so Load can bound it before reading any entry. Each entry takes 10
    // bytes: two 32-bit cells and two byte fields.
    out.WriteU32(static_cast<std::uint32_t>(mStartShelfList.size()));
    for (const StartShelf& entry : mStartShelfList)
    {
        out.WriteI32(entry.I);
        out.WriteI32(entry.J);
        out.WriteU8(entry.minutes);
        out.WriteU8(entry.seconds);
    }
}

void PersThiefManager::Load(Korrin::BinaryReader& in)
{
    const std::uint32_t started = in.ReadU32();
    const float timer = in.ReadF32();
    const std::uint32_t count = in.ReadU32();
    // The header values are checked before any entry is read; 10 equals the bytes one entry takes
    // in Save.
    if (!in.Ok() || !std::isfinite(timer) || timer < 0.0f || !in.CheckCount(count, 10, kMaxPendingStarts))
    {
        in.Fail();
        return;
    }
    // Entries gather in a local list and replace the pending starts only after all of them pass,
    // so a failed load leaves this manager unchanged.
    std::list<StartShelf> pending;
    for (std::uint32_t n = 0; n < count; ++n)
    {
        StartShelf entry;
        entry.I = in.ReadI32();
        entry.J = in.ReadI32();
        entry.minutes = in.ReadU8();
        entry.seconds = in.ReadU8();
        // Minutes may be any byte; only the cell and the seconds are range-checked.
        if (!in.Ok() || !FieldGeometry::IsInside(entry.I, entry.J) || entry.seconds >= kSecondsPerMinute)
        {
            in.Fail();
            return;
        }
        pending.push_back(entry);
    }
    mStarted = started;
    mRefillTimer = timer;
    mStartShelfList = std::move(pending);
}
