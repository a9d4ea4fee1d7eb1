/*
 * Keeps a list of voice pointers under one mutex and turns them into 44100 Hz stereo. Mix splits
 * each request into chunks that fit a fixed float accumulator; MixVoice resamples each playing
 * voice into it by linear interpolation, and MixChunk clamps and rounds the sum to 16 bits. When a
 * clock is followed, CatchUpLocked works out how many output frames the clock says are due and
 * only advances voice positions, producing no samples. Positions are 32.32 fixed-point frames, and
 * each output frame adds a step of frequency/44100 frames.
 */
#include "platform/Sound/SoundMixer.h"

#include "platform/System/Clock.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{

// One whole frame in 32.32 fixed point.
constexpr std::uint64_t kFixed32One = std::uint64_t{1} << 32;
// Scales the low 32 bits of a position to a fraction in [0, 1).
constexpr float kFractionScale = 1.0f / 4294967296.0f;

} // namespace

SoundMixer::SoundMixer()
{
    // Enough for a game's sounds; more only grows the list outside the audio callback.
    mVoices.reserve(256);
}

float SoundMixer::GainOf(std::int32_t hundredthsOfDecibel)
{
    if (hundredthsOfDecibel <= kSilence)
    {
        // Without this cut-off, -10000 would give 10^-5 instead of exact silence.
        return 0.0f;
    }
    if (hundredthsOfDecibel >= 0)
    {
        return 1.0f;
    }
    // Every 2000 hundredths is a factor of ten: -2000 gives 0.1, and -600 gives about 0.50.
    return std::pow(10.0f, static_cast<float>(hundredthsOfDecibel) / 2000.0f);
}

void SoundMixer::AddLocked(SoundVoice* voice)
{
    mVoices.push_back(voice);
}

void SoundMixer::RemoveLocked(SoundVoice* voice)
{
    const auto found = std::find(mVoices.begin(), mVoices.end(), voice);
    // The last pointer is moved into the hole and popped, so removal shifts nothing and the order
    // of voices is not kept. Removing a voice that is not registered does nothing.
    if (found != mVoices.end())
    {
        *found = mVoices.back();
        mVoices.pop_back();
    }
}

void SoundMixer::LoseAllVoices()
{
    std::lock_guard<std::mutex> guard(mLock);
    for (SoundVoice* voice : mVoices)
    {
        voice->lost = true;
        voice->playing = false;
        // Every voice sharing these samples hears the zeros; Restore later clears only the lost
        // flag.
        std::fill(voice->data->samples.begin(), voice->data->samples.end(), std::int16_t{0});
    }
}

void SoundMixer::FollowClock(const Clock* clock)
{
    std::lock_guard<std::mutex> guard(mLock);
    mClock = clock;
    // The clock's count at this call becomes time zero; nothing counts as due from before it.
    mClockStart = clock != nullptr ? clock->Counter() : 0;
    mClockFramesMixed = 0;
}

void SoundMixer::CatchUpLocked()
{
    if (mClock == nullptr || mClock->Frequency() <= 0)
    {
        return;
    }
    // Clamped at zero, so a counter reading below the start cannot wrap the unsigned frame count.
    const std::int64_t ticks = std::max<std::int64_t>(0, mClock->Counter() - mClockStart);
    // With a clock of 1000000 ticks per second and 500000 ticks elapsed, 22050 frames are due.
    const auto due = static_cast<std::uint64_t>(static_cast<double>(ticks) * kOutputRate /
                                                static_cast<double>(mClock->Frequency()));
    if (due <= mClockFramesMixed)
    {
        return;
    }
    // Nobody hears this output: the voices only move on, as mixing would have moved them.
    const std::uint64_t frames = due - mClockFramesMixed;
    for (SoundVoice* voice : mVoices)
    {
        if (voice->playing && !voice->lost && voice->frames > 0)
        {
            AdvanceVoice(*voice, frames);
        }
    }
    // Recorded even for voices that stopped along the way, so the same span is never advanced
    // twice.
    mClockFramesMixed = due;
}

