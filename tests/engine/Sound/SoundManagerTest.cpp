/*
 * Tests SoundManager: reading the engine's list and other lists, and reporting their bad entries.
 * It also covers per-type volumes, mute and restore, stopping music, streaming music through the
 * device's ring while the manager's thread runs, and missing or damaged lists. Most tests build
 * SoundManager(0) on the fixture's pulled device, and its constructor reads "audiolist.audio" from
 * the fixture folder. ReportRecorder keeps the boxes that would be put to the user. Reported
 * accepts a description found either in a box or in the log, because only a file's first report is
 * asked in a box and later ones go to the log.
 */
#include "engine/Sound/SoundManager.h"

#include "engine/Sound/Sound.h"
#include "platform/Sound/SoundBuffer.h"
#include "tests/engine/Sound/SoundFixture.h"
#include "tests/engine/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{

using Korrin::Sound;
using Korrin::SoundManager;
using TestSupport::ReportRecorder;

class SoundManagerTest : public TestSupport::SoundFixture
{
protected:
    // This repeats the fixture's setting; tests that need another output kind set it themselves
    // before they build a manager.
    SoundManagerTest() { Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::Pulled); }

    // Asked in a box, or, after the file's first report, written to the log.
    bool Reported(const std::string& description) const
    {
        // Logged reports carry "is damaged): " before the description, so matching with that
        // prefix skips unrelated log lines that happen to contain the same text.
        return HasBox(description) || mLog.Text().find("is damaged): " + description) != std::string::npos;
    }
    static bool HasBox(const std::string& description)
    {
        for (const auto& box : ReportRecorder::Boxes())
        {
            if (box.text.find(description) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SoundManagerTest, WithoutADeviceEverythingIsSilentAndQuiet)
{
    // With no output the manager gets no device, and every call below must then do nothing without
    // failing.
    Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::None);
    SoundManager sounds(0);
    EXPECT_EQ(sounds.GetDevice(), nullptr);
    EXPECT_FALSE(sounds.IsThreadRunning());
    // Without a device both volumes stay at 1.0, whereas with a device they read 0.0 once the list
    // has been read (see the next test).
    EXPECT_EQ(sounds.GetEffectsVolume(), 1.0f);
    EXPECT_EQ(sounds.GetMusicVolume(), 1.0f);
    sounds.LoadScript("audiolist.audio", "audiolist");
    sounds.Add("made", std::make_unique<Sound>(nullptr, "click.ogg", 0, 1));
    EXPECT_EQ(sounds.GetSound("click"), nullptr);
    // Neither the list nor a direct Add registers a sound without a device; the log checks below
    // show that no file was searched for or loaded.
    EXPECT_EQ(sounds.GetSound("made"), nullptr);
    sounds.MuteAll();
    sounds.RestoreAll();
    sounds.StopMusic();
    const std::string text = mLog.Text();
    // This text is the line the manager logs when it gets no device.
    EXPECT_NE(text.find("Error DirectSoundCreate8"), std::string::npos);
    EXPECT_EQ(text.find("File not found"), std::string::npos);
    EXPECT_EQ(text.find("Load Sound"), std::string::npos);
}

TEST_F(SoundManagerTest, TheEngineListIsReadWithItsKeys)
{
    SoundManager sounds(0);
    EXPECT_TRUE(sounds.IsThreadRunning());
    EXPECT_EQ(sounds.GetEffectsVolume(), 0.0f);
    EXPECT_EQ(sounds.GetMusicVolume(), 0.0f);
    EXPECT_NE(mLog.Text().find("audiolist.audio,audiolist"), std::string::npos);

    // Each row gives the expected values for one entry of audiolist.audio. The volume is voice 0's
    // volume, which reads -1.0 for the disabled "broken" entry.
    const struct
    {
        const char* name;
        std::int32_t voices;
        std::int32_t type;
        float volume;
        bool enabled;
    } cases[] = {
        {"click", 3, 0, 0.5f, true},  {"window", 1, 0, 1.0f, true}, {"music", 1, 1, 0.8f, true},
        {"single", 1, 0, 0.0f, true}, {"plain", 1, 0, 0.0f, true},  {"broken", 1, 0, -1.0f, false},
        {"many", 16, 0, 0.0f, true},
    };
    for (const auto& test : cases)
    {
        Sound* sound = sounds.GetSound(test.name);
        ASSERT_NE(sound, nullptr) << test.name;
        EXPECT_EQ(sound->GetVoiceCount(), test.voices) << test.name;
        EXPECT_EQ(sound->GetType(), test.type) << test.name;
        EXPECT_EQ(sound->IsEnabled(), test.enabled) << test.name;
        EXPECT_FLOAT_EQ(sound->GetVoiceVolume(0), test.volume) << test.name;
        EXPECT_NE(mLog.Text().find(std::string("Load Sound: ") + test.name), std::string::npos);
    }
    // A count of voices out of its range is held in it and logged under the list's name.
    for (const char* line : {"Cache is the number 0, out of range 1 to 16: 1 used",
                             "Cache is the number 2147483648, out of range 1 to 16: 16 used"})
    {
        const std::string::size_type at = mLog.Text().find(line);
        ASSERT_NE(at, std::string::npos) << line;
        // Searching backwards from the line's position finds the list's file name earlier in the
        // log, showing that the line was logged under it.
        EXPECT_NE(mLog.Text().rfind("audiolist.audio: ", at), std::string::npos) << line;
    }
    EXPECT_FLOAT_EQ(sounds.GetSound("click")->GetTypeVolume(), 0.5f);
    Platform::SoundBuffer* window = sounds.GetSound("window")->GetVoiceBuffer(0);
    // The frequency and pan are read from the keys of the "window" entry and reach voice 0's
    // buffer.
    EXPECT_EQ(window->GetFrequency(), 22050u);
    EXPECT_EQ(window->GetPan(), -512);
    EXPECT_TRUE(sounds.GetSound("music")->IsStreamed());
    // "music" is the only streamed sound in the engine's list.
    EXPECT_EQ(sounds.GetStreamedCount(), 1u);
    EXPECT_TRUE(ReportRecorder::Boxes().empty());

    // A name no list holds (a list damaged, the name garbled) is told under the lists' names, once.
    EXPECT_EQ(sounds.GetSound("nothing"), nullptr);
    // The second lookup must not log the "no sound is named" line a second time.
    EXPECT_EQ(sounds.GetSound("nothing"), nullptr);
    const std::string text = mLog.Text();
    EXPECT_NE(text.find("File not found: nothing"), std::string::npos);
    const std::string unlisted = "audiolist.audio: no sound is named \"nothing\": it stays silent";
    const std::string::size_type first = text.find(unlisted);
    ASSERT_NE(first, std::string::npos) << text;
    // Searching again from first + 1 shows the line appears exactly once.
    EXPECT_EQ(text.find(unlisted, first + 1), std::string::npos) << text;
}

TEST_F(SoundManagerTest, BadEntriesAreReportedAndTheFirstOfTwoNamesStays)
{
    SoundManager sounds(0);
    sounds.LoadScript("edge.audio", "edge");
    // Entries in edge.audio with an empty Name or an empty File are reported and skipped.
    EXPECT_TRUE(Reported("Name='' (SoundManager::ReadScript)"));
    EXPECT_TRUE(Reported("file='' (SoundManager::ReadScript)"));
    EXPECT_TRUE(Reported("File with the name click already exists. (SoundManager::Add)"));
    // The later "click" entry is rejected, so the first entry's file stays.
    EXPECT_EQ(sounds.GetSound("click")->GetFileName(), "click.ogg");
    EXPECT_EQ(sounds.GetSound("nofile"), nullptr);
    EXPECT_TRUE(Reported("File with the name music already exists. (SoundManager::Add)"));
    // The two streams are the engine list's music and one from edge.audio; the duplicate-named
    // music adds none.
    EXPECT_EQ(sounds.GetStreamedCount(), 2u) << "a second music of a taken name is dropped, not streamed";
    EXPECT_EQ(ReportRecorder::Boxes().size(), 1u) << "one question for the file, the rest in the log";

    ReportRecorder::Clear();
    // Neither a table name absent from the file nor a missing file raises a box or adds a stream.
    sounds.LoadScript("edge.audio", "notatable");
    sounds.LoadScript("missing.audio", "missing");
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
    EXPECT_EQ(sounds.GetStreamedCount(), 2u);
    // Adding a null sound is reported in a box, not only in the log.
    sounds.Add("null", nullptr);
    EXPECT_TRUE(HasBox("sound==NULL (SoundManager::Add)"));
}

TEST_F(SoundManagerTest, VolumesReachTheirTypeOnly)
{
    SoundManager sounds(0);
    // kMusic reaches only sounds of the music type, so "click", an effect, keeps its 0.5.
    sounds.SetVolume(0.3f, SoundManager::kMusic);
    EXPECT_EQ(sounds.GetMusicVolume(), 0.3f);
    EXPECT_EQ(sounds.GetSound("music")->GetTypeVolume(), 0.3f);
    EXPECT_EQ(sounds.GetSound("click")->GetTypeVolume(), 0.5f);

    sounds.SetVolume(0.6f, SoundManager::kEffects);
    EXPECT_EQ(sounds.GetEffectsVolume(), 0.6f);
    EXPECT_EQ(sounds.GetSound("click")->GetTypeVolume(), 0.6f);
    EXPECT_EQ(sounds.GetSound("window")->GetTypeVolume(), 0.6f);
    // Setting the effects volume leaves the music's 0.3 unchanged.
    EXPECT_EQ(sounds.GetSound("music")->GetTypeVolume(), 0.3f);
}

TEST_F(SoundManagerTest, MuteSilencesAndRestoreBringsTheVolumesBackOnce)
{
    SoundManager sounds(0);
    // The saved volumes read -100.0 while nothing is saved.
    EXPECT_EQ(sounds.GetSavedEffectsVolume(), -100.0f) << "nothing saved before a mute";
    EXPECT_EQ(sounds.GetSavedMusicVolume(), -100.0f);
    sounds.SetVolume(0.6f, SoundManager::kEffects);
    sounds.SetVolume(0.9f, SoundManager::kMusic);
    // With nothing saved, RestoreAll leaves the current volumes as they are.
    sounds.RestoreAll();
    EXPECT_EQ(sounds.GetEffectsVolume(), 0.6f) << "nothing to restore";
    EXPECT_EQ(sounds.GetMusicVolume(), 0.9f);

    Sound* music = sounds.GetSound("music");
    Sound* click = sounds.GetSound("click");
    ASSERT_EQ(music->Play(true), 0);
    sounds.MuteAll();
    EXPECT_EQ(sounds.GetEffectsVolume(), 0.0f);
    EXPECT_EQ(sounds.GetMusicVolume(), 0.0f);
    EXPECT_EQ(music->GetTypeVolume(), 0.0f);
    EXPECT_EQ(click->GetTypeVolume(), 0.0f);
    EXPECT_TRUE(music->IsPlaying()) << "sounds play on, unheard";
    // While muted the buffer is set to -10000 and keeps playing.
    EXPECT_EQ(music->GetVoiceBuffer(0)->GetVolume(), -10000);
    EXPECT_EQ(sounds.GetSavedEffectsVolume(), 0.6f);
    EXPECT_EQ(sounds.GetSavedMusicVolume(), 0.9f);

    sounds.RestoreAll();
    EXPECT_EQ(sounds.GetEffectsVolume(), 0.6f);
    EXPECT_EQ(sounds.GetMusicVolume(), 0.9f);
    EXPECT_EQ(music->GetTypeVolume(), 0.9f);
    EXPECT_EQ(click->GetTypeVolume(), 0.6f);
    // The restore recomputes the buffer volume from the voice volume of 0.8 and the music volume
    // of 0.9, giving VolumeToDecibels(0.72).
    EXPECT_EQ(music->GetVoiceBuffer(0)->GetVolume(), Sound::VolumeToDecibels(0.8f * 0.9f));
    EXPECT_EQ(sounds.GetSavedEffectsVolume(), -100.0f) << "the restore leaves nothing saved";
    EXPECT_EQ(sounds.GetSavedMusicVolume(), -100.0f);

    sounds.SetVolume(0.2f, SoundManager::kEffects);
    sounds.RestoreAll();
    // The first restore cleared what was saved, so the 0.2 set afterwards survives this call.
    EXPECT_EQ(sounds.GetEffectsVolume(), 0.2f) << "a second restore changes nothing";
}

TEST_F(SoundManagerTest, StopMusicStopsOnlyMusic)
{
    SoundManager sounds(0);
    sounds.SetVolume(1.0f, SoundManager::kMusic);
    // Both sounds are started looping, so only StopMusic can account for the music stopping.
    sounds.GetSound("music")->Play(true);
    sounds.GetSound("click")->Play(true);
    sounds.StopMusic();
    EXPECT_FALSE(sounds.GetSound("music")->IsPlaying());
    EXPECT_TRUE(sounds.GetSound("click")->IsPlaying());
}

TEST_F(SoundManagerTest, MusicStreamedThroughTheRingFollowsTheDecodeWhileTheThreadRuns)
{
    const auto reference = ReferenceDecode("sale.ogg");
    SoundManager sounds(0);
    Sound* music = sounds.GetSound("music");
    // Full voice and type volumes make the mixed output equal the decoded samples, so they can be
    // compared exactly.
    music->SetVoiceVolumes(1.0f, 1.0f);
    sounds.SetVolume(1.0f, SoundManager::kMusic);
    ASSERT_EQ(music->Play(true), 0);

    // Pull the output in steps no bigger than half the ring, each followed by a refill; past the ring's
    // length the samples still follow the decode. The manager's thread refills on its own tick as well,
    // but when it runs is up to the machine's load: the refill made here is what the test counts on.
    constexpr std::uint32_t kStep = 8192;
    std::vector<std::int16_t> out;
    // A stereo 16-bit frame is 4 bytes, so reference.size() / 4 is the track's length in frames.
    // The extra 4 * 8192 = 32768 frames carry the pulls past the loop point.
    const std::uint32_t frames = static_cast<std::uint32_t>(reference.size() / 4) + 4 * kStep;
    for (std::uint32_t done = 0; done < frames; done += kStep)
    {
        const auto part = Pull(*sounds.GetDevice(), kStep);
        out.insert(out.end(), part.begin(), part.end());
        // Refilling after each pull keeps the ring ahead of the next pull of at most half its
        // size.
        music->Update();
    }
    for (std::size_t sample = 0; sample < out.size(); ++sample)
    {
        // reference.size() / 2 is the track's sample count, and the modulo wraps the expected
        // sample to the start because the music loops.
        ASSERT_EQ(out[sample], SampleAt(reference, sample % (reference.size() / 2))) << "sample " << sample;
    }
}

TEST_F(SoundManagerTest, SoundsAddedWhileTheThreadRunsAreSafeAndShutdownWaitsForIt)
{
    // Each of the three rounds builds and destroys a manager while streams are playing, so its
    // shutdown runs with the thread busy.
    for (int round = 0; round < 3; ++round)
    {
        SoundManager sounds(0);
        sounds.SetVolume(1.0f, SoundManager::kMusic);
        sounds.GetSound("music")->SetVoiceVolumes(1.0f, 1.0f);
        sounds.GetSound("music")->Play(true);
        for (int added = 0; added < 12; ++added)
        {
            auto music = std::make_unique<Sound>(sounds.GetDevice(), "sale.ogg", Sound::kMusic, 1);
            music->SetVoiceVolumes(1.0f, 1.0f);
            music->SetVolume(1.0f);
            music->Play(true);
            sounds.Add("extra" + std::to_string(added), std::move(music));
            // Pulling between adds lets the device mix, and the thread refill, while the list of
            // sounds grows.
            Pull(*sounds.GetDevice(), 4096);
        }
        // The 13 streams are the list's music plus the 12 added.
        EXPECT_EQ(sounds.GetStreamedCount(), 13u);
        // Sleeping for one tick lets the thread run over all 13 streams before the manager is
        // destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(SoundManager::kThreadTickMs));
    }
}

// A sound list that is not there is only logged and its sounds stay silent; one that is there but
// damaged asks once. The engine's own list, read when the manager starts, in a data folder of its own.
// A list adding thousands of sounds whose files are missing leaves some lines, not thousands: the lines
// about the files it names count against the list, within the lines the log keeps of one file. Its sound
// that is there still loads.
TEST(SoundManagerList, AListOfThousandsOfMissingSoundsLeavesALogOfSomeLines)
{
    TestSupport::TempFolder folder("sound-many");
    // "here" names a file copied into the folder, and the 3000 other entries name files that do
    // not exist.
    std::string list = "audiolist = {\n{ Name = \"here\", File = \"click.ogg\" },\n";
    for (int sound = 0; sound < 3000; ++sound)
    {
        list += "{ Name = \"s" + std::to_string(sound) + "\", File = \"wfmissing" + std::to_string(sound) +
                ".ogg\" },\n";
    }
    folder.Write("audiolist.audio", list + "}\n");
    std::filesystem::copy_file(WF_FIXTURES_DIR "/sound/click.ogg", folder.Path() + "/click.ogg");
    // The output kind is global, so it is saved here and put back after the manager is gone.
    const Platform::SoundOutputKind output = Platform::SoundDevice::GetOutputKind();
    Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::Pulled);
    ReportRecorder::Clear();
    TestSupport::LogCapture log;
    {
        // This scope destroys the manager and the file system before the log is read.
        Korrin::FileSysManager files(folder.Path());
        SoundManager sounds(0);
        EXPECT_NE(sounds.GetSound("here"), nullptr);
    }
    Platform::SoundDevice::SetOutputKind(output);
    const std::string text = log.Text();
    std::size_t lines = 0;
    // Each occurrence of "wfmissing" counts as one mention of a missing file.
    for (std::size_t at = text.find("wfmissing"); at != std::string::npos;
         at = text.find("wfmissing", at + 1))
    {
        ++lines;
    }
    // Between 50 and 100 mentions shows the lines are capped but the earliest are kept.
    EXPECT_LE(lines, 100u);
    EXPECT_GE(lines, 50u) << "the first lines stay";
    EXPECT_NE(text.find("Load Sound: here"), std::string::npos);
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}

