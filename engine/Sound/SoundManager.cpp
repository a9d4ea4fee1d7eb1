#include "engine/Sound/SoundManager.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/EffectSamples.h"
#include "engine/Sound/Sound.h"
#include "engine/Util/CheckedInteger.h"
#include "platform/Sound/SoundDevice.h"
#include "platform/System/ThreadControl.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace Korrin
{

namespace
{

constexpr const char* kSoundManagerSource = "Source\\Sound\\SoundManager";
constexpr std::uint32_t kSetUpPauseMs = 10;

// "Cache": the number of voices, truncated toward zero, 1 to kMostVoices (one outside is logged and
// clamped; what is not a number is logged and counts as 1).
constexpr double kMostVoices = 16.0;

std::uint16_t VoiceCountOf(const LuaValue& cache)
{
    if (!cache.Expect(LuaValue::Kind::Number))
    {
        return 1;
    }
    // Each voice holds a copy of the sound's buffer: a count beyond a few is a damaged file, not a wish.
    return std::max<std::uint16_t>(CheckedInteger<std::uint16_t>(cache.ToNumberIn(1.0, kMostVoices)), 1);
}

// More threads than this gain little for a list of short effects.
constexpr int kMostDecodeThreads = 4;

// What every entry of a sound list names: the sound's name, its file, and whether it is the streamed
// music (Type 1) or an effect.
struct ListEntry
{
    std::string name;
    std::string file;
    bool music = false;
};

ListEntry ReadListEntry(const LuaValue& entry)
{
    LuaStackGuard guard(entry.GetState());
    const LuaValue type = entry.GetField("Type");
    return {entry.GetField("Name").ToString(), entry.GetField("File").ToString(),
            type.Expect(LuaValue::Kind::Number) && type.ToFloat() == 1.0f};
}

// Calls visit(entry, what it names) for each entry of the list that is a table; other values are no
// sounds and are passed over.
template <typename Visit>
void ForEachListEntry(const LuaValue& table, Visit visit)
{
    table.ForEachEntry(
        [&visit](const LuaValue& /*key*/, const LuaValue& entry)
        {
            if (entry.IsTable())
            {
                visit(entry, ReadListEntry(entry));
            }
        });
}

// The files of the list's effects, each once, read here so that their decoding can run on a few threads;
// a file that cannot be read is left to its sound, which logs it.
std::vector<std::pair<std::string, FileData>> EffectFilesOf(const LuaValue& table)
{
    std::vector<std::pair<std::string, FileData>> files;
    FileSysManager* fileSystem = FileSysManager::Peek();
    std::error_code error;
    // Without its folder every read is reported: the sounds' own loads do that, once each, as ever.
    if (fileSystem == nullptr || !std::filesystem::is_directory(fileSystem->GetStartFolder(), error))
    {
        return files;
    }
    ForEachListEntry(table,
                     [fileSystem, &files](const LuaValue& /*entry*/, const ListEntry& read)
                     {
                         const bool listed =
                             std::any_of(files.begin(), files.end(),
                                         [&read](const auto& known) { return known.first == read.file; });
                         FileData data;
                         const ReportFileScope logged(read.file, ReportFileScope::Reports::LogOnly);
                         if (!read.name.empty() && !read.file.empty() && !read.music && !listed &&
                             fileSystem->FindFileData(read.file, data, "rb") && data.HasData())
                         {
                             files.emplace_back(read.file, std::move(data));
                         }
                     });
    return files;
}

} // namespace

SoundManager::SoundManager(Platform::WindowHandle /*window*/)
{
    mDevice = Platform::SoundDevice::Open();
    if (!mDevice)
    {
        LogManager::GetInstance()->Write("Error DirectSoundCreate8");
        return;
    }
    Platform::ThreadControl::SleepMilliseconds(kSetUpPauseMs);
    mEffectsVolume = 0.0f;
    mMusicVolume = 0.0f;
    LoadScript("audiolist.audio", "audiolist");
    StartThread();
}

SoundManager::~SoundManager()
{
    Shutdown();
}

SoundManager* SoundManager::GetInstance()
{
    return CheckedInstance("SoundManager::mSingleton==NULL", kEngineModule, kSoundManagerSource, 27);
}

void SoundManager::LoadScript(const std::string& file, const std::string& table)
{
    if (!mDevice)
    {
        return;
    }
    LuaScript script;
    if (!script.IsOpen())
    {
        return;
    }
    script.LoadFile(file, LuaScript::IfMissing::Log);
    mListFiles += (mListFiles.empty() ? "" : ", ") + file;
    LuaStackGuard guard(script.GetState());
    const LuaValue global = script.GetGlobal(table.c_str());
    LogManager::GetInstance()->Write("%s,%s", file.c_str(), table.c_str());
    if (global.Expect(LuaValue::Kind::Table))
    {
        ReadScript(global);
        return;
    }
    script.ReportMissingTable(table, "its sounds stay silent");
}

void SoundManager::ReadScript(const LuaValue& table)
{
    EffectSamples decoded;
    decoded.DecodeTogether(
        EffectFilesOf(table),
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMostDecodeThreads));
    ForEachListEntry(table, [this, &decoded](const LuaValue& entry, const ListEntry& read)
                     { AddEntry(entry, read.name, read.file, read.music, decoded); });
}