void SoundMixer::AdvanceVoice(SoundVoice& voice, std::uint64_t frames)
{
    // In pieces small enough that a piece's distance (at most 2^24 frames at 200000 Hz) cannot overflow.
    constexpr std::uint64_t kPiece = std::uint64_t{1} << 24;
    const std::uint64_t end = static_cast<std::uint64_t>(voice.frames) * kFixed32One;
    // At 22050 Hz the step is 2^31, half a frame per output frame; at 88200 Hz it is two frames.
    const std::uint64_t step = (static_cast<std::uint64_t>(voice.frequency) * kFixed32One) / kOutputRate;
    while (frames > 0)
    {
        const std::uint64_t piece = std::min(frames, kPiece);
        const std::uint64_t target = voice.position + piece * step;
        if (target < end)
        {
            voice.position = target;
        }
        else if (voice.looping)
        {
            // The remainder keeps the overshoot, so a loop wraps to the same spot that mixing
            // would reach.
            voice.position = target % end;
        }
        else
        {
            // Matches MixVoice at the end of the buffer: the voice stops and rewinds.
            voice.playing = false;
            voice.position = 0;
            return;
        }
        frames -= piece;
    }
}

void SoundMixer::Mix(std::int16_t* out, std::uint32_t frames)
{
    std::lock_guard<std::mutex> guard(mLock);
    while (frames > 0)
    {
        // Chunks of at most 512 frames fit mAccumulator, so a 1024-frame callback is mixed as two
        // chunks.
        const std::uint32_t chunk = std::min(frames, kChunkFrames);
        MixChunk(out, chunk);
        out += chunk * kOutputChannels;
        frames -= chunk;
    }
}

void SoundMixer::MixChunk(std::int16_t* out, std::uint32_t frames)
{
    // Only the part of the accumulator this chunk uses is cleared.
    std::fill_n(mAccumulator.begin(), frames * kOutputChannels, 0.0f);
    for (SoundVoice* voice : mVoices)
    {
        if (voice->playing && !voice->lost && voice->frames > 0)
        {
            MixVoice(*voice, frames);
        }
    }
    for (std::uint32_t i = 0; i < frames * kOutputChannels; ++i)
    {
        // Voices add up in float and are clipped only once: two full-scale voices summing to 65534
        // come out as 32767.
        const float value = std::clamp(mAccumulator[i], -32768.0f, 32767.0f);
        out[i] = static_cast<std::int16_t>(std::lrint(value));
    }
}

void SoundMixer::MixVoice(SoundVoice& voice, std::uint32_t frames)
{
    const std::int16_t* samples = voice.data->samples.data();
    const std::uint32_t channels = voice.format.channels;
    const std::uint64_t end = static_cast<std::uint64_t>(voice.frames) * kFixed32One;
    const std::uint64_t step = (static_cast<std::uint64_t>(voice.frequency) * kFixed32One) / kOutputRate;
    // A mono voice reads its single sample for both sides.
    const std::uint32_t rightOffset = channels == 2 ? 1 : 0;

    for (std::uint32_t i = 0; i < frames; ++i)
    {
        const auto index = static_cast<std::uint32_t>(voice.position >> 32);
        std::uint32_t next = index + 1;
        if (next >= voice.frames)
        {
            // At the last frame, a looping voice interpolates towards frame 0, while a one-shot
            // voice repeats its last frame.
            next = voice.looping ? 0 : index;
        }
        // Position 2.25 frames gives index 2 and fraction 0.25, so the output lies a quarter of
        // the way from frame 2 to frame 3.
        const float fraction = static_cast<float>(voice.position & (kFixed32One - 1)) * kFractionScale;
        const std::int16_t* here = samples + static_cast<std::size_t>(index) * channels;
        const std::int16_t* there = samples + static_cast<std::size_t>(next) * channels;
        const float left = static_cast<float>(here[0]) + (static_cast<float>(there[0] - here[0])) * fraction;
        const float right = static_cast<float>(here[rightOffset]) +
                            (static_cast<float>(there[rightOffset] - here[rightOffset])) * fraction;
        mAccumulator[i * 2] += left * voice.leftGain;
        mAccumulator[i * 2 + 1] += right * voice.rightGain;

        voice.position += step;
        if (voice.position >= end)
        {
            if (!voice.looping)
            {
                // A buffer played once stops at its end and is ready to play again from the start.
                voice.playing = false;
                voice.position = 0;
                return;
            }
            // Keeps the fractional overshoot past the end, as AdvanceVoice does.
            voice.position %= end;
        }
    }
}

} // namespace Platform
