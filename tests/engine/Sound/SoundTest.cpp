/*
 * Tests the engine's Sound class against the fixture's sound device (mDevice). Pull mixes output
 * frames from that device, and ReferenceDecode gives a file's samples for comparison. Each test
 * builds sounds, plays them, pulls mixed output and then checks the samples, or the cursor,
 * volume, pan and rate that each voice's buffer reports. The streaming tests call Pull and the
 * sound's Update in turn through PullWithTicks, as a sound thread would tick it. The last two
 * tests cover EffectSamples, through which sounds of one file share a single decode of it.
 */
#include "engine/Sound/Sound.h"

#include "platform/Sound/SoundBuffer.h"
#include "platform/Sound/SoundMixer.h"
#include "tests/engine/Sound/SoundFixture.h"
#include "tests/engine/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace
{

using Korrin::Sound;

// Fixture that adds helpers to make a sound at a given volume, read a voice's play cursor, and
// pull output while ticking a sound.
class SoundTest : public TestSupport::SoundFixture
{
protected:
    // Gives the voices the volume with a type volume of 1, then sets the type volume to it as
    // well. With 1.0f, as the tests pass, the output equals the decoded samples.
    std::unique_ptr<Sound> Make(const char* file, std::int32_t type, std::uint16_t voices, float volume)
    {
        auto sound = std::make_unique<Sound>(mDevice.get(), file, type, voices);
        sound->SetVoiceVolumes(volume, 1.0f);
        sound->SetVolume(volume);
        return sound;
    }

    // Reads a voice's play position in bytes of that voice's own format. The mono click advances 2
    // bytes a frame and the stereo music 4.
    static std::uint32_t Cursor(const Sound& sound, std::int32_t voice = 0)
    {
        std::uint32_t bytes = 0;
        sound.GetVoiceBuffer(voice)->GetCurrentPosition(bytes);
        return bytes;
    }

    // Pulls frames of output with a sound-thread tick every 50 ms of it.
    std::vector<std::int16_t> PullWithTicks(Sound& sound, std::uint32_t frames)
    {
        // 2205 frames is 50 ms of 44100 Hz output. The last part is shortened so that exactly the
        // requested frames are pulled: 5000 frames come as 2205, 2205 and 590.
        constexpr std::uint32_t kTick = 2205;
        std::vector<std::int16_t> out;
        for (std::uint32_t done = 0; done < frames; done += kTick)
        {
            const auto part = Pull(std::min(kTick, frames - done));
            out.insert(out.end(), part.begin(), part.end());
            // Update follows each part, so a streamed sound is serviced after every 50 ms of
            // output rather than only once at the end.
            sound.Update();
        }
        return out;
    }
};

// Full volume maps to 0 and silence to -10000. The points between are pinned as exact integers, so
// any change to the curve or to its rounding fails here.
TEST(SoundVolume, DecibelsFollowTheLoudnessCurve)
{
    const struct
    {
        float volume;
        std::int32_t decibels;
    } cases[] = {{1.0f, 0}, {0.0f, -10000}, {0.5f, -512}, {0.25f, -1093}, {0.1f, -1973}};
    for (const auto& test : cases)
    {
        EXPECT_EQ(Sound::VolumeToDecibels(test.volume), test.decibels) << test.volume;
    }
}

// Each Play takes the next free voice and returns its index, and with all three busy it returns
// -1. Pulling 4410 frames, a tenth of a second, outlasts the click and frees voice 0 again.
TEST_F(SoundTest, VoicesAreUsedInTurnAndAFourthPlayFindsNone)
{
    auto sound = Make("click.ogg", 0, 3, 1.0f);
    ASSERT_TRUE(sound->IsEnabled());
    EXPECT_EQ(sound->Play(false), 0);
    EXPECT_EQ(sound->Play(false), 1);
    EXPECT_EQ(sound->Play(false), 2);
    EXPECT_EQ(sound->Play(false), -1);
    Pull(44100 / 10); // longer than the click
    EXPECT_EQ(sound->Play(false), 0) << "a voice that has finished is free again";
}

// Each case expects the reference decode scaled by the gain of the combined voice and type volume.
// Panning lowers only the side away from the pan.
TEST_F(SoundTest, TheMixedEffectCarriesVoiceAndTypeVolumeAndPan)
{
    const auto reference = ReferenceDecode("click.ogg");
    const struct
    {
        float voiceVolume;
        float typeVolume;
        float pan;
    } cases[] = {
        {1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.25f}, {1.0f, 0.0f, 0.0f}};
    for (const auto& test : cases)
    {
        auto sound = std::make_unique<Sound>(mDevice.get(), "click.ogg", 0, 1);
        sound->SetVoiceVolumes(test.voiceVolume, 1.0f);
        sound->SetVolume(test.typeVolume);
        sound->SetPan(test.pan);
        ASSERT_EQ(sound->Play(false), 0);
        const auto out = Pull(400);

        // The voice and type volumes multiply before conversion, so 0.5 and 0.5 give the decibels
        // of 0.25. GainOf turns that back into the linear factor the mixer applies.
        const float gain =
            Platform::SoundMixer::GainOf(Sound::VolumeToDecibels(test.voiceVolume * test.typeVolume));
        // Pan uses the same curve on 1 - |pan|: a pan of 0.5 attenuates like volume 0.5, and -0.25
        // like volume 0.75.
        const float panGain =
            Platform::SoundMixer::GainOf(Sound::VolumeToDecibels(1.0f - std::fabs(test.pan)));
        // A positive pan lowers the left channel and a negative one the right; the other side
        // keeps the full gain.
        const float left = gain * (test.pan > 0.0f ? panGain : 1.0f);
        const float right = gain * (test.pan < 0.0f ? panGain : 1.0f);
        // Every 37th of the first 400 frames is checked. Output is interleaved left then right,
        // and the tolerance of 1 allows for rounding scaled samples to 16 bits.
        for (std::size_t frame = 0; frame < 400; frame += 37)
        {
            const float sample = TestSupport::SoundFixture::SampleAt(reference, frame);
            EXPECT_NEAR(out[frame * 2], sample * left, 1.0f) << test.voiceVolume << " " << test.pan;
            EXPECT_NEAR(out[frame * 2 + 1], sample * right, 1.0f) << test.voiceVolume << " " << test.pan;
        }
    }
}

// Without SetFrequency a voice plays at its file's own rate; SetFrequency(f) sets f times 44100 Hz
// whatever the file's rate.
TEST_F(SoundTest, ARateFactorIsRelativeTo44100)
{
    auto full = Make("click.ogg", 0, 1, 1.0f);
    auto half = Make("show_window.ogg", 0, 1, 1.0f);
    auto halfAtFactorOne = Make("show_window.ogg", 0, 1, 1.0f);
    halfAtFactorOne->SetFrequency(1.0f);
    full->Play(false);
    half->Play(false);
    halfAtFactorOne->Play(false);
    Pull(1000);
    // After 1000 output frames the 44100 Hz click has moved 1000 mono frames of 2 bytes, while the
    // 22050 Hz file has used half as many.
    EXPECT_EQ(Cursor(*full), 1000u * 2);
    EXPECT_EQ(Cursor(*half), 500u * 2) << "a 22050 Hz file plays at its own rate";
    EXPECT_EQ(Cursor(*halfAtFactorOne), 1000u * 2) << "factor 1 is 44100 Hz, whatever the file";

    const struct
    {
        float factor;
        std::uint32_t rate;
    } cases[] = {{0.5f, 22050}, {0.0f, 100}, {-2.0f, 100}, {10.0f, 200000}, {NAN, 100}};
    for (const auto& test : cases)
    {
        full->SetFrequency(test.factor);
        EXPECT_EQ(full->GetVoiceBuffer(0)->GetFrequency(), test.rate) << test.factor;
    }
}

// SetPan gives both voices' buffers the same value. ±0.5 maps to ±512 with its sign kept, ±1
// reaches the limit ±10000, and 3 is clamped to the limit just as 1 is.
TEST_F(SoundTest, PanSignsAndLimits)
{
    auto sound = Make("click.ogg", 0, 2, 1.0f);
    const struct
    {
        float pan;
        std::int32_t value;
    } cases[] = {{0.0f, 0}, {0.5f, 512}, {-0.5f, -512}, {1.0f, 10000}, {-1.0f, -10000}, {3.0f, 10000}};
    for (const auto& test : cases)
    {
        sound->SetPan(test.pan);
        EXPECT_EQ(sound->GetVoiceBuffer(0)->GetPan(), test.value) << test.pan;
        EXPECT_EQ(sound->GetVoiceBuffer(1)->GetPan(), test.value) << test.pan;
    }
}

// One voice's volume: kept clamped as the voice's own, and its buffer set to it times the type volume;
// the sound's type volume and each play go through it with the voice's own volume.
TEST_F(SoundTest, AVoiceVolumeIsKeptClampedAndSetTimesTheTypeVolume)
{
    // A voice volume of 1.5 is kept as 1 and -0.5 as 0. A type volume of 2 acts as 1, so voice
    // volume 0.5 is heard as 0.5. Voices 3 and -1 of three are refused and read back as -1.
    const struct
    {
        std::int32_t voice;
        float voiceVolume;
        float typeVolume;
        bool done;
        float kept;  // the voice's volume afterwards
        float heard; // the product its buffer is set to
    } cases[] = {
        {1, 0.5f, 0.5f, true, 0.5f, 0.25f},  {0, 1.5f, 0.25f, true, 1.0f, 0.25f},
        {2, -0.5f, 1.0f, true, 0.0f, 0.0f},  {1, 0.5f, 2.0f, true, 0.5f, 0.5f},
        {3, 0.5f, 1.0f, false, -1.0f, 0.0f}, {-1, 0.5f, 1.0f, false, -1.0f, 0.0f},
    };
    for (const auto& test : cases)
    {
        auto sound = std::make_unique<Sound>(mDevice.get(), "click.ogg", 0, 3);
        ASSERT_TRUE(sound->IsEnabled());
        EXPECT_EQ(sound->SetVoiceVolume(test.voice, test.voiceVolume, test.typeVolume), test.done)
            << test.voice;
        EXPECT_EQ(sound->GetVoiceVolume(test.voice), test.kept) << test.voice;
        if (test.done)
        {
            EXPECT_EQ(sound->GetVoiceBuffer(test.voice)->GetVolume(), Sound::VolumeToDecibels(test.heard))
                << test.voice << " " << test.voiceVolume;
        }
    }
    // A sound made with a null device refuses the call even though its file is good.
    Sound silent(nullptr, "click.ogg", 0, 1);
    EXPECT_FALSE(silent.SetVoiceVolume(0, 1.0f, 1.0f)) << "a sound without a device";

    auto sound = std::make_unique<Sound>(mDevice.get(), "click.ogg", 0, 2);
    ASSERT_TRUE(sound->SetVoiceVolume(0, 0.5f, 1.0f));
    ASSERT_TRUE(sound->SetVoiceVolume(1, 0.8f, 1.0f));
    // Setting the type volume re-sets each voice's buffer from the volume it keeps: 0.5 and 0.8
    // times 0.5 give 0.25 and 0.4.
    sound->SetVolume(0.5f);
    EXPECT_EQ(sound->GetVoiceBuffer(0)->GetVolume(), Sound::VolumeToDecibels(0.25f));
    EXPECT_EQ(sound->GetVoiceBuffer(1)->GetVolume(), Sound::VolumeToDecibels(0.4f));
    EXPECT_EQ(sound->GetVoiceVolume(1), 0.8f) << "the type volume leaves the voice's own";
    // A voice's buffer changed behind the sound's back is set again when it plays.
    sound->GetVoiceBuffer(0)->SetVolume(0);
    ASSERT_EQ(sound->Play(false), 0);
    EXPECT_EQ(sound->GetVoiceBuffer(0)->GetVolume(), Sound::VolumeToDecibels(0.25f));
}

TEST_F(SoundTest, ALoopingStreamIsItsDecodeRepeatedWithoutGaps)
{
    // A stereo track longer than the ring, and a mono one so short that one refill holds it many times.
    for (const char* name : {"sale.ogg", "click.ogg"})
    {
        int channels = 0;
        long rate = 0;
        const auto reference = ReferenceDecode(name, &channels, &rate);
        ASSERT_EQ(rate, 44100) << name;
        auto music = Make(name, Sound::kMusic, 1, 1.0f);
        ASSERT_TRUE(music->IsStreamed()) << name;
        ASSERT_EQ(music->Play(true), 0) << name;

        // The reference is 16-bit bytes, so dividing by 2 and by the channel count gives its frame
        // count.
        const std::size_t trackFrames = reference.size() / 2 / static_cast<std::size_t>(channels);
        // Two and a half passes make the output wrap at least twice. The floor of kStreamBytes / 4
        // * 3 frames keeps the pull long for the short click, whose passes would otherwise end
        // quickly.
        const std::size_t frames =
            std::max<std::size_t>(trackFrames * 2 + trackFrames / 2, Sound::kStreamBytes / 4 * 3);
        const auto out = PullWithTicks(*music, static_cast<std::uint32_t>(frames));
        // Output is stereo: a mono sample sounds on both sides.
        const std::size_t perOutput = channels == 2 ? 1 : 2;
        for (std::size_t sample = 0; sample < out.size(); ++sample)
        {
            // Each output sample must match exactly, with the index wrapping at the track's sample
            // count, so any gap or repeat at a loop seam fails. For the mono click, output samples
            // 10 and 11 both map to reference sample 5.
            ASSERT_EQ(out[sample], TestSupport::SoundFixture::SampleAt(reference, (sample / perOutput) %
                                                                                      (reference.size() / 2)))
                << name << ", sample " << sample;
        }
    }
}

TEST_F(SoundTest, AStreamPlayedOnceStopsAndIsReadyToPlayAgain)
{
    const auto reference = ReferenceDecode("sale.ogg");
    auto music = Make("sale.ogg", Sound::kMusic, 1, 1.0f);
    ASSERT_EQ(music->Play(false), 0);
    // The stereo track has 4 bytes a frame, so a quarter of its byte count is its frame count; one
    // more second is pulled past its end.
    const std::size_t frames = reference.size() / 4;
    const auto out = PullWithTicks(*music, static_cast<std::uint32_t>(frames + 44100));
    EXPECT_FALSE(music->IsPlaying());
    // The end is noticed within one tick of it; until then the track plays as decoded, then silence.
    const std::size_t oneTick = 2205 * 2;
    // Comparison stops one tick (2205 frames on both channels) short of the end, and zeros are
    // required only from one tick past it. The moment the stop is noticed is therefore not pinned.
    for (std::size_t sample = 0; sample + oneTick < reference.size() / 2; ++sample)
    {
        ASSERT_EQ(out[sample], TestSupport::SoundFixture::SampleAt(reference, sample)) << "sample " << sample;
    }
    for (std::size_t sample = reference.size() / 2 + oneTick; sample < out.size(); ++sample)
    {
        ASSERT_EQ(out[sample], 0) << "sample " << sample;
    }

    // A second Play after the stop starts from the beginning, so sample 1000 of the new output is
    // the track's sample 1000.
    ASSERT_EQ(music->Play(false), 0);
    const auto again = PullWithTicks(*music, 4410);
    EXPECT_EQ(again[1000], TestSupport::SoundFixture::SampleAt(reference, 1000)) << "it starts over";
}

// With the type volume at 0 the stream voice still plays. 20000 frames move its cursor 20000
// stereo frames of 4 bytes, and the following Update leaves it there.
TEST_F(SoundTest, AMutedStreamIsNotRefilledAndStopRewindsIt)
{
    auto music = Make("sale.ogg", Sound::kMusic, 1, 1.0f);
    music->Play(true);
    music->SetVolume(0.0f);
    Pull(20000);
    music->Update();
    EXPECT_EQ(Cursor(*music), 20000u * 4);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    // Stop ends playback and puts the voice's cursor back to 0.
    EXPECT_EQ(Cursor(*music), 0u);
}

// A missing file and a file whose bytes are no sound both leave the sound disabled. Play returns
// -1, SetVoiceVolumes fails, a voice volume reads -1, and the other calls need only run without
// effect.
TEST_F(SoundTest, ABadFileDisablesTheSound)
{
    TestSupport::TempFolder folder("sound");
    folder.Write("noise.ogg", "not a sound");
    for (const std::string& name : {std::string("missing.ogg"), folder.Path() + "/noise.ogg"})
    {
        Sound sound(mDevice.get(), name, 0, 2);
        EXPECT_FALSE(sound.IsEnabled());
        EXPECT_EQ(sound.Play(true), -1);
        EXPECT_FALSE(sound.SetVoiceVolumes(1.0f, 1.0f));
        EXPECT_EQ(sound.GetVoiceVolume(0), -1.0f);
        sound.SetFrequency(1.0f);
        sound.SetPan(1.0f);
        sound.Stop();
        sound.Update();
        // Each bad name is logged with the exact text the test looks for, followed by the name as
        // it was given.
        EXPECT_NE(mLog.Text().find("sound file is bad: " + name), std::string::npos);
    }
    // A null device also makes Play return -1 for a good file.
    Sound silent(nullptr, "click.ogg", 0, 1);
    EXPECT_EQ(silent.Play(false), -1);
}

TEST_F(SoundTest, LostVoicesAreRestoredWithTheirSamplesOnTheNextPlay)
{
    const auto effectReference = ReferenceDecode("click.ogg");
    auto effect = Make("click.ogg", 0, 2, 1.0f);
    auto music = Make("sale.ogg", Sound::kMusic, 1, 1.0f);
    // LoseBuffers marks the device's buffers lost before anything plays, so the first Play of each
    // sound has to restore its voice.
    mDevice->LoseBuffers();

    // The effect no longer has its decoder; its samples come back from the file.
    ASSERT_EQ(effect->Play(false), 0);
    const auto out = Pull(300);
    // Index 2 * 250 is the left sample of output frame 250, which must equal the mono click's
    // sample 250 as read back from its file.
    EXPECT_EQ(out[2 * 250], TestSupport::SoundFixture::SampleAt(effectReference, 250));
    EXPECT_EQ(effect->Play(false), 1);
    EXPECT_EQ(music->Play(true), 0);
    // After Play restores it, the music voice's status no longer carries the kLost bit.
    EXPECT_EQ(music->GetVoiceBuffer(0)->GetStatus() & Platform::SoundBuffer::kLost, 0u);
}

} // namespace

