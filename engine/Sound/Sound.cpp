/*
 * Builds each sound's voices and plays them. Loading makes voice 0's buffer in one of three ways:
 * it shares a buffer another sound of the list already filled, it copies bytes decoded ahead of
 * time, or it decodes the file with SoundOGG. Every other voice then duplicates voice 0. An effect
 * drops its decoder once its buffer is full. Music keeps its decoder and a ring of kStreamBytes,
 * which Update refills on the sound thread. Play, Stop, the volume setters and Update all take the
 * recursive lock, because the main thread and the sound thread both call in.
 */
#include "engine/Sound/Sound.h"

#include "engine/Log/ReportFileScope.h"
#include "engine/Sound/SoundFile.h"
#include "engine/Sound/SoundOGG.h"
#include "platform/Sound/SoundDevice.h"
#include "platform/System/ThreadControl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Korrin
{

namespace
{

constexpr std::uint32_t kRestorePauseMs = 10;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

Sound::Sound(Platform::SoundDevice* device, const std::string& fileName, std::int32_t type,
             std::uint16_t voiceCount, EffectSamples* decoded)
    : mDevice(device), mFileName(fileName), mNamedBy(ReportFileScope::CurrentFile()),
      mVoiceCount(std::max<std::int32_t>(1, voiceCount)), mType(type)
{
    // Must come before Load, which fills mVoices by index; mVoiceCount is at least 1, so voice 0
    // always exists.
    mVoices.resize(static_cast<std::size_t>(mVoiceCount));
    Load(decoded);
    // Every voice stays at zero volume until SetVolume gives the type volume, since each buffer
    // gets its voice volume times this one.
    mTypeVolume = 0.0f;
}

Sound::~Sound()
{
    // The voices go before the decoder; a voice's buffer leaves the mixer as it goes.
    mVoices.clear();
    mSoundFile.reset();
}

// Worked values: 1.0 gives level 255, log2(256)=8, log10(1+9)=1, so 0; 0.5 gives level 128 and
// log10(8.89)≈0.949, so about -512; 0 gives log10(1)=0, so -10000.
std::int32_t Sound::VolumeToDecibels(float volume)
{
    const float level = std::round(volume * 255.0f);
    const float curve = std::log10(1.0f + 9.0f * std::log2(level + 1.0f) / 8.0f);
    return static_cast<std::int32_t>(std::lround(10000.0f * curve)) - 10000;
}

bool Sound::IsPlaying() const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return mPlaying;
}

Platform::SoundBuffer* Sound::GetVoiceBuffer(std::int32_t voice) const
{
    // Out-of-range voices give null rather than indexing past mVoices.
    if (voice < 0 || voice >= mVoiceCount)
    {
        return nullptr;
    }
    return mVoices[static_cast<std::size_t>(voice)].buffer.get();
}

void Sound::Load(EffectSamples* decoded)
{
    // Without a device nothing is created, and every later call returns early on the same null
    // check.
    if (mDevice == nullptr)
    {
        return;
    }
    // Music never takes samples from decoded: it must keep its own decoder to stream from.
    const EffectSamples::Samples* known =
        decoded != nullptr && mType != kMusic ? decoded->Find(mFileName) : nullptr;
    // A filled buffer is shared, bytes decoded ahead are copied into a new buffer, and anything
    // else is decoded from the file now.
    if (known != nullptr && known->buffer)
    {
        ShareFirstVoice(*known->buffer);
    }
    else if (known != nullptr ? !MakeFirstVoiceFrom(*known, *decoded) : !DecodeFirstVoice(decoded))
    {
        // A null device marks the sound disabled for good: IsEnabled turns false and Play returns
        // -1.
        ReportFileScope::LogAbout(mFileName, "sound file is bad: %s", mFileName.c_str());
        mSoundFile.reset();
        mDevice = nullptr;
        return;
    }
    // A failed duplicate ends the loop. The voices after it keep null buffers, which FindFreeVoice
    // skips, so the sound simply has fewer voices.
    for (std::size_t voice = 1; voice < mVoices.size(); ++voice)
    {
        mVoices[voice].buffer = mVoices[0].buffer->Duplicate();
        if (!mVoices[voice].buffer)
        {
            break;
        }
    }
}

bool Sound::DecodeFirstVoice(EffectSamples* decoded)
{
    if (!mSoundFile)
    {
        mSoundFile = std::make_unique<SoundOGG>();
    }
    if (!mSoundFile->Open(mFileName) || !MakeFirstVoice())
    {
        return false;
    }
    // Only an effect's buffer holds the whole file, so only it is handed on for later sounds of
    // the same file.
    if (decoded != nullptr && !mStreamed)
    {
        decoded->Share(mFileName, mVoices[0].buffer->Duplicate());
    }
    return true;
}

bool Sound::MakeFirstVoice()
{
    mBytesWritten = 0;
    // Music gets a ring of kStreamBytes; an effect gets a buffer of the file's whole decoded size.
    mStreamed = mType == kMusic;
    mBufferSize = mStreamed ? kStreamBytes : mSoundFile->GetTotalBytes();
    mVoices[0].buffer = mDevice->CreateBuffer(mSoundFile->GetFormat(), mBufferSize);
    if (!mVoices[0].buffer)
    {
        // A failed buffer must not leave the sound marked streamed.
        mStreamed = false;
        return false;
    }
    // Also advances mBytesWritten, from the zero set above, to the buffer size.
    FillBuffer(*mVoices[0].buffer, *mSoundFile, 0, mBufferSize);
    if (!mStreamed)
    {
        // An effect lives in its buffer from now on.
        mSoundFile.reset();
    }
    return true;
}

void Sound::ShareFirstVoice(const Platform::SoundBuffer& first)
{
    // Another sound of the list decoded the file: its samples are shared, not copied.
    mStreamed = false;
    mVoices[0].buffer = first.Duplicate();
    mBufferSize = first.GetSize();
    // Counts the shared buffer as fully written, as if this sound had decoded it.
    mBytesWritten = mBufferSize;
}

bool Sound::MakeFirstVoiceFrom(const EffectSamples::Samples& samples, EffectSamples& decoded)
{
    // The same bytes as decoding the file again would give: an effect is decoded whole, from its start.
    mBytesWritten = 0;
    mStreamed = false;
    mBufferSize = static_cast<std::uint32_t>(samples.bytes.size());
    mVoices[0].buffer = mDevice->CreateBuffer(samples.format, mBufferSize);
    if (!mVoices[0].buffer)
    {
        return false;
    }
    Platform::SoundBuffer::Regions regions;
    // Lock can hand back two regions when the span wraps; the second continues the bytes where the
    // first stopped.
    if (mVoices[0].buffer->Lock(0, mBufferSize, regions))
    {
        std::memcpy(regions.first, samples.bytes.data(), regions.firstBytes);
        if (regions.secondBytes != 0)
        {
            std::memcpy(regions.second, samples.bytes.data() + regions.firstBytes, regions.secondBytes);
        }
        mVoices[0].buffer->Unlock(regions);
    }
    mBytesWritten += mBufferSize;
    // The decoded bytes go: the list's later sounds of this file share this buffer's samples.
    decoded.Share(mFileName, mVoices[0].buffer->Duplicate());
    return true;
}

bool Sound::FillBuffer(Platform::SoundBuffer& buffer, SoundFile& file, std::uint32_t offset,
                       std::uint32_t bytes)
{
    Platform::SoundBuffer::Regions regions;
    if (!buffer.Lock(offset, bytes, regions))
    {
        return false;
    }
    // With mLoop set, a read that reaches the file's end goes on from its start. mBytesWritten
    // counts the bytes asked for, not the bytes Read returns.
    file.Read(regions.first, static_cast<std::int32_t>(regions.firstBytes), mLoop);
    if (regions.secondBytes != 0)
    {
        file.Read(regions.second, static_cast<std::int32_t>(regions.secondBytes), mLoop);
    }
    buffer.Unlock(regions);
    mBytesWritten += bytes;
    return true;
}

void Sound::RefillLostBuffer(Platform::SoundBuffer& buffer)
{
    if (mSoundFile)
    {
        FillBuffer(buffer, *mSoundFile, 0, mBufferSize);
        return;
    }
    // An effect no longer holds its decoder: its samples are decoded again from the file, read as the
    // list that named it read it, on whichever thread plays it.
    const ReportFileScope namedBy(mNamedBy);
    SoundOGG decoder;
    // Refills only when the file still decodes to exactly the buffer's size; any other size is
    // logged and leaves the buffer unfilled.
    if (!decoder.Open(mFileName) || decoder.GetTotalBytes() != mBufferSize)
    {
        ReportFileScope::LogAbout(mFileName, "sound file is bad: %s", mFileName.c_str());
        return;
    }
    // The refill rewrites old samples, so the count of written bytes must not grow.
    const std::uint32_t written = mBytesWritten;
    FillBuffer(buffer, decoder, 0, mBufferSize);
    mBytesWritten = written;
}

std::int32_t Sound::FindFreeVoice()
{
    if (mDevice == nullptr)
    {
        return -1;
    }
    for (std::int32_t index = 0; index < mVoiceCount; ++index)
    {
        Platform::SoundBuffer* buffer = mVoices[static_cast<std::size_t>(index)].buffer.get();
        if (buffer == nullptr)
        {
            continue;
        }
        const std::uint32_t status = buffer->GetStatus();
        // Status is read before Restore, so after the refill that same value's playing bit decides
        // whether this voice is free.
        if ((status & Platform::SoundBuffer::kLost) != 0)
        {
            buffer->Restore();
            Platform::ThreadControl::SleepMilliseconds(kRestorePauseMs);
            RefillLostBuffer(*buffer);
        }
        if ((status & Platform::SoundBuffer::kPlaying) == 0)
        {
            return index;
        }
    }
    return -1;
}

std::int32_t Sound::Play(bool loop)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // A stream that stands at its start holds a ring filled for the last loop flag: a track shorter than
    // the ring would be followed by silence (or, filled looping, by its start) before the first refill.
    const bool refill = mSoundFile != nullptr && !mStreaming && loop != mLoop;
    // Kept even when no voice is free, so the next refill uses the newest flag.
    mLoop = loop;
    if (mDevice == nullptr)
    {
        return -1;
    }
    const std::int32_t index = FindFreeVoice();
    if (index < 0)
    {
        return -1;
    }
    if (refill)
    {
        RefillRingFromStart();
    }
    Voice& voice = mVoices[static_cast<std::size_t>(index)];
    if (!SetVoiceVolume(index, voice.volume, mTypeVolume))
    {
        return -1;
    }
    // A streamed ring always loops in the buffer; Update ends a track that was asked to play once.
    if (!voice.buffer->Play(loop || mSoundFile != nullptr))
    {
        return -1;
    }
    mPlaying = true;
    if (mSoundFile)
    {
        // Marks the ring as having left its start, so a later Play with a new loop flag does not
        // refill a ring that is already playing.
        mStreaming = true;
    }
    return index;
}

