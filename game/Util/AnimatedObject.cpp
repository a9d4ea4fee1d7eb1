/*
 * Runs one decoration's play cycle. Init stores position, sprite, period and look; a looping
 * sprite plays from the start, and a one-shot one waits for a drawn start time. Update adds dt to
 * mTime: a looping sprite just cycles its frames, while a one-shot one plays once, then calls
 * ScheduleNextStart, and calls Restart when mTime reaches mNextStart. Restart and Rewind both
 * reset time and frame; Restart starts a play, Rewind stops. Draw shows the current frame only
 * while playing.
 */
#include "game/Util/AnimatedObject.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Random.h"

#include <cmath>
#include <cstddef>

namespace
{

// The frame a play has reached: the time at 7 frames a second, to the nearest whole, as a byte.
std::uint32_t FrameAt(float time)
{
    return static_cast<std::uint8_t>(std::lround(time * AnimatedObject::kFramesPerSecond));
}

} // namespace

bool AnimatedObject::IsContinuous() const
{
    return mSprite != nullptr && mSprite->IsLooping();
}

void AnimatedObject::ScheduleNextStart()
{
    // Draws a wait from period up to twice period minus one: with period 10 and Rand 23, 23 % 10 +
    // 10 = 13. mTime is not reset when a play ends, so the wait counts from the play's start and
    // includes the play itself. The modulo needs a nonzero period; Init turns 0 into
    // kDefaultPeriod for one-shot objects.
    mNextStart = static_cast<float>(static_cast<std::uint32_t>(Korrin::Rand()) % mPeriod + mPeriod);
}

void AnimatedObject::Init(float x, float y, Korrin::AnimatedSprite* sprite, float period, float scale,
                          bool enabled, float alpha)
{
    mX = x;
    mY = y;
    mSprite = sprite;
    mPeriod = Korrin::CheckedInteger<std::uint32_t>(period);
    mScale = scale;
    mEnabled = enabled;
    mAlpha = alpha;
    mTime = 0.0f;
    mNextStart = 0.0f;
    // A looping sprite plays at once; a one-shot one waits for its first drawn start.
    mPlaying = IsContinuous();
    if (!IsContinuous())
    {
        if (mPeriod == 0)
        {
            mPeriod = kDefaultPeriod;
        }
        ScheduleNextStart();
    }
}

void AnimatedObject::Restart()
{
    if (!mEnabled || IsContinuous())
    {
        return;
    }
    mFacing = (Korrin::Rand() & 1) != 0;
    mTime = 0.0f;
    mNextStart = 0.0f;
    mFrame = 0;
    mPlaying = true;
}

void AnimatedObject::Rewind(bool enabled)
{
    mTime = 0.0f;
    mFrame = 0;
    mNextStart = 0.0f;
    mEnabled = enabled;
    mPlaying = false;
}

bool AnimatedObject::Update(float dt)
{
    if (!mEnabled)
    {
        return false;
    }
    const std::size_t frames = mSprite != nullptr ? mSprite->GetFrameCount() : 0;
    if (frames == 0)
    {
        Korrin::LogManager::GetInstance()->Write("нет кадров AnimatedObject::Update()");
        return false;
    }
    mTime += dt;
    if (!IsContinuous())
    {
        if (mPlaying)
        {
            // Taking the modulo over frames + 1 lets the frame reach one past the last, which
            // marks the end of a play: with 4 frames, at mTime 0.6 lround(4.2) is 4, so the play
            // stops and a new wait is drawn.
            mFrame = static_cast<std::uint16_t>(FrameAt(mTime) % (frames + 1));
            if (mFrame == frames)
            {
                mPlaying = false;
                ScheduleNextStart();
            }
        }
        else if (mNextStart <= mTime)
        {
            Restart();
        }
        // A one-shot object reports true while it waits as well as while it plays.
        return true;
    }
    // Restart never starts a looping object, so one stopped by Rewind stays stopped and Update
    // reports false.
    if (!mPlaying)
    {
        Korrin::LogManager::GetInstance()->Write("нет отображения AnimatedObject::Update()");
        return false;
    }
    mFrame = static_cast<std::uint16_t>(FrameAt(mTime) % frames);
    return true;
}

void AnimatedObject::Draw()
{
    if (!mEnabled || mSprite == nullptr)
    {
        return;
    }
    mSprite->SetColour(1.0f, 1.0f, 1.0f, mAlpha);
    if (mPlaying)
    {
        // A negative horizontal scale mirrors the frame; mFacing is drawn anew at each Restart.
        mSprite->DrawFrameEx(mFrame, mX, mY, mFacing ? mScale : -mScale, mScale, 0.0f, 0.0f, 0.0f);
    }
}
