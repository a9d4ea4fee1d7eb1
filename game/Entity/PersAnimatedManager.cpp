/*
 * Drives one skeletal figure. The constructor takes a skeleton from the animation manager, and the
 * destructor returns it to that manager's pool. SetAnimation binds a shared animation and poses
 * its first frame. Advance steps the private playing state; once the last frame is reached it
 * copies the root bone's world position into the owner's position and rewinds. Save writes a fixed
 * record of name bytes, position and time, and Load checks all of it before restarting the named
 * animation.
 */
#include "game/Entity/PersAnimatedManager.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Util/Vector2.h"
#include "game/Pers/PersAnimationManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

PersAnimatedManager::PersAnimatedManager(std::int32_t listId, const std::string& listFile,
                                         Korrin::Vector2* position)
    : mPosition(position), mState(std::make_unique<Korrin::Animation>()), mListId(listId)
{
    // Without the animation manager the skeleton stays null, and SetAnimation then refuses every
    // name.
    if (PersAnimationManager* animations = PersAnimationManager::Peek())
    {
        mSkeleton = animations->GetSkeleton(listId, listFile);
    }
}

PersAnimatedManager::~PersAnimatedManager()
{
    // The skeleton is pooled under this figure's list id, and only when both the manager and a
    // skeleton exist.
    if (PersAnimationManager* animations = PersAnimationManager::Peek(); animations != nullptr && mSkeleton)
    {
        animations->AddToPool(mListId, mSkeleton);
    }
}

const std::string& PersAnimatedManager::GetAnimationName() const
{
    static const std::string kNone;
    return mCurrent != nullptr ? mCurrent->GetName() : kNone;
}

void PersAnimatedManager::SetMirror(std::uint8_t mirror)
{
    mMirror = mirror;
    // The state takes the mirror only while an animation is bound; SetAnimation copies mMirror
    // into the state when one is chosen later.
    if (mCurrent != nullptr)
    {
        mState->mMirror = mirror;
    }
}

bool PersAnimatedManager::SetAnimation(const std::string& name)
{
    const PersAnimationManager* animations = PersAnimationManager::Peek();
    Korrin::Animation* found = nullptr;
    // A figure made without the skeleton manager has no bones to pose and plays nothing.
    if (animations == nullptr || mSkeleton == nullptr || !animations->Get(mListId, name, found))
    {
        mCurrent = nullptr;
        return false;
    }
    // Asking for the animation already bound leaves its time untouched, so a caller can request
    // the same name every frame without restarting the cycle.
    if (found == mCurrent)
    {
        return false;
    }
    mCurrent = found;
    mState->mTime = 0.0f;
    mState->mMirror = mMirror;
    // Applying with zero elapsed time poses the skeleton on the first frame at once.
    PersAnimationManager::ApplyAnimation(mCurrent, *mState, *mPosition, mSkeleton, 0.0f);
    return true;
}

bool PersAnimatedManager::Advance(float dt, std::uint8_t facing)
{
    if (mCurrent == nullptr)
    {
        return false;
    }
    const std::uint16_t reached =
        PersAnimationManager::ApplyAnimation(mCurrent, *mState, *mPosition, mSkeleton, dt);
    // The cycle counts as complete only on the last frame: with a 12-frame animation, reached must
    // be 11.
    if (reached + 1u != mCurrent->GetFrameCount())
    {
        return false;
    }
    if (mSkeleton != nullptr && mSkeleton->GetRoot() != nullptr)
    {
        const Korrin::Vector2 root = mSkeleton->GetRoot()->mWorldPosition;
        // Facing 0 or 1 takes the root's x; any other facing takes its y.
        if (facing == 0 || facing == 1)
        {
            mPosition->x = root.x;
        }
        else
        {
            mPosition->y = root.y;
        }
    }
    mState->mTime = 0.0f;
    return true;
}

void PersAnimatedManager::DrawSkeleton() const
{
    if (mSkeleton == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < mSkeleton->GetBoneCount(); ++i)
    {
        mSkeleton->GetDrawBone(static_cast<std::uint16_t>(i))->Draw();
    }
}

void PersAnimatedManager::Save(Korrin::BinaryWriter& out)
{
    std::array<char, kNameBytes> name{};
    const std::string& current = GetAnimationName();
    // At most kNameBytes - 1 characters are copied, so the zero-filled array keeps a terminator: a
    // 60-character name is cut to 49.
    std::memcpy(name.data(), current.data(), std::min(current.size(), kNameBytes - 1));
    for (const char byte : name)
    {
        out.WriteU8(static_cast<std::uint8_t>(byte));
    }
    out.WriteF32(mPosition->x);
    out.WriteF32(mPosition->y);
    out.WriteF32(mState->mTime);
}

void PersAnimatedManager::Load(Korrin::BinaryReader& in)
{
    std::array<char, kNameBytes> bytes{};
    for (char& byte : bytes)
    {
        byte = static_cast<char>(in.ReadU8());
    }
    const Korrin::Vector2 position{in.ReadF32(), in.ReadF32()};
    const float time = in.ReadF32();
    // Only the bytes before the first zero form the name; a record with no zero at all is treated
    // as damaged.
    const auto terminator = std::find(bytes.begin(), bytes.end(), '\0');
    const std::string name(bytes.begin(), terminator);
    const PersAnimationManager* animations = PersAnimationManager::Peek();
    // An empty name is a figure that played nothing; any other must be one of the look's animations, so
    // that a damaged record never reaches the report of a missing animation.
    const bool known = name.empty() || (animations != nullptr && animations->Has(mListId, name));
    if (!in.Ok() || terminator == bytes.end() || !known || !std::isfinite(position.x) ||
        !std::isfinite(position.y) || !std::isfinite(time))
    {
        in.Fail();
        return;
    }
    // The saved time is only checked: a figure read back starts its animation again from the beginning
    // of its cycle, at the position the cycle started from.
    mCurrent = nullptr;
    // Because mCurrent was cleared just above, SetAnimation cannot take the loaded name for the
    // one already playing, and it restarts it.
    if (!name.empty())
    {
        SetAnimation(name);
    }
    *mPosition = position;
}
