/*
 * Tests SoundDevice and its buffers. The fixture opens a Pulled device, where output advances only
 * when Pull is called. Its helpers make constant buffers, write through the Lock/Unlock regions,
 * pull interleaved stereo frames and read cursors in bytes. The tests cover format checks, volume
 * and pan as attenuation, mixing with clipping, one-shot and looping play, playback rates, wrapped
 * locks, duplicates, lost buffers, Clocked output stepped by Services frames, the None kind, and
 * the Speakers kind on SDL's dummy driver. The output kind is process-wide state, so each test
 * that changes it sets Pulled again.
 */
#include "platform/Sound/SoundDevice.h"

#include "platform/Services/Services.h"
#include "platform/Sound/SoundMixer.h"
#include "platform/System/FixedStepClock.h"
#include "platform/Window/HeadlessWindowSystem.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using Platform::PcmFormat;
using Platform::SoundBuffer;
using Platform::SoundDevice;
using Platform::SoundOutputKind;

class SoundDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The kind must be set before Open.
        SoundDevice::SetOutputKind(SoundOutputKind::Pulled);
        mDevice = SoundDevice::Open();
        ASSERT_NE(mDevice, nullptr);
    }

    // A buffer whose every sample is the given value (both channels for stereo).
    std::unique_ptr<SoundBuffer> MakeConstant(std::uint16_t channels, std::uint32_t rate,
                                              std::uint32_t frames, std::int16_t value)
    {
        const PcmFormat format = PcmFormat::Pcm16(channels, rate);
        // The size is frames times blockAlign; for example, 100 stereo 16-bit frames take 4 bytes
        // each, 400 bytes in all.
        auto buffer = mDevice->CreateBuffer(format, frames * format.blockAlign);
        std::vector<std::int16_t> samples(frames * channels, value);
        Write(*buffer, 0, samples);
        return buffer;
    }

    // A lock that runs past the buffer's end splits into two regions, so the samples are copied
    // into the first region and the rest of the bytes continue into the second.
    static void Write(SoundBuffer& buffer, std::uint32_t offset, const std::vector<std::int16_t>& samples)
    {
        SoundBuffer::Regions regions;
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        ASSERT_TRUE(buffer.Lock(offset, bytes, regions));
        std::memcpy(regions.first, samples.data(), regions.firstBytes);
        if (regions.secondBytes > 0)
        {
            std::memcpy(regions.second,
                        reinterpret_cast<const std::uint8_t*>(samples.data()) + regions.firstBytes,
                        regions.secondBytes);
        }
        ASSERT_TRUE(buffer.Unlock(regions));
    }

    std::vector<std::int16_t> Pull(std::uint32_t frames)
    {
        // Output is always stereo, interleaved left then right, so frame n sits at elements 2n and
        // 2n + 1.
        std::vector<std::int16_t> out(frames * 2);
        mDevice->Pull(out.data(), frames);
        return out;
    }

    static std::uint32_t Position(SoundBuffer& buffer)
    {
        std::uint32_t bytes = 0;
        // EXPECT rather than ASSERT, so a failed read still returns 0 and the test goes on.
        EXPECT_TRUE(buffer.GetCurrentPosition(bytes));
        return bytes;
    }

    std::unique_ptr<SoundDevice> mDevice;
};

TEST_F(SoundDeviceTest, RefusesBuffersItCannotPlay)
{
    PcmFormat eightBit = PcmFormat::Pcm16(1, 22050);
    // Identical to an accepted format except for an 8-bit sample size.
    eightBit.bitsPerSample = 8;
    const struct
    {
        PcmFormat format;
        std::uint32_t bytes;
        bool made;
    } cases[] = {
        {PcmFormat::Pcm16(1, 22050), 4, true},
        {PcmFormat::Pcm16(2, 44100), 4096, true},
        {PcmFormat::Pcm16(2, 44100), 2, false},
        {PcmFormat::Pcm16(3, 44100), 4096, false},
        {PcmFormat::Pcm16(1, 99), 4096, false},
        {PcmFormat::Pcm16(1, 200001), 4096, false},
        {eightBit, 4096, false},
    };
    // 4 bytes of mono hold two frames; 2 bytes are less than one 4-byte stereo frame; 3 channels,
    // 8 bits and rates of 99 and 200001 fall outside what is played.
    for (const auto& test : cases)
    {
        EXPECT_EQ(mDevice->CreateBuffer(test.format, test.bytes) != nullptr, test.made)
            << test.format.channels << " channels at " << test.format.samplesPerSecond << ", " << test.bytes;
    }
}