// Sounds of one list that share a file decode it once and share its samples, however many name it: the
// later ones must hold exactly the samples a decode of their own would give (they are the first one's),
// and music is still streamed from its own decoder.
TEST_F(SoundTest, AnEffectOfAFileAlreadyDecodedSharesThoseSamples)
{
    const std::vector<std::uint8_t> reference = ReferenceDecode("click.ogg");
    // Locks reference.size() bytes from the buffer's start and copies only the first region. A
    // failed lock gives an empty vector, which never equals the reference.
    const auto samples = [&reference](const Sound& sound)
    {
        Platform::SoundBuffer::Regions regions;
        Platform::SoundBuffer& buffer = *sound.GetVoiceBuffer(0);
        if (!buffer.Lock(0, static_cast<std::uint32_t>(reference.size()), regions))
        {
            return std::vector<std::uint8_t>{};
        }
        std::vector<std::uint8_t> bytes(regions.first, regions.first + regions.firstBytes);
        buffer.Unlock(regions);
        return bytes;
    };
    Korrin::EffectSamples decoded;
    Sound first(mDevice.get(), "click.ogg", 0, 2, &decoded);
    ASSERT_NE(decoded.Find("click.ogg"), nullptr);
    EXPECT_TRUE(decoded.Find("click.ogg")->bytes.empty()) << "no copy kept beside the first sound's";

    Sound second(mDevice.get(), "click.ogg", 0, 3, &decoded);
    Sound music(mDevice.get(), "click.ogg", 1, 1, &decoded);
    Sound missing(mDevice.get(), "missing.ogg", 0, 1, &decoded);
    ASSERT_TRUE(first.IsEnabled() && second.IsEnabled() && music.IsEnabled());
    EXPECT_EQ(samples(first), reference);
    EXPECT_EQ(samples(second), reference);
    EXPECT_EQ(second.GetVoiceBuffer(0)->GetFormat().channels, first.GetVoiceBuffer(0)->GetFormat().channels);
    EXPECT_NE(second.GetVoiceBuffer(2), nullptr) << "its other voices are made as before";
    EXPECT_TRUE(music.IsStreamed());
    EXPECT_FALSE(missing.IsEnabled());
    // A file that fails to load leaves no entry in the list.
    EXPECT_EQ(decoded.Find("missing.ogg"), nullptr);

    // One set of samples: what is written into the first sound's reaches the second one's, and the
    // sounds of a file decoded beforehand (as a list's effects are) share theirs too.
    Platform::SoundBuffer::Regions regions;
    ASSERT_TRUE(first.GetVoiceBuffer(0)->Lock(0, static_cast<std::uint32_t>(reference.size()), regions));
    std::memset(regions.first, 0, regions.firstBytes);
    first.GetVoiceBuffer(0)->Unlock(regions);
    // Zeros written through the first sound's buffer read back from the second's, so both use one
    // block of samples.
    EXPECT_EQ(samples(second), std::vector<std::uint8_t>(reference.size(), 0));
    Korrin::EffectSamples beforehand;
    Korrin::EffectSamples::Samples clicks;
    clicks.format = first.GetVoiceBuffer(0)->GetFormat();
    clicks.bytes = reference;
    // Keep stores samples decoded elsewhere under the file's name. The third and fourth sounds
    // then take them instead of decoding, and zeroing the third's buffer shows in the fourth's.
    beforehand.Keep("click.ogg", std::move(clicks));
    Sound third(mDevice.get(), "click.ogg", 0, 1, &beforehand);
    Sound fourth(mDevice.get(), "click.ogg", 0, 1, &beforehand);
    EXPECT_EQ(samples(fourth), reference);
    ASSERT_TRUE(third.GetVoiceBuffer(0)->Lock(0, static_cast<std::uint32_t>(reference.size()), regions));
    std::memset(regions.first, 0, regions.firstBytes);
    third.GetVoiceBuffer(0)->Unlock(regions);
    EXPECT_EQ(samples(fourth), std::vector<std::uint8_t>(reference.size(), 0));
}

