/*
 * Saves and loads a buyer's own state after its PersRun base, with the monster's data, if there is
 * one, written between the base and the buyer's fields. Load reads in the same order Save writes:
 * base, then the dream-frame check and the monster, then a staging Record holding every buyer
 * field. Only when the record reads cleanly and passes IsPlausible are its values moved into the
 * buyer by Take. Any rejection fails the reader, and the buyer's own members stay as they were.
 */
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Util/SafeVector.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Entity/Shop/BuyerWishFrames.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/IJ.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersRun.h"
#include "game/Pers/PersRunBuyer.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A buyer's own part of a level save, after its base's.
struct PersRunBuyer::Record
{
    // Staged here so the buyer's members change only after the whole record has been read and
    // checked.
    std::vector<IJ> extraStops;
    std::uint32_t number = 0;
    std::int32_t keptWish = 0;
    std::int32_t queuePlace = 0;
    float keptSpeed = 0.0f;
    float fingerTimer = 0.0f;
    std::uint32_t wanted = 0;
    std::uint8_t dislike = 0;
    std::uint16_t climbCount = 0;
    std::uint8_t climbLatch = 0;
    std::int32_t wishBeforeClimb = 0;
    std::uint8_t effectShown = 0;
    float sleepTimer = 0.0f;
};

namespace
{

bool IsShownWish(std::int32_t wish)
{
    // The frame itself is thrown away; only whether FrameOfWish finds one matters.
    std::int32_t frame = 0;
    return BuyerWishFrames::FrameOfWish(wish, frame);
}

} // namespace

void PersRunBuyer::Save(Korrin::BinaryWriter& out)
{
    PersRun::Save(out);
    if (mMonster != nullptr)
    {
        mMonster->Save(out);
    }
    // The stop count comes first, so ReadRecord can check it before it reads any stop.
    out.WriteU32(static_cast<std::uint32_t>(mExtraStops.size()));
    for (const IJ& stop : mExtraStops)
    {
        out.WriteI32(stop.I);
        out.WriteI32(stop.J);
    }
    out.WriteU32(mNumber);
    out.WriteI32(mKeptWish);
    out.WriteI32(mQueuePlace);
    out.WriteF32(mKeptSpeed);
    out.WriteF32(mFingerTimer);
    out.WriteU32(mWantedCount);
    out.WriteU8(mDislike);
    out.WriteU16(mClimbCount);
    out.WriteU8(mClimbLatch);
    out.WriteI32(mWishBeforeClimb);
    out.WriteU8(mEffectShown);
    out.WriteF32(mSleepTimer);
}

void PersRunBuyer::Load(Korrin::BinaryReader& in)
{
    PersRun::Load(in);
    // A failed base load skips everything else, and a failed own part has already failed the
    // reader.
    if (!in.Ok() || !LoadOwnParts(in))
    {
        return;
    }
    Record record;
    if (!ReadRecord(in, record) || !IsPlausible(record))
    {
        // Marks the reader failed without touching the buyer, since Take is never reached.
        in.Fail();
        return;
    }
    Take(std::move(record));
}

bool PersRunBuyer::LoadOwnParts(Korrin::BinaryReader& in)
{
    // Checked before the monster's data is read, so a rejected frame stops the load before any
    // more bytes are consumed.
    const std::int32_t shownFrame = mDreamFrame;
    if (shownFrame != BuyerWishFrames::kNone && BuyerWishFrames::WishOfFrame(shownFrame) == shownFrame)
    {
        in.Fail(); // a frame no wish of a buyer shows
        return false;
    }
    if (mMonster != nullptr)
    {
        mMonster->Load(in);
        if (!in.Ok())
        {
            return false;
        }
        // The loaded monster is mirrored to match the buyer's facing: 1 when facing right, 0
        // otherwise.
        mMonster->SetMirror(mFacing == kRight ? 1 : 0);
    }
    return true;
}

bool PersRunBuyer::ReadRecord(Korrin::BinaryReader& in, Record& record)
{
    const std::uint32_t stops = in.ReadU32();
    // Each stop takes 8 bytes as Save writes it (two I32), and the count is checked before any
    // push_back.
    if (!in.CheckCount(stops, 8, 1))
    {
        return false;
    }
    for (std::uint32_t k = 0; k < stops; ++k)
    {
        record.extraStops.push_back({in.ReadI32(), in.ReadI32()});
    }
    record.number = in.ReadU32();
    record.keptWish = in.ReadI32();
    record.queuePlace = in.ReadI32();
    record.keptSpeed = in.ReadF32();
    record.fingerTimer = in.ReadF32();
    record.wanted = in.ReadU32();
    record.dislike = in.ReadU8();
    record.climbCount = in.ReadU16();
    record.climbLatch = in.ReadU8();
    record.wishBeforeClimb = in.ReadI32();
    record.effectShown = in.ReadU8();
    record.sleepTimer = in.ReadF32();
    // The fields are read in exactly Save's order, and only this final check tells whether any
    // read failed.
    return in.Ok();
}

bool PersRunBuyer::IsPlausible(const Record& record) const
{
    PersManager* characters = PersManager::Peek();
    // With no PersManager there are 0 places, so any queue place of 0 or more is rejected.
    const auto places =
        static_cast<std::int32_t>(characters != nullptr ? characters->GetBuyersQueue().size() : 0);
    bool stopsInside = true;
    for (const IJ& stop : record.extraStops)
    {
        stopsInside = stopsInside && FieldGeometry::IsInside(stop.I, stop.J);
    }
    // A kept wish of 0 passes, but the wish before the climb must always map to a frame.
    const bool wishesShown =
        (record.keptWish == 0 || IsShownWish(record.keptWish)) && IsShownWish(record.wishBeforeClimb);
    const bool placeInQueue = record.queuePlace >= kAtCounter && record.queuePlace < places;
    const bool timesFinite = std::isfinite(record.keptSpeed) && std::isfinite(record.fingerTimer) &&
                             std::isfinite(record.sleepTimer);
    // The saved number must equal the buyer's current one, so a record cannot be loaded into a
    // different buyer.
    return stopsInside && record.number == mNumber && wishesShown && placeInQueue && record.wanted >= 1 &&
           record.wanted <= kMostWanted && record.dislike <= kMostDislike && record.effectShown <= 1 &&
           timesFinite;
}

void PersRunBuyer::Take(Record&& record)
{
    // The number is not copied, because IsPlausible has already required it to equal mNumber.
    mExtraStops = std::move(record.extraStops);
    mKeptWish = record.keptWish;
    mQueuePlace = record.queuePlace;
    mKeptSpeed = record.keptSpeed;
    mFingerTimer = record.fingerTimer;
    mWantedCount = record.wanted;
    mDislike = record.dislike;
    mClimbCount = record.climbCount;
    mClimbLatch = record.climbLatch;
    mWishBeforeClimb = record.wishBeforeClimb;
    mEffectShown = record.effectShown;
    mSleepTimer = record.sleepTimer;
}