TEST_F(SoundDeviceTest, MixesVolumeAndPanAsAttenuation)
{
    // Volume and pan are in hundredths of a decibel: -600 gives 10^(-6/20), about 0.5012, and
    // -2000 gives 0.1. A positive pan lowers the left side and a negative pan the right. So
    // {-2000, -600} gives a left of 0.1 and a right of 0.1 * 0.5012, about 0.0501.
    const struct
    {
        std::int32_t volume;
        std::int32_t pan;
        float left;
        float right;
    } cases[] = {
        {0, 0, 1.0f, 1.0f},           {-600, 0, 0.5012f, 0.5012f}, {-10000, 0, 0.0f, 0.0f},
        {0, 1000, 0.3162f, 1.0f},     {0, -2000, 1.0f, 0.1f},      {-600, 10000, 0.0f, 0.5012f},
        {-2000, -600, 0.1f, 0.0501f},
    };
    for (const auto& test : cases)
    {
        // A fresh mono buffer for each case, so its one sample feeds both sides before the gains.
        auto buffer = MakeConstant(1, 44100, 1000, 10000);
        ASSERT_TRUE(buffer->SetVolume(test.volume));
        ASSERT_TRUE(buffer->SetPan(test.pan));
        ASSERT_TRUE(buffer->Play(true));
        const auto out = Pull(10);
        // Frame 4 of the pull, left then right.
        EXPECT_NEAR(out[8], 10000.0f * test.left, 2.0f) << test.volume << " " << test.pan;
        EXPECT_NEAR(out[9], 10000.0f * test.right, 2.0f) << test.volume << " " << test.pan;
    }
    auto buffer = MakeConstant(1, 44100, 100, 0);
    // Above 0 or below -10000 volume, pan beyond 10000 and rates outside 100 to 200000 are
    // refused.
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_FALSE(buffer->SetPan(10001));
    EXPECT_FALSE(buffer->SetFrequency(99));
    EXPECT_FALSE(buffer->SetFrequency(200001));
}

TEST_F(SoundDeviceTest, StereoKeepsItsChannelsAndVoicesAddUpWithClipping)
{
    const PcmFormat format = PcmFormat::Pcm16(2, 44100);
    auto stereo = mDevice->CreateBuffer(format, 400);
    Write(*stereo, 0, std::vector<std::int16_t>(200, 0));
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 100; ++i)
    {
        frames.push_back(1000);
        frames.push_back(-3000);
    }
    Write(*stereo, 0, frames);
    auto loud = MakeConstant(1, 44100, 100, 32000);
    stereo->Play(false);
    loud->Play(false);
    const auto out = Pull(4);
    // Left: 1000 + 32000 = 33000, clipped to 32767. Right: -3000 + 32000 = 29000, within range.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], 29000);
}

TEST_F(SoundDeviceTest, PlayedOnceStopsAtTheEndAndRewinds)
{
    auto buffer = MakeConstant(1, 44100, 100, 5000);
    // The position is in bytes: 40 mono frames of 2 bytes each, leaving 60 frames, so frame 59
    // still sounds and frame 60 is silent.
    ASSERT_TRUE(buffer->SetCurrentPosition(40 * 2));
    ASSERT_TRUE(buffer->Play(false));
    EXPECT_EQ(buffer->GetStatus(), SoundBuffer::kPlaying);
    const auto out = Pull(80);
    EXPECT_EQ(out[2 * 59], 5000);
    EXPECT_EQ(out[2 * 60], 0); // past the 60 frames that were left
    EXPECT_EQ(buffer->GetStatus(), 0u);
    EXPECT_EQ(Position(*buffer), 0u);
}

TEST_F(SoundDeviceTest, StopKeepsThePositionAndLoopingWraps)
{
    auto buffer = MakeConstant(2, 44100, 100, 100);
    ASSERT_TRUE(buffer->Play(true));
    EXPECT_EQ(buffer->GetStatus(), SoundBuffer::kPlaying | SoundBuffer::kLooping);
    // 250 frames of a 100-frame loop wrap twice and end 50 frames in, at 50 * 4 bytes.
    Pull(250);
    EXPECT_EQ(Position(*buffer), 50u * 4);
    buffer->Stop();
    Pull(30);
    EXPECT_EQ(Position(*buffer), 50u * 4);
    // 400 is the buffer's size, one byte past its last.
    EXPECT_FALSE(buffer->SetCurrentPosition(400));
}

TEST_F(SoundDeviceTest, RateDecidesHowFastTheCursorMoves)
{
    auto full = MakeConstant(2, 44100, 44100, 1);
    auto half = MakeConstant(2, 22050, 44100, 1);
    auto halfAtFull = MakeConstant(2, 22050, 44100, 1);
    ASSERT_TRUE(halfAtFull->SetFrequency(44100));
    for (auto* buffer : {full.get(), half.get(), halfAtFull.get()})
    {
        buffer->Play(true);
    }
    Pull(8820);
    // Stereo frames take 4 bytes; a 22050 buffer moves half as far as a 44100 one until
    // SetFrequency raises it to 44100.
    EXPECT_EQ(Position(*full), 8820u * 4);
    EXPECT_EQ(Position(*half), 4410u * 4);
    EXPECT_EQ(Position(*halfAtFull), 8820u * 4);
}

