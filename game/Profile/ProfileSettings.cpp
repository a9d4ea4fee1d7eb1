// A player's settings: display mode, volumes, cursor and tips.
#include "engine/App/Application.h"
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/SoundManager.h"
#include "game/Game/EducationSlot.h"
#include "game/Profile/Profile.h"
#include "game/Profile/ProfileFiles.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/GameGlobals.h"
#include "game/Util/SaveFormat.h"
#include "platform/Input/MouseInput.h"
#include "platform/Services/Services.h"
#include "platform/Window/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace
{

// The volume used whenever no good value is known: a missing settings file, a missing config
// entry, or a volume that is not a number.
constexpr float kDefaultVolume = 0.7f;
constexpr std::int32_t kMusicSoundType = 1;
constexpr std::int32_t kEffectSoundType = 0;

// A volume from a file: 0 to 1; what is not a number keeps the default.
float CleanVolume(float volume, float fallback)
{
    // NaN is caught first because std::clamp only compares, and would return NaN unchanged.
    if (std::isnan(volume))
    {
        return fallback;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

float ReadVolume(Korrin::BinaryReader& in, const std::string& path, const char* what, float fallback)
{
    const float volume = in.ReadF32();
    const float clean = CleanVolume(volume, fallback);
    // On a failed read the value comes back silently, since the caller refuses the whole file; an
    // unchanged volume needs no log, and a NaN never equals itself, so it always reaches the log
    // lines below.
    if (!in.Ok() || clean == volume)
    {
        return clean;
    }
    if (std::isnan(volume))
    {
        SaveFormat::Clamped(path, "%s not a number read as %g", what, static_cast<double>(clean));
    }
    else
    {
        SaveFormat::Clamped(path, "%s %g read as %g", what, static_cast<double>(volume),
                            static_cast<double>(clean));
    }
    return clean;
}

// The tutorial slot of the screen manager, which holds the tips switch while the game runs.
EducationSlot* TipsSlot()
{
    RunningGame* main = RunningGame::Peek();
    return main != nullptr ? main->GetEducationSlot() : nullptr;
}

} // namespace

bool Profile::SaveSettings()
{
    const std::string path = GetSaveFileName(kSettings, currentPlayer);
    // Without a save file name (no player or no save folder) nothing is written and false comes
    // back.
    if (path.empty())
    {
        return false;
    }
    // The file takes what is in effect now: the live volumes and the tips switch from the tutorial
    // slot, not what was last loaded.
    TakeLiveVolumes();
    if (const EducationSlot* tips = TipsSlot())
    {
        mSettings.tipsEnabled = tips->IsEnabled() ? 1 : 0;
    }
    const Korrin::Application* application = Korrin::Application::GetCurrent();
    Korrin::BinaryWriter out;
    out.WriteU32(SaveFormat::kVersion);
    out.WriteF32(mSettings.soundVolume);
    out.WriteF32(mSettings.musicVolume);
    out.WriteU8(mSettings.tipsEnabled);
    // Layout: version, sound and music volumes as floats, then tips, display mode and cursor as
    // one byte each; LoadSettings reads the same order. The display byte is the window's state
    // when an application exists, else displayMode.
    out.WriteU8(application != nullptr ? static_cast<std::uint8_t>(application->IsWindowed()) : displayMode);
    out.WriteU8(static_cast<std::uint8_t>(GameGlobals::prettyCursor));
    // A failed write is told to the player like any other save's; the log names the settings too.
    const std::uint64_t failedBefore = SaveFormat::FailedWrites();
    const bool written = ProfileFiles::Write(path, out);
    if (!written && SaveFormat::FailedWrites() != failedBefore)
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("Failed to save settings file");
        }
    }
    return written;
}

bool Profile::LoadSettings(bool apply)
{
    Settings settings;
    settings.displayMode = 0;
    const std::string path = GetSaveFileName(kSettings, currentPlayer);
    std::vector<std::uint8_t> bytes;
    // A missing file is no error: the player gets the defaults and true comes back.
    if (!ProfileFiles::Read(path, bytes))
    {
        // The display stays as it is: a mode switched without being kept would make the next Alt+Enter
        // switch to the mode already shown.
        if (apply)
        {
            mSettings.tipsEnabled = 1;
        }
        ApplyDefaultSettings(apply);
        return true;
    }
    Korrin::BinaryReader in(bytes);
    // A file of another version returns false and leaves the current settings untouched.
    if (!SaveFormat::ReadVersion(in, path, "Settings of another program version"))
    {
        return false;
    }
    settings.soundVolume = ReadVolume(in, path, "sound volume", settings.soundVolume);
    settings.musicVolume = ReadVolume(in, path, "music volume", settings.musicVolume);
    // Any nonzero byte is read as 1.
    settings.tipsEnabled = in.ReadU8() != 0 ? 1 : 0;
    settings.displayMode = in.ReadU8() != 0 ? 1 : 0;
    settings.prettyCursor = in.ReadU8() != 0 ? 1 : 0;
    // A refused file changes nothing; only a file that parsed to its exact end replaces mSettings.
    if (!in.Ok() || !in.AtEnd())
    {
        SaveFormat::Refused(path, "settings");
        return false;
    }
    mSettings = settings;
    GameGlobals::prettyCursor = settings.prettyCursor != 0;
    // A mode forced with ForceDisplayMode wins: after ForceDisplayMode(true), displayMode is 1
    // whatever the file holds.
    displayMode = mForcedWindowed ? static_cast<std::uint8_t>(*mForcedWindowed) : settings.displayMode;
    if (apply)
    {
        ApplySettings();
    }
    return true;
}

