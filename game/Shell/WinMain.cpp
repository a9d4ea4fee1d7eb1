#include "game/Shell/WinMain.h"

#include "engine/Log/LogManager.h"
#include "game/Profile/Profile.h"
#include "game/Profile/SaveFolderCheck.h"
#include "game/Shell/CommandLine.h"
#include "game/Shell/CrashDumpFilter.h"
#include "game/Shell/GameApplication.h"
#include "game/Util/SaveFormat.h"
#include "platform/Services/RendererChoice.h"
#include "platform/Services/Services.h"
#include "platform/Sound/SoundDevice.h"
#include "platform/System/Clock.h"
#include "platform/System/CrashHandler.h"
#include "platform/System/FixedStepClock.h"
#include "platform/System/Folders.h"
#include "platform/System/SingleInstance.h"
#include "platform/System/SteadyClock.h"
#include "platform/Window/DisplayLoss.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "platform/Window/MessageBox.h"
#include "platform/Window/ScriptedInput.h"
#include "platform/Window/SdlWindowSystem.h"
#include "platform/Window/WindowSystem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace
{

// No display to open a window on, or the one the window was on went away while the game ran.
constexpr int kNoDisplayExitCode = 1;
constexpr int kWrongDataFolderExitCode = 2;
constexpr int kBadInputScriptExitCode = 2;
constexpr int kScreenshotNotWrittenExitCode = 2;
constexpr int kNoSaveFolderExitCode = 3;
// The game ended while its saves failed (the player was told): its last progress is not on disk.
constexpr int kSaveFailedExitCode = 4;

// A screenshot into a folder that does not exist can never be written: said before the game starts.
bool ScreenshotFoldersExist(const CommandLine& line)
{
    bool exist = true;
    for (const CommandLine::Screenshot& shot : line.screenshots)
    {
        const std::filesystem::path folder = std::filesystem::path(shot.path).parent_path();
        std::error_code error;
        if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        {
            std::fprintf(stderr, "wrenfold: cannot write the screenshot '%s': there is no folder '%s'\n",
                         shot.path.c_str(), folder.string().c_str());
            exist = false;
        }
    }
    return exist;
}

std::string Lowered(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The files the start reads before the main menu shows. A "media" folder holding none of them (only
// empty folders, a ".keep", files of something else) is not the game's data: it would ask a box for each
// file and then run with nothing. Two or more of them missing or empty is no data either (a media folder
// holding strings.xml alone asked a box for every other file). One of them missing or empty among the
// others is damaged data, asked once.
constexpr std::array<const char*, 5> kStartFiles = {"strings.xml", "audiolist1.audio", "CacheList.lua",
                                                    "main_load.lua", "menu_background.lua"};
constexpr std::size_t kMostStartFilesLacking = 1;

// How a start file stands in the folder, by its lowered name: found as a plain file with bytes in it,
// found empty, or not found (also when its name is a folder, a pipe or a link to nothing).
enum class StartFileState
{
    Missing,
    Empty,
    Present,
};

StartFileState StateOf(const std::filesystem::directory_entry& entry)
{
    std::error_code error;
    if (!entry.is_regular_file(error))
    {
        return StartFileState::Missing;
    }
    const std::uintmax_t size = entry.file_size(error);
    return !error && size > 0 ? StartFileState::Present : StartFileState::Empty;
}

std::string StartFileList()
{
    std::string files;
    for (const char* file : kStartFiles)
    {
        files += (files.empty() ? "" : ", ") + std::string(file);
    }
    return files;
}

// What keeps the "media" folder from holding the game's files, in words; empty when at most one of the
// start's files is missing or empty (in any capitals, as the game finds its files so).
std::string MediaFolderFault(const std::filesystem::path& media)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(media, error);
    if (error)
    {
        return "its folder 'media' cannot be read (" + error.message() + ")";
    }
    if (entries == std::filesystem::directory_iterator())
    {
        return "its folder 'media' is empty";
    }
    std::array<StartFileState, kStartFiles.size()> states{};
    states.fill(StartFileState::Missing);
    for (const std::filesystem::directory_entry& entry : entries)
    {
        const std::string name = Lowered(entry.path().filename().string());
        for (std::size_t index = 0; index < kStartFiles.size(); ++index)
        {
            if (name == Lowered(kStartFiles[index]))
            {
                states[index] = std::max(states[index], StateOf(entry));
            }
        }
    }
    if (std::all_of(states.begin(), states.end(),
                    [](StartFileState state) { return state == StartFileState::Missing; }))
    {
        return "its folder 'media' holds none of the files a start needs (" + StartFileList() + ")";
    }
    std::string lacking;
    std::size_t count = 0;
    for (std::size_t index = 0; index < kStartFiles.size(); ++index)
    {
        if (states[index] != StartFileState::Present)
        {
            lacking += (lacking.empty() ? "" : ", ") + std::string(kStartFiles[index]) +
                       (states[index] == StartFileState::Empty ? " (empty)" : " (missing)");
            ++count;
        }
    }
    if (count <= kMostStartFilesLacking)
    {
        return {};
    }
    return "its folder 'media' lacks " + std::to_string(count) + " of the files a start needs: " + lacking;
}

// What keeps a folder from being the game's data folder, in words; empty when it holds a "media" folder
// (in any capitals, as the game finds its files so) with files in it.
std::string DataFolderFault(const std::string& folder)
{
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
    {
        return "it does not exist";
    }
    if (!std::filesystem::is_directory(folder, error))
    {
        return "it is not a folder";
    }
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
    {
        return "it cannot be read (" + error.message() + ")";
    }
    bool empty = true;
    for (const std::filesystem::directory_entry& entry : entries)
    {
        empty = false;
        if (Lowered(entry.path().filename().string()) == "media" && entry.is_directory(error))
        {
            return MediaFolderFault(entry.path());
        }
    }
    return empty ? "it is empty; the game's data needs a folder 'media' and 'config.cfg' in it"
                 : "it holds no folder 'media'";
}

// A data folder without the game's data would open a box for every file and then run with nothing:
// said once, before anything starts.
bool DataFolderHoldsMedia(const CommandLine& line)
{
    if (!line.dataDir.empty())
    {
        Platform::Folders::SetDataFolder(line.dataDir);
    }
    const std::string& folder = Platform::Folders::DataFolder();
    const std::string fault = DataFolderFault(folder);
    if (fault.empty())
    {
        return true;
    }
    std::fprintf(stderr, "wrenfold: wrong data folder '%s': %s\n", folder.c_str(), fault.c_str());
    return false;
}

std::unique_ptr<Platform::WindowSystem> MakeWindowSystem(bool headless, bool fixedStep,
                                                         Platform::RendererChoice renderer)
{
    if (headless)
    {
        return std::make_unique<Platform::HeadlessWindowSystem>();
    }
    try
    {
        auto windows =
            std::make_unique<Platform::SdlWindowSystem>(renderer != Platform::RendererChoice::Software);
        // A game nobody can see would hold the save folder's lock and play on unseen.
        if (!windows->ShowsWindows())
        {
            std::fprintf(
                stderr,
                "wrenfold: no display to open a window on (SDL's video driver '%s' shows no window); "
                "--headless runs without one\n",
                windows->DriverName().c_str());
            return nullptr;
        }
        windows->SetSyncToDisplay(!fixedStep);
        return windows;
    }
    catch (const Platform::SdlWindowSystem::NoDisplay& error)
    {
        std::fprintf(stderr, "wrenfold: no display to open a window on (%s); --headless runs without one\n",
                     error.what());
        return nullptr;
    }
}

std::unique_ptr<Platform::Clock> MakeClock(bool fixedStep)
{
    if (fixedStep)
    {
        return std::make_unique<Platform::FixedStepClock>();
    }
    return std::make_unique<Platform::SteadyClock>();
}

// A start that ends before any window opens says why on the standard error; a player who started the game
// from a desktop's menu sees no terminal, so with a display the same line shows in a box too.
void SayTheStartEnds(const std::string& message)
{
    std::fprintf(stderr, "wrenfold: %s\n", message.c_str());
    Platform::MessageBox::Tell(message, "Wrenfold cannot start");
}

// A game that cannot use its save folder would lose every save it makes: it says why (on the standard
// error, in a box with a display, and in the log, which is otherwise opened only once the game runs) and
// does not start.
void SayTheSaveFolderIsRefused(const std::string& saveFolder, const std::string& reason)
{
    const std::string message =
        "cannot keep players and saves in the save folder '" + saveFolder + "': " + reason;
    Korrin::LogManager log;
    if (log.Open(Korrin::LogManager::kDefaultLog, Korrin::LogManager::kDefaultLog))
    {
        log.Write("%s", message.c_str());
    }
    SayTheStartEnds(message);
}

bool SetUpFolders(const CommandLine& line)
{
    if (!line.saveDir.empty())
    {
        Platform::Folders::SetSaveFolder(line.saveDir);
    }
    const std::string saveFolder = Profile::GetSaveFolder();
    std::string reason;
    if (Platform::Folders::MakeWritableFolder(saveFolder, reason))
    {
        reason = SaveFolderCheck::Fault(saveFolder);
        if (reason.empty())
        {
            return true;
        }
    }
    SayTheSaveFolderIsRefused(saveFolder, reason);
    return false;
}

// The scripted events of --input, read before anything starts; a mistake in the file is said on the
// standard error and ends the start.
bool LoadScript(const CommandLine& line, std::unique_ptr<Platform::ScriptedInput>& script)
{
    if (line.inputFile.empty())
    {
        return true;
    }
    script = std::make_unique<Platform::ScriptedInput>();
    std::string error;
    if (!script->LoadFile(line.inputFile, error))
    {
        std::fprintf(stderr, "wrenfold: %s\n", error.c_str());
        return false;
    }
    return true;
}

void ConfigureServices(Platform::Services& services, const CommandLine& line,
                       std::unique_ptr<Platform::ScriptedInput> script)
{
    services.SetFrameLimit(line.frames);
    services.SetRenderer(line.renderer);
    services.SetScriptedInput(std::move(script));
    for (const CommandLine::Screenshot& shot : line.screenshots)
    {
        services.AddScreenshot(shot.frame, shot.path);
    }
    Platform::Services::CatchTerminationSignals();
    Platform::MessageBox::SetInteractive(!line.headless);
    Platform::MessageBox::SetHeadlessAnswer(line.reportAnswer);
    Platform::SoundDevice::SetOutputKind(line.headless ? Platform::SoundOutputKind::Clocked
                                                       : Platform::SoundOutputKind::Speakers);
}

int RunGame(const CommandLine& line)
{
    // The player's display mode is needed before the window opens; the command line overrides it.
    Profile profile;
    profile.displayMode = 0;
    profile.RemoveLeftoverTemporaries();
    profile.LoadUserList(false);
    profile.LoadSettings(false);
    if (line.windowed)
    {
        profile.ForceDisplayMode(*line.windowed);
    }
    GameApplication application;
    const int result = application.Run(GameApplication::kCaption, profile.displayMode != 0);
    if (result == 0 && SaveFormat::IsFailing())
    {
        std::fprintf(stderr, "wrenfold: the game ended without saving its last progress (see above)\n");
        return kSaveFailedExitCode;
    }
    return result;
}

} // namespace

int WinMain(const CommandLine& line)
{
    Platform::CrashHandler::Install(CrashDumpFilter);
    // A start refused before the window opens is shown in a box when there is a display.
    Platform::MessageBox::SetInteractive(!line.headless);
    if (line.testCrash)
    {
        Platform::CrashHandler::TriggerTestCrash();
    }
    if (!ScreenshotFoldersExist(line))
    {
        return kScreenshotNotWrittenExitCode;
    }
    if (!DataFolderHoldsMedia(line))
    {
        return kWrongDataFolderExitCode;
    }
    if (!SetUpFolders(line))
    {
        return kNoSaveFolderExitCode;
    }
    std::unique_ptr<Platform::ScriptedInput> script;
    if (!LoadScript(line, script))
    {
        return kBadInputScriptExitCode;
    }

    Platform::SingleInstance instance(Profile::GetSaveFolder());
    if (instance.GetResult() == Platform::SingleInstance::Result::AlreadyRunning)
    {
        std::fprintf(stderr, "wrenfold: already running with save folder %s; asked it to come to the front\n",
                     Profile::GetSaveFolder().c_str());
        return 0;
    }
    if (instance.GetResult() == Platform::SingleInstance::Result::HeldByOther)
    {
        SayTheStartEnds(
            "the save folder " + Profile::GetSaveFolder() +
            " is in use: its lock file is held by a process that is not this game on this folder; "
            "nothing was signalled");
        return kNoSaveFolderExitCode;
    }
    if (instance.GetResult() == Platform::SingleInstance::Result::NotAFile)
    {
        SayTheSaveFolderIsRefused(Profile::GetSaveFolder(),
                                  "its lock file 'wrenfold.lock' is a link, a folder or a pipe, not a file");
        return kNoSaveFolderExitCode;
    }
    // Without the lock nothing keeps a second game off the folder, and the one that closes last would write
    // its older progress over the other's.
    if (instance.GetResult() == Platform::SingleInstance::Result::Unavailable)
    {
        SayTheSaveFolderIsRefused(Profile::GetSaveFolder(),
                                  "its lock file 'wrenfold.lock' cannot be opened and locked (" +
                                      instance.UnavailableReason() +
                                      "), so nothing would keep a second game off the folder");
        return kNoSaveFolderExitCode;
    }

    std::unique_ptr<Platform::WindowSystem> windows =
        MakeWindowSystem(line.headless, line.fixedStep, line.renderer);
    if (!windows)
    {
        return kNoDisplayExitCode;
    }
    Platform::Services services(std::move(windows), MakeClock(line.fixedStep));
    ConfigureServices(services, line, std::move(script));
    int result = RunGame(line);
    if (Platform::DisplayLoss::Lost())
    {
        std::fprintf(stderr,
                     "wrenfold: the display went away while the game ran: %s; the game saved and ended as it "
                     "does on SIGTERM\n",
                     Platform::DisplayLoss::What().c_str());
        if (result == 0)
        {
            result = kNoDisplayExitCode;
        }
    }
    // The game has saved by now: a missing screenshot fails the run without costing the player anything.
    if (!services.CheckScreenshotsWritten() && result == 0)
    {
        result = kScreenshotNotWrittenExitCode;
    }
    return result;
}