// The effects of a list are decoded together on a few threads: each kept one must be its file's decode, and
// a file that ends part-way or is no sound is left to its sound, unlogged here.
TEST_F(SoundTest, EffectsDecodedTogetherAreKeptWholeOrLeftToTheirSound)
{
    // Copies a string's bytes into the space that FileData::Allocate returns for that size.
    const auto fileData = [](const std::string& bytes)
    {
        Korrin::FileData data;
        std::memcpy(data.Allocate(static_cast<std::uint32_t>(bytes.size())), bytes.data(), bytes.size());
        return data;
    };
    // Reads a whole file from kFolder in binary mode; a file that cannot be opened gives an empty
    // string.
    const auto read = [](const std::string& name)
    {
        std::ifstream file(std::string(kFolder) + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string sale = read("sale.ogg");
    std::vector<std::pair<std::string, Korrin::FileData>> files;
    files.emplace_back("click.ogg", fileData(read("click.ogg")));
    files.emplace_back("sale.ogg", fileData(sale));
    // The first half of sale.ogg, so its decode ends part-way through.
    files.emplace_back("cut.ogg", fileData(sale.substr(0, sale.size() / 2)));
    files.emplace_back("noise.ogg", fileData("not a sound at all"));
    files.emplace_back("show_window.ogg", fileData(read("show_window.ogg")));

    Korrin::EffectSamples decoded;
    // Five files are decoded on 3 threads. Only the complete decodes are kept, each byte-equal to
    // a single ReferenceDecode of its file.
    decoded.DecodeTogether(std::move(files), 3);
    for (const char* name : {"click.ogg", "sale.ogg", "show_window.ogg"})
    {
        ASSERT_NE(decoded.Find(name), nullptr) << name;
        EXPECT_EQ(decoded.Find(name)->bytes, ReferenceDecode(name)) << name;
    }
    EXPECT_EQ(decoded.Find("cut.ogg"), nullptr);
    EXPECT_EQ(decoded.Find("noise.ogg"), nullptr);
    EXPECT_EQ(mLog.Text().find("cut.ogg"), std::string::npos) << "its own sound logs it when it decodes it";
}
