/*
 * Each SoundBuffer owns one SoundVoice, registered with a shared SoundMixer for the buffer's whole
 * life. Every method takes the mixer's lock before it reads or changes that voice, so the audio
 * callback never sees a half-updated voice. Lock copies a range of the shared samples into a
 * staging area, and Unlock copies it back; across a buffer and its duplicates, only one lock can
 * be open on the same samples at a time. The transport methods first call CatchUpLocked, so a
 * clock-following mixer acts on and reports an up-to-date position. Volume and pan are stored in
 * hundredths of a decibel and turned into the per-side gains the mixer multiplies by.
 */
#include "platform/Sound/SoundBuffer.h"

#include "platform/Sound/SoundMixer.h"

#include <algorithm>
#include <cstring>

namespace Platform
{

SoundBuffer::SoundBuffer(std::shared_ptr<SoundMixer> mixer, std::shared_ptr<SoundSamples> data,
                         const PcmFormat& format)
    : mMixer(std::move(mixer))
{
    mVoice.data = std::move(data);
    mVoice.format = format;
    // Only whole frames count: 1000 bytes of stereo (blockAlign 4) give 250 frames, and trailing
    // bytes short of a frame are never played.
    mVoice.frames = mVoice.data->bytes / format.blockAlign;
    mVoice.frequency = format.samplesPerSecond;
    // The voice is filled in before it is registered, so the first Mix that sees it reads complete
    // fields.
    auto guard = mMixer->Guard();
    mMixer->AddLocked(&mVoice);
}

SoundBuffer::~SoundBuffer()
{
    // Unregistering under the lock keeps the mixer from touching mVoice once this object is gone.
    auto guard = mMixer->Guard();
    mMixer->RemoveLocked(&mVoice);
}

std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() const
{
    // Copying the shared pointer shares the samples, so bytes written through either buffer's Lock
    // are heard by both.
    return std::make_unique<SoundBuffer>(mMixer, mVoice.data, mVoice.format);
}

bool SoundBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, Regions& regions)
{
    auto guard = mMixer->Guard();
    SoundSamples& data = *mVoice.data;
    // The locked flag lives in the shared samples, so a second Lock from this buffer or a
    // duplicate fails until Unlock. The length may span the whole buffer, but offset must lie
    // inside it.
    if (mVoice.lost || data.locked || offset >= data.bytes || bytes == 0 || bytes > data.bytes)
    {
        return false;
    }
    // Grows only until the largest range is reached; a ring refilled every tick does not allocate again.
    if (data.staging.size() < bytes)
    {
        data.staging.resize(bytes);
    }
    // With 1000 bytes, offset 900 and 300 bytes, the first region is the last 100 bytes and the
    // second is 200 bytes from the start; both lie back to back in staging.
    const std::uint32_t firstBytes = std::min(bytes, data.bytes - offset);
    const auto* source = reinterpret_cast<const std::uint8_t*>(data.samples.data());
    std::memcpy(data.staging.data(), source + offset, firstBytes);
    std::memcpy(data.staging.data() + firstBytes, source, bytes - firstBytes);
    data.locked = true;
    data.lockOffset = offset;
    data.lockBytes = bytes;
    regions.first = data.staging.data();
    regions.firstBytes = firstBytes;
    regions.second = bytes > firstBytes ? data.staging.data() + firstBytes : nullptr;
    regions.secondBytes = bytes - firstBytes;
    return true;
}

bool SoundBuffer::Unlock(const Regions& regions)
{
    auto guard = mMixer->Guard();
    SoundSamples& data = *mVoice.data;
    // Only the regions handed out by the matching Lock are accepted, recognised by their first
    // pointer.
    if (!data.locked || regions.first != data.staging.data())
    {
        return false;
    }
    // The lock is released even when the buffer was lost in the meantime, but the staged bytes are
    // then dropped and false is returned.
    data.locked = false;
    if (mVoice.lost)
    {
        return false;
    }
    auto* target = reinterpret_cast<std::uint8_t*>(data.samples.data());
    // Recomputed from the stored offset and length, this gives the same split that Lock made.
    const std::uint32_t firstBytes = std::min(data.lockBytes, data.bytes - data.lockOffset);
    std::memcpy(target + data.lockOffset, data.staging.data(), firstBytes);
    std::memcpy(target, data.staging.data() + firstBytes, data.lockBytes - firstBytes);
    return true;
}