float Profile::DefaultVolumeOf(const LuaValue& defaults, const char* key)
{
    // The guard puts the Lua stack back when this returns; a value that is no number gives 0.7,
    // and ToNumberIn bounds a number to 0 to 1.
    Korrin::LuaStackGuard guard(defaults.GetState());
    const LuaValue value = defaults.GetField(key);
    if (!value.Expect(LuaValue::Kind::Number))
    {
        return kDefaultVolume;
    }
    return static_cast<float>(value.ToNumberIn(0.0, 1.0));
}

void Profile::ApplyDefaultSettings(bool apply)
{
    // With apply false nothing changes, not even mSettings.
    if (!apply)
    {
        return;
    }
    mSettings.soundVolume = kDefaultVolume;
    mSettings.musicVolume = kDefaultVolume;
    // Without a file system the config is not read and both volumes stay at 0.7.
    if (Korrin::FileSysManager::Peek() != nullptr)
    {
        Korrin::LuaScript config;
        config.LoadFile("config.cfg", Korrin::LuaScript::IfMissing::Report);
        Korrin::LuaStackGuard guard(config.GetState());
        const LuaValue defaults = config.GetGlobal("DefaultSettings");
        if (defaults.Expect(LuaValue::Kind::Table))
        {
            mSettings.musicVolume = DefaultVolumeOf(defaults, "Music");
            mSettings.soundVolume = DefaultVolumeOf(defaults, "Sound");
        }
        else
        {
            config.LogFault("no table \"DefaultSettings\"; the volumes start at 0.7");
        }
    }
    ApplySettings();
}

void Profile::ChangeSettings(const Settings& settings)
{
    // The whole struct is taken, then the volumes cleaned: a NaN becomes 0.7 and 1.5 becomes 1.
    // The display mode is taken as given, while an earlier forced mode stays recorded for the next
    // LoadSettings.
    mSettings = settings;
    mSettings.soundVolume = CleanVolume(settings.soundVolume, kDefaultVolume);
    mSettings.musicVolume = CleanVolume(settings.musicVolume, kDefaultVolume);
    GameGlobals::prettyCursor = settings.prettyCursor != 0;
    displayMode = settings.displayMode;
    ApplySettings();
}

void Profile::ForceDisplayMode(bool windowed)
{
    // Kept so that every later LoadSettings still prefers it over the file's mode.
    mForcedWindowed = windowed;
    displayMode = static_cast<std::uint8_t>(windowed);
}

// The volumes the player set, also while the sound is muted in the background.
void Profile::TakeLiveVolumes()
{
    const Korrin::SoundManager* sound = Korrin::SoundManager::Peek();
    if (sound == nullptr)
    {
        return;
    }
    // Saved volumes of zero or more on both channels mean the sound manager holds the player's
    // volumes aside while muted; those are taken instead of the muted live ones. When only one
    // channel is held, the live volumes are used.
    const bool muted = sound->GetSavedEffectsVolume() >= 0.0f && sound->GetSavedMusicVolume() >= 0.0f;
    mSettings.soundVolume = muted ? sound->GetSavedEffectsVolume() : sound->GetEffectsVolume();
    mSettings.musicVolume = muted ? sound->GetSavedMusicVolume() : sound->GetMusicVolume();
}

void Profile::ApplySettings()
{
    if (EducationSlot* tips = TipsSlot())
    {
        tips->SetEnabled(mSettings.tipsEnabled != 0);
    }
    if (Korrin::SoundManager* sound = Korrin::SoundManager::Peek())
    {
        sound->SetVolume(mSettings.musicVolume, kMusicSoundType);
        sound->SetVolume(mSettings.soundVolume, kEffectSoundType);
    }
    // The display is reset only once a window exists; before then only displayMode is set.
    if (Korrin::Application* application = Korrin::Application::GetCurrent();
        application != nullptr && application->GetWindow() != 0)
    {
        application->ResetDevice(displayMode != 0);
    }
    if (Korrin::CursorManager* cursor = Korrin::CursorManager::Peek())
    {
        // The system arrow stands in for the drawn cursor; a set-cursor message makes the change show at
        // once.
        cursor->SetShowSystemCursor(!GameGlobals::prettyCursor);
        if (Platform::Services::Exists())
        {
            Platform::WindowSystem& windows = Platform::Services::Current().Window();
            windows.MoveCursor(windows.Mouse().Position());
        }
    }
}