void Sound::Stop()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    StopLocked();
}

void Sound::StopLocked()
{
    if (mDevice == nullptr)
    {
        return;
    }
    mPlaying = false;
    mStreaming = false;
    for (Voice& voice : mVoices)
    {
        if (voice.buffer)
        {
            voice.buffer->Stop();
            // Stopped voices go back to their start, and the ring is refilled from the file's
            // start for the next Play.
            voice.buffer->SetCurrentPosition(0);
        }
    }
    RefillRingFromStart();
}

void Sound::RefillRingFromStart()
{
    if (mSoundFile && mVoices[0].buffer)
    {
        mBytesWritten = 0;
        mSoundFile->Rewind();
        FillBuffer(*mVoices[0].buffer, *mSoundFile, 0, kStreamBytes);
    }
}

bool Sound::SetVoiceVolume(std::int32_t voice, float voiceVolume, float typeVolume)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (mDevice == nullptr || voice < 0 || voice >= mVoiceCount)
    {
        return false;
    }
    voiceVolume = Clamp01(voiceVolume);
    typeVolume = Clamp01(typeVolume);
    Voice& target = mVoices[static_cast<std::size_t>(voice)];
    target.volume = voiceVolume;
    if (!target.buffer)
    {
        return true;
    }
    // Example: a voice volume of 0.5 times a type volume of 1 is about -512.
    return target.buffer->SetVolume(VolumeToDecibels(voiceVolume * typeVolume));
}