bool SoundBuffer::Play(bool looping)
{
    auto guard = mMixer->Guard();
    mMixer->CatchUpLocked();
    if (mVoice.lost)
    {
        return false;
    }
    mVoice.looping = looping;
    mVoice.playing = true;
    return true;
}

bool SoundBuffer::Stop()
{
    auto guard = mMixer->Guard();
    mMixer->CatchUpLocked();
    mVoice.playing = false;
    return true;
}

bool SoundBuffer::SetCurrentPosition(std::uint32_t bytes)
{
    auto guard = mMixer->Guard();
    mMixer->CatchUpLocked();
    if (bytes >= mVoice.data->bytes)
    {
        return false;
    }
    // Rounds down to a whole frame and clears the fraction: with blockAlign 4, 6 bytes becomes
    // frame 1, which GetCurrentPosition later reports as 4.
    mVoice.position = static_cast<std::uint64_t>(bytes / mVoice.format.blockAlign) << 32;
    return true;
}

bool SoundBuffer::GetCurrentPosition(std::uint32_t& bytes)
{
    auto guard = mMixer->Guard();
    mMixer->CatchUpLocked();
    // Drops the fractional half of the 32.32 position and turns whole frames back into bytes.
    bytes = static_cast<std::uint32_t>(mVoice.position >> 32) * mVoice.format.blockAlign;
    return true;
}

std::uint32_t SoundBuffer::GetStatus()
{
    auto guard = mMixer->Guard();
    mMixer->CatchUpLocked();
    std::uint32_t status = 0;
    if (mVoice.playing)
    {
        // kLooping is reported only together with kPlaying; a stopped buffer shows neither.
        status |= kPlaying;
        if (mVoice.looping)
        {
            status |= kLooping;
        }
    }
    if (mVoice.lost)
    {
        status |= kLost;
    }
    return status;
}

bool SoundBuffer::Restore()
{
    auto guard = mMixer->Guard();
    // Only the flag is cleared; LoseAllVoices has already zeroed the samples.
    mVoice.lost = false;
    return true;
}

bool SoundBuffer::SetVolume(std::int32_t volume)
{
    // Out-of-range values return false and leave the voice unchanged.
    if (volume > 0 || volume < kMinVolume)
    {
        return false;
    }
    auto guard = mMixer->Guard();
    mVoice.volume = volume;
    UpdateGainsLocked();
    return true;
}

bool SoundBuffer::SetPan(std::int32_t pan)
{
    if (pan > kMaxPan || pan < -kMaxPan)
    {
        return false;
    }
    auto guard = mMixer->Guard();
    mVoice.pan = pan;
    UpdateGainsLocked();
    return true;
}

bool SoundBuffer::SetFrequency(std::uint32_t frequency)
{
    if (frequency < kMinFrequency || frequency > kMaxFrequency)
    {
        return false;
    }
    auto guard = mMixer->Guard();
    mVoice.frequency = frequency;
    return true;
}

std::int32_t SoundBuffer::GetVolume()
{
    auto guard = mMixer->Guard();
    return mVoice.volume;
}

std::int32_t SoundBuffer::GetPan()
{
    auto guard = mMixer->Guard();
    return mVoice.pan;
}

std::uint32_t SoundBuffer::GetFrequency()
{
    auto guard = mMixer->Guard();
    return mVoice.frequency;
}

void SoundBuffer::UpdateGainsLocked()
{
    // With volume -600 and pan 1000, gain is 10^(-0.3) ≈ 0.50, so the left side gets 0.50 ×
    // 10^(-0.5) ≈ 0.16 and the right side keeps 0.50.
    const float gain = SoundMixer::GainOf(mVoice.volume);
    // Pan attenuates the side away from it; the near side keeps the buffer's volume.
    mVoice.leftGain = gain * (mVoice.pan > 0 ? SoundMixer::GainOf(-mVoice.pan) : 1.0f);
    mVoice.rightGain = gain * (mVoice.pan < 0 ? SoundMixer::GainOf(mVoice.pan) : 1.0f);
}

} // namespace Platform