TEST_F(SoundDeviceTest, ALockPastTheEndWrapsIntoTwoRegionsAndDuplicatesShareTheSamples)
{
    auto buffer = MakeConstant(1, 44100, 100, 0);
    SoundBuffer::Regions regions;
    // 200 bytes in all: 20 bytes run from 180 to the end, and 20 wrap to the start, so the sevens
    // fill frames 90 to 99 and 0 to 9.
    ASSERT_TRUE(buffer->Lock(180, 40, regions));
    EXPECT_EQ(regions.firstBytes, 20u);
    EXPECT_EQ(regions.secondBytes, 20u);
    ASSERT_NE(regions.second, nullptr);
    std::vector<std::int16_t> ones(10, 7);
    std::memcpy(regions.first, ones.data(), 20);
    std::memcpy(regions.second, ones.data(), 20);
    EXPECT_FALSE(buffer->Lock(0, 2, regions)) << "one lock at a time";
    ASSERT_TRUE(buffer->Unlock(regions));

    auto copy = buffer->Duplicate();
    ASSERT_TRUE(copy->SetCurrentPosition(0));
    copy->Play(false);
    // The duplicate plays the sevens written through the original: frames 0 to 9 hold 7 and frame
    // 10 holds 0.
    const auto out = Pull(12);
    EXPECT_EQ(out[2 * 9], 7);
    EXPECT_EQ(out[2 * 10], 0);
    EXPECT_EQ(buffer->GetStatus(), 0u) << "a duplicate has its own play state";
    // 200 is the buffer's size.
    EXPECT_FALSE(buffer->Lock(200, 2, regions));
}

TEST_F(SoundDeviceTest, LostBuffersStopAndComeBackSilent)
{
    auto buffer = MakeConstant(1, 44100, 100, 1234);
    buffer->Play(true);
    // Until Restore, a lost buffer refuses Play and Lock; once restored, it plays silence, not its
    // old 1234 samples.
    mDevice->LoseBuffers();
    EXPECT_EQ(buffer->GetStatus(), SoundBuffer::kLost);
    EXPECT_FALSE(buffer->Play(true));
    SoundBuffer::Regions regions;
    EXPECT_FALSE(buffer->Lock(0, 4, regions));
    ASSERT_TRUE(buffer->Restore());
    ASSERT_TRUE(buffer->Play(true));
    EXPECT_EQ(Pull(4)[0], 0);
}

TEST(SoundDevice, HeadlessOutputFollowsTheClockAndNoneOpensNothing)
{
    Platform::Services services(std::make_unique<Platform::HeadlessWindowSystem>(),
                                std::make_unique<Platform::FixedStepClock>());
    // Only FrameStarted is stepped after Play. Six frames of 1/60 s make 0.1 s: 4410 frames at
    // 44100, and 2205 frames at 22050, which wrap in the 1000-frame loop to 205 frames, or 410
    // bytes. The once buffer holds 2205 frames at 44100, only 0.05 s, so it ends and rewinds.
    SoundDevice::SetOutputKind(SoundOutputKind::Clocked);
    auto device = SoundDevice::Open();
    ASSERT_NE(device, nullptr);
    auto buffer = device->CreateBuffer(PcmFormat::Pcm16(2, 44100), 44100 * 4);
    auto shortLoop = device->CreateBuffer(PcmFormat::Pcm16(1, 22050), 1000 * 2);
    auto once = device->CreateBuffer(PcmFormat::Pcm16(1, 44100), 2205 * 2);
    buffer->Play(true);
    shortLoop->Play(true);
    once->Play(false);
    for (int frame = 0; frame < 6; ++frame)
    {
        services.FrameStarted();
    }
    std::uint32_t bytes = 0;
    buffer->GetCurrentPosition(bytes);
    EXPECT_EQ(bytes, 4410u * 4) << "six frames of 1/60 s";
    shortLoop->GetCurrentPosition(bytes);
    EXPECT_EQ(bytes, (2205u % 1000u) * 2) << "a loop wraps as often as it has been round";
    once->GetCurrentPosition(bytes);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(once->GetStatus(), 0u) << "played once, it has ended";

    SoundDevice::SetOutputKind(SoundOutputKind::None);
    EXPECT_EQ(SoundDevice::Open(), nullptr);
    // Pulled again, so later tests open the usual device.
    SoundDevice::SetOutputKind(SoundOutputKind::Pulled);
}

TEST(SoundDevice, SpeakersOpenOnTheDummyDriverAndCloseWhilePlaying)
{
    // The dummy driver lets the Speakers kind open where there is no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundDevice::SetOutputKind(SoundOutputKind::Speakers);
    auto device = SoundDevice::Open();
    // Reset before the ASSERT, so a failed open does not leave Speakers set for later tests.
    SoundDevice::SetOutputKind(SoundOutputKind::Pulled);
    ASSERT_NE(device, nullptr);
    auto buffer = device->CreateBuffer(PcmFormat::Pcm16(1, 22050), 22050);
    ASSERT_TRUE(buffer->Play(true));
    // The buffer is released while it plays, then the device.
    buffer.reset();
    device.reset();
}

} // namespace