void SoundManager::AddEntry(const LuaValue& entry, const std::string& name, const std::string& file,
                            bool music, EffectSamples& decoded)
{
    if (name.empty())
    {
        ReportAndBreak("Name='' (SoundManager::ReadScript)", kEngineModule, kSoundManagerSource, 141);
        return;
    }
    if (file.empty())
    {
        ReportAndBreak("file='' (SoundManager::ReadScript)", kEngineModule, kSoundManagerSource, 150);
        return;
    }
    LuaStackGuard guard(entry.GetState());
    const std::uint16_t voices = VoiceCountOf(entry.GetField("Cache"));
    auto sound = std::make_unique<Sound>(mDevice.get(), file, music ? kMusic : kEffects, voices, &decoded);
    const LuaValue volume = entry.GetField("Volume");
    if (volume.Expect(LuaValue::Kind::Number))
    {
        sound->SetVoiceVolumes(volume.ToFloat(), 1.0f);
        sound->SetVolume(volume.ToFloat());
    }
    const LuaValue frequency = entry.GetField("Frequency");
    if (frequency.Expect(LuaValue::Kind::Number))
    {
        sound->SetFrequency(frequency.ToFloat());
    }
    const LuaValue pan = entry.GetField("Pan");
    if (pan.Expect(LuaValue::Kind::Number))
    {
        sound->SetPan(pan.ToFloat());
    }
    Add(name, std::move(sound));
}

void SoundManager::Add(const std::string& name, std::unique_ptr<Sound> sound)
{
    if (!mDevice)
    {
        return;
    }
    if (!sound)
    {
        ReportAndBreak("sound==NULL (SoundManager::Add)", kEngineModule, kSoundManagerSource, 177);
        return;
    }
    // A sound whose file its list named in vain is one more line about that list.
    if (sound->IsEnabled())
    {
        LogManager::GetInstance()->Write("Load Sound: %s", name.c_str());
    }
    else
    {
        ReportFileScope::LogAbout(sound->GetFileName(), "Load Sound: %s", name.c_str());
    }
    if (mSounds.count(name) != 0)
    {
        // The second sound is dropped whole, so the thread never walks a sound nobody owns.
        ReportAndBreak("File with the name " + name + " already exists." + " (SoundManager::Add)",
                       kEngineModule, kSoundManagerSource, 185);
        return;
    }
    Sound* added = sound.get();
    mSounds.emplace(name, std::move(sound));
    if (added->IsStreamed())
    {
        std::lock_guard<std::mutex> guard(mStreamedLock);
        mStreamed.push_back(added);
    }
}

Sound* SoundManager::GetSound(const std::string& name)
{
    if (!mDevice)
    {
        return nullptr;
    }
    const auto found = mSounds.find(name);
    if (found == mSounds.end())
    {
        LogManager::GetInstance()->Write("File not found: %s", name.c_str());
        if (!mListFiles.empty() && mUnlistedNames.insert(name).second)
        {
            LogManager::GetInstance()->Write("%s: no sound is named \"%s\": it stays silent",
                                             mListFiles.c_str(), name.c_str());
        }
        return nullptr;
    }
    return found->second.get();
}

void SoundManager::SetVolume(float volume, std::int32_t type)
{
    if (type == kMusic)
    {
        mMusicVolume = volume;
        for (Sound* sound : mStreamed)
        {
            sound->SetVolume(volume);
        }
        return;
    }
    mEffectsVolume = volume;
    for (const auto& [name, sound] : mSounds)
    {
        if (sound->GetType() == type)
        {
            sound->SetVolume(volume);
        }
    }
}

void SoundManager::StopMusic()
{
    for (const auto& [name, sound] : mSounds)
    {
        if (sound->GetType() == kMusic)
        {
            sound->Stop();
        }
    }
}

void SoundManager::MuteAll()
{
    mSavedEffectsVolume = mEffectsVolume;
    mSavedMusicVolume = mMusicVolume;
    SetVolume(0.0f, kEffects);
    mMusicVolume = 0.0f;
    for (Sound* sound : mStreamed)
    {
        sound->SetVolume(0.0f);
    }
}

void SoundManager::RestoreAll()
{
    if (mSavedEffectsVolume < 0.0f || mSavedMusicVolume < 0.0f)
    {
        return;
    }
    SetVolume(mSavedEffectsVolume, kEffects);
    mMusicVolume = mSavedMusicVolume;
    for (Sound* sound : mStreamed)
    {
        sound->SetVolume(mMusicVolume);
    }
    mSavedEffectsVolume = kNothingSaved;
    mSavedMusicVolume = kNothingSaved;
}

std::size_t SoundManager::GetStreamedCount()
{
    std::lock_guard<std::mutex> guard(mStreamedLock);
    return mStreamed.size();
}

void SoundManager::StartThread()
{
    mStopThread = false;
    mThread = std::thread([this] { ThreadProc(); });
}

void SoundManager::ThreadProc()
{
    Platform::ThreadControl::RaiseCurrentThreadPriority();
    std::unique_lock<std::mutex> lock(mThreadLock);
    while (!mStopThread)
    {
        lock.unlock();
        UpdateStreamed();
        lock.lock();
        mThreadWake.wait_for(lock, std::chrono::milliseconds(kThreadTickMs), [this] { return mStopThread; });
    }
}

void SoundManager::UpdateStreamed()
{
    std::lock_guard<std::mutex> guard(mStreamedLock);
    for (Sound* sound : mStreamed)
    {
        sound->Update();
    }
}

void SoundManager::StopThread()
{
    if (!mThread.joinable())
    {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mThreadLock);
        mStopThread = true;
    }
    mThreadWake.notify_all();
    mThread.join();
}

void SoundManager::Shutdown()
{
    // The thread finishes its tick and ends before any sound it walks is deleted.
    StopThread();
    {
        std::lock_guard<std::mutex> guard(mStreamedLock);
        mStreamed.clear();
    }
    mSounds.clear();
}

} // namespace Korrin