bool Sound::SetVoiceVolumes(float voiceVolume, float typeVolume)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    for (std::int32_t voice = 0; voice < mVoiceCount; ++voice)
    {
        if (!SetVoiceVolume(voice, voiceVolume, typeVolume))
        {
            return false;
        }
    }
    return true;
}

float Sound::GetVoiceVolume(std::int32_t voice)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (mDevice == nullptr || voice < 0 || voice >= mVoiceCount)
    {
        return -1.0f;
    }
    return mVoices[static_cast<std::size_t>(voice)].volume;
}

void Sound::SetVolume(float typeVolume)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mTypeVolume = typeVolume;
    for (std::int32_t voice = 0; voice < mVoiceCount; ++voice)
    {
        // On a disabled sound GetVoiceVolume gives -1, and SetVoiceVolume then rejects the voice
        // anyway.
        SetVoiceVolume(voice, GetVoiceVolume(voice), typeVolume);
    }
}

void Sound::SetFrequency(float factor)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Example: a factor of 0.5 gives 22050 Hz; the rate is then held between the buffer's minimum
    // and maximum frequency.
    float rate = std::round(factor * kBaseRate);
    // Also catches a factor that is not a number.
    if (!(rate >= static_cast<float>(Platform::SoundBuffer::kMinFrequency)))
    {
        rate = static_cast<float>(Platform::SoundBuffer::kMinFrequency);
    }
    rate = std::min(rate, static_cast<float>(Platform::SoundBuffer::kMaxFrequency));
    for (Voice& voice : mVoices)
    {
        if (voice.buffer)
        {
            voice.buffer->SetFrequency(static_cast<std::uint32_t>(rate));
        }
    }
}