TEST(SoundManagerList, AMissingListIsLoggedOnlyAndADamagedOneAsks)
{
    struct Case
    {
        const char* what;
        const char* contents; // null: no file at all
        bool asks;
        const char* logged;
    };
    // A missing list is only logged, while a garbled list or one without its table asks once in a
    // box.
    const Case cases[] = {
        {"missing", nullptr, false,
         "audiolist.audio: no table \"audiolist\"; its sounds stay silent: the file was not found"},
        {"garbled", "audiolist = {{ Name = ", true, "audiolist.audio"},
        {"without its table", "sounds = {}\n", true, "no table \"audiolist\""},
    };
    const Platform::SoundOutputKind output = Platform::SoundDevice::GetOutputKind();
    Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::Pulled);
    for (const Case& c : cases)
    {
        ReportRecorder::Clear();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("wf-sound-list-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (c.contents != nullptr)
        {
            std::ofstream(folder / "audiolist.audio") << c.contents;
        }
        {
            TestSupport::LogCapture log;
            Korrin::FileSysManager files(folder.string());
            SoundManager sounds(0);
            EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.what << ":\n" << log.Text();
            // A bad list must not cost the manager its device.
            EXPECT_NE(sounds.GetDevice(), nullptr) << c.what << ": the game goes on with its device";
        }
        bool asked = false;
        for (const auto& box : ReportRecorder::Boxes())
        {
            // A box counts as the question only if its text mentions "audiolist".
            asked = asked || box.text.find("audiolist") != std::string::npos;
        }
        EXPECT_EQ(asked, c.asks) << c.what;
        // At most one box may appear for the list.
        EXPECT_EQ(ReportRecorder::Boxes().size(), c.asks ? 1u : 0u)
            << c.what << ": at most one box, for the list";
        std::filesystem::remove_all(folder);
    }
    Platform::SoundDevice::SetOutputKind(output);
    ReportRecorder::Clear();
}

} // namespace