void Sound::SetPan(float pan)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Beyond full left or right there is nothing more to take off the other side.
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    std::int32_t value = 0;
    if (pan != 0.0f)
    {
        // The magnitude is the attenuation of the other side. A pan of 0.5 gives about 512; a pan
        // of 1 gives 10000. The sign is negative for left and positive for right.
        value = -VolumeToDecibels(1.0f - std::fabs(pan));
        if (pan < 0.0f)
        {
            value = -value;
        }
    }
    for (Voice& voice : mVoices)
    {
        if (voice.buffer)
        {
            voice.buffer->SetPan(value);
        }
    }
}

void Sound::Update()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // A muted track is not refilled.
    if (mDevice == nullptr || !mStreaming || !mPlaying || mTypeVolume == 0.0f || !mSoundFile ||
        !mVoices[0].buffer)
    {
        return;
    }
    Platform::SoundBuffer& ring = *mVoices[0].buffer;
    std::uint32_t play = 0;
    if (!ring.GetCurrentPosition(play))
    {
        return;
    }
    // Example: with 200000 bytes written, the write point is 68928. With the cursor at 100000,
    // 31072 bytes are free. With the cursor at 10000, the free span wraps: 10000-68928+131072 =
    // 72144.
    const std::uint32_t written = mBytesWritten % kStreamBytes;
    const std::uint32_t free = written <= play ? play - written : play - written + kStreamBytes;
    if (free == 0)
    {
        return;
    }
    // Writes from the write point up to the play cursor, refilling the part of the ring already
    // played.
    FillBuffer(ring, *mSoundFile, written, free);
    if (!mLoop)
    {
        // The bytes written but not yet played. mBytesWritten minus this is the amount played;
        // once that reaches the file's total, a track played once has ended.
        const std::uint32_t ahead = written >= play ? written - play : written - play + kStreamBytes;
        // Fewer bytes written than lie ahead of the cursor is no end: the difference would wrap round.
        if (mBytesWritten >= ahead && mBytesWritten - ahead >= mSoundFile->GetTotalBytes())
        {
            StopLocked();
        }
    }
}

} // namespace Korrin
