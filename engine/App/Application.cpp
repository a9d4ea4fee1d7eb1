/*
 * Runs the engine's game. Run seeds the random sequence, opens the log, makes the file system and
 * timer, then the centred window with its render system, then the other managers, calls the Init
 * hook and enters RunLoop. RunLoop handles one waiting window message per turn and runs Frame when
 * none is waiting; Frame moves the timer and input on, runs the GUI around the Update hook, then
 * renders and presents. The window procedure reaches the object through a global set by each
 * constructor, so messages go to the most recently constructed Application. PreInit, Init, Update,
 * Render and Shutdown are hooks that do nothing here.
 */
#include "engine/App/Application.h"

#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/App/WindowPlacement.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SkeletonManager.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Random.h"
#include "engine/Util/RandomGenerator.h"
#include "platform/Device/GraphicsDevice.h"
#include "platform/Device/GraphicsTypes.h"
#include "platform/Services/Services.h"
#include "platform/System/ThreadControl.h"
#include "platform/Window/DisplayLoss.h"
#include "platform/Window/DisplayMetrics.h"
#include "platform/Window/WindowRect.h"
#include "platform/Window/WindowSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace Korrin
{

namespace
{

// Set by each constructor. The destructor clears it only while it still points at that object, so
// destroying an older Application leaves a newer one reachable.
Application* gApplication = nullptr;
constexpr const char* kApplicationSource = "Source\\App\\Application";
// The pause after ResetDevice switches between a window and full screen.
constexpr std::uint32_t kDisplaySwitchPauseMs = 100;

// Looked up from the current Services on every call rather than kept.
Platform::WindowSystem& Windows()
{
    return Platform::Services::Current().Window();
}

// Without its log a run that goes wrong leaves nothing to tell why: said once, on the standard error.
void SayTheLogIsNotKept(const std::string& path, int error)
{
    // Errors from absolute and symlink_status are dropped: a failed lookup just leaves the folder
    // name empty or the status not found, and the reason falls back to strerror.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::absolute(path, ignored).parent_path();
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ignored);
    // symlink_status is used, so a directory or a symbolic link at the log's path is reported as
    // not a plain file rather than by its error number.
    const std::string reason = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)
                                   ? "it is not a plain file"
                                   : std::strerror(error);
    std::fprintf(stderr, "%s: the log '%s' cannot be written in '%s' (%s); this run keeps no log\n",
                 program_invocation_short_name, path.c_str(), folder.string().c_str(), reason.c_str());
}

} // namespace

Application::Application()
{
    gApplication = this;
}

Application::~Application()
{
    DeleteManagers();
    if (gApplication == this)
    {
        gApplication = nullptr;
    }
}

Application* Application::GetCurrent()
{
    return gApplication;
}

// Each reset destroys its manager at once. This order, not the members' declaration order nor the
// order Run made them in, decides which goes first, with the log and locale managers last.
void Application::DeleteManagers()
{
    mInputManager.reset();
    mFileSysManager.reset();
    mSkeletonManager.reset();
    mGuiManager.reset();
    mFontManager.reset();
    mParticleManager.reset();
    mSpriteManager.reset();
    mCursorManager.reset();
    mRenderSystem.reset();
    mSoundManager.reset();
    mTimerManager.reset();
    mLogManager.reset();
    mLocaleManager.reset();
}

void Application::PreInit() {}

bool Application::Init()
{
    return true;
}

void Application::Shutdown() {}

void Application::Render() {}

// Returning true keeps the loop going; Frame ends the run as soon as Update returns false.
bool Application::Update()
{
    return true;
}

int Application::Run(const std::string& caption, bool windowed)
{
    // The engine's random sequence starts with the run, not where an earlier run in this process left it:
    // a fixed-step run repeats exactly, whatever ran before it.
    SeedRand(RandomGenerator::RunSeed());
    mLogManager = std::make_unique<LogManager>();
    // No log file name means no log and no message. A log that will not open costs one line on the
    // standard error, and the run goes on.
    if (!mLogFile.empty() && !mLogManager->Open(LogManager::kDefaultLog, mLogFile))
    {
        SayTheLogIsNotKept(mLogFile, errno);
    }
    mFileSysManager = std::make_unique<FileSysManager>();
    mTimerManager = std::make_unique<TimerManager>();
    // The main thread is not pinned to a processor: the counter is the monotonic clock, one for all
    // processors, and a pin would crowd the threads it starts (sound, graphics driver) onto that processor.
    mTimerManager->ClearTimes();

    mCaption = caption;
    mWindowed = windowed;
    mWidth = kVirtualWidth;
    mHeight = kVirtualHeight;

    // Without a window, Run returns -1 before PreInit or any later manager is made; a failing Init
    // instead returns 0 with no frame run.
    if (!CreateAppWindow())
    {
        return -1;
    }
    PreInit();
    // The managers made once the game has mounted its data folders, in their order.
    mInputManager = std::make_unique<InputManager>(mWindow);
    mSpriteManager = std::make_unique<SpriteManager>();
    mSoundManager = std::make_unique<SoundManager>(mWindow);
    mGuiManager = std::make_unique<GuiManager>();
    mFontManager = std::make_unique<FontManager>();
    mLocaleManager = std::make_unique<LocaleManager>();
    mParticleManager = std::make_unique<ParticleManager>();
    mCursorManager = std::make_unique<CursorManager>();
    CursorManager::MarkCreated();
    mSkeletonManager = std::make_unique<SkeletonManager>();
    if (!Init())
    {
        return 0;
    }
    // The timer is reset after Init's loading, just before the first frame.
    mTimerManager->Reset();
    return RunLoop();
}

int Application::RunLoop()
{
    Platform::Message message;
    // One message per turn, and a frame only when none is waiting, so a burst of messages is all
    // handled before the next frame.
    for (;;)
    {
        if (Windows().PeekMessage(message))
        {
            if (message.code == Platform::MessageCode::Quit)
            {
                // A Quit message is never dispatched. Clearing mFrameDrawn stops Paint from
                // rendering once the loop has ended.
                mFrameDrawn = false;
                return 0;
            }
            Windows().DispatchMessage(message);
        }
        else if (!Frame())
        {
            // A window destroyed during the frame gets its destroy message now, after the frame has
            // unwound, so the shutdown hook runs once and deletes nothing that was still in use.
            DispatchWaitingMessages();
            return 0;
        }
    }
}

void Application::DispatchWaitingMessages()
{
    Platform::Message message;
    // Stops at the first Quit or when the queue is empty.
    while (Windows().PeekMessage(message) && message.code != Platform::MessageCode::Quit)
    {
        Windows().DispatchMessage(message);
    }
}

bool Application::CreateAppWindow()
{
    const Platform::DisplayMetrics metrics = Windows().Metrics();
    const Platform::WindowRect client = Platform::WindowSystem::OuterRectForClient(
        metrics, static_cast<int>(mWidth), static_cast<int>(mHeight), mWindowStyle);
    // Centres the outer rectangle on the screen: on a 1920 x 1080 screen an outer size of 1040 x
    // 807 gives (440, 136), with the odd pixel dropped by integer division.
    const Platform::WindowRect outer{(metrics.screenWidth - client.width) / 2,
                                     (metrics.screenHeight - client.height) / 2, client.width, client.height};
    // The procedure is a captureless lambda, so it finds the object through GetCurrent and falls
    // back to the window system's default while no Application exists.
    mWindow =
        Windows().CreateAppWindow(mCaption, mWindowStyle, outer,
                                  [](Platform::WindowHandle window, std::uint32_t message,
                                     std::uintptr_t first, std::intptr_t second) -> std::intptr_t
                                  {
                                      Application* application = Application::GetCurrent();
                                      return application != nullptr
                                                 ? application->WndProc(window, message, first, second)
                                                 : Windows().DefaultProcedure(window, message, first, second);
                                  });
    // A handle of 0 means no window was made, and no render system is created.
    if (mWindow == 0)
    {
        return false;
    }
    ApplyDisplayMode();
    // The placement is applied before the render system is made, and the window is shown only once
    // both are done.
    mRenderSystem = std::make_unique<RenderSystem>(mWindow, mWidth, mHeight, mWindowed);
    Windows().ShowWindow(mWindow, Platform::ShowCommand::Normal);
    return true;
}

void Application::ApplyDisplayMode()
{
    const Platform::DisplayMetrics metrics = Windows().Metrics();
    // In a window the placement comes from the frame size and style; full screen takes the display
    // from the metrics.
    const WindowPlacement placement = mWindowed
                                          ? WindowPlacement::Windowed(mWidth, mHeight, mWindowStyle, metrics)
                                          : WindowPlacement::FullScreen(metrics);
    Windows().SetWindowStyle(mWindow, placement.style);
    Windows().PlaceWindow(mWindow, placement.outer, placement.topmost);
}

// Any missing manager is reported and makes Frame return false, which ends RunLoop.
bool Application::FrameManagersExist()
{
    if (!mInputManager)
    {
        ReportAndBreak("mInputManager==NULL", kEngineModule, kApplicationSource, 433);
        return false;
    }
    if (!mGuiManager)
    {
        ReportAndBreak("mGuiManager==NULL", kEngineModule, kApplicationSource, 434);
        return false;
    }
    if (!mTimerManager)
    {
        ReportAndBreak("mGuiManager==NULL", kEngineModule, kApplicationSource, 435);
        return false;
    }
    return true;
}

bool Application::Frame()
{
    if (!FrameManagersExist())
    {
        return false;
    }
    // The platform's frame: its clock and scripted input move on, and a closing asked for by a signal, a
    // lost display or a frame limit reaches the window as a close.
    Platform::Services::Current().FrameStarted();
    NoteALostDisplay();
    mTimerManager->Update();
    // UpdateFps treats the timer's value as a running total of seconds, since it subtracts the
    // time of the last rate update from it.
    UpdateFps(mTimerManager->GetElapsed());
    // While inactive, the input is cleared each frame rather than updated.
    if (mActive)
    {
        mInputManager->Update();
    }
    else
    {
        mInputManager->Clear();
    }

    // The widgets' input pass, the game, the widgets' update; the click message lives for this frame.
    mGuiManager->HandleInput();
    // A false Update ends the run before the GUI update, the render and the present of this frame.
    if (!Update())
    {
        return false;
    }
    mGuiManager->Update();
    mGuiManager->RemoveMessage();
    if (mRenderSystem)
    {
        mRenderSystem->BeginFrame();
    }
    Render();
    PresentBackBuffer();
    FrameShown();

    // From the first finished frame on, Paint messages may render again in a window.
    mFrameDrawn = true;
    Platform::Services::Current().FrameEnded();
    return true;
}

void Application::NoteALostDisplay()
{
    // Logged once per run, and only once there is a log manager.
    if (!mDisplayLossNoted && Platform::DisplayLoss::Lost() && mLogManager)
    {
        mDisplayLossNoted = true;
        mLogManager->Write("The display went away (%s): the game closes as on SIGTERM, saving first",
                           Platform::DisplayLoss::What().c_str());
    }
}

void Application::PresentBackBuffer()
{
    Platform::GraphicsDevice* device = mRenderSystem ? mRenderSystem->GetDevice() : nullptr;
    if (device == nullptr)
    {
        return;
    }
    // A lost device is flagged on the render system, and the frame is not reported to the services
    // as presented.
    if (device->Present() == Platform::DeviceResult::DeviceLost)
    {
        mRenderSystem->SetDeviceLost(true);
        return;
    }
    Platform::Services::Current().FramePresented(*device);
}

void Application::UpdateFps(float elapsed)
{
    ++mFramesCounted;
    // Example: 80 frames between elapsed times 1.2 and 2.5 seconds is an interval of 1.3, giving
    // 61 fps (61.5 truncated); the count and the start of the next interval then reset.
    const float interval = elapsed - mLastRateTime;
    if (interval > 1.0f)
    {
        mFramesPerSecond = static_cast<int>(static_cast<float>(mFramesCounted) / interval);
        mRateText = "Fps: " + std::to_string(mFramesPerSecond);
        mLastRateTime = elapsed;
        mFramesCounted = 0;
    }
}

std::intptr_t Application::WndProc(Platform::WindowHandle window, std::uint32_t message, std::uintptr_t first,
                                   std::intptr_t second)
{
    switch (message)
    {
    // Destroy runs the Shutdown hook and posts the quit that RunLoop ends on; the default
    // procedure still runs afterwards.
    case Platform::MessageCode::Destroy:
        Shutdown();
        Windows().PostQuitMessage(0);
        break;
    // Activation reapplies the window placement only while the application counts as active.
    case Platform::MessageCode::Activate:
        if (mActive)
        {
            ApplyDisplayMode();
        }
        break;
    case Platform::MessageCode::Size:
        // The frame follows the size the window has, whether or not it is the one asked for.
        if (mRenderSystem)
        {
            mRenderSystem->FollowWindowSize();
        }
        break;
    // Losing focus only marks the application inactive; sound is muted only by ActivateApp.
    case Platform::MessageCode::KillFocus:
        mActive = false;
        break;
    case Platform::MessageCode::Paint:
        // Repaints call Render alone, and only after a frame has been drawn, while active and in a
        // window.
        if (mFrameDrawn && mActive && mWindowed)
        {
            Render();
        }
        break;
    case Platform::MessageCode::ActivateApp:
        OnApplicationActivation(first);
        break;
    case Platform::MessageCode::SetCursor:
        // The one message kept from the default procedure: the cursor is decided here.
        OnSetCursor(second);
        return 0;
    default:
        break;
    }
    return Windows().DefaultProcedure(window, message, first, second);
}

void Application::OnApplicationActivation(std::uintptr_t activated)
{
    // Only 0 and 1 act, and only on a change of state, so a repeated deactivation does not mute
    // twice and any other value does nothing. Full screen minimises itself on losing activation.
    if (activated == 0 && mActive)
    {
        mActive = false;
        if (mSoundManager)
        {
            mSoundManager->MuteAll();
        }
        if (!mWindowed)
        {
            Windows().SendMessage(mWindow, Platform::MessageCode::SysCommand,
                                  Platform::SysCommandCode::Minimize, 0);
        }
    }
    else if (activated == 1 && !mActive)
    {
        mActive = true;
        if (mSoundManager)
        {
            mSoundManager->RestoreAll();
        }
    }
}

void Application::OnSetCursor(std::intptr_t hitArea)
{
    // The low 16 bits of the hit area say where the pointer is. The system arrow is hidden only
    // while the application is active, the pointer is over the client area and the cursor manager
    // does not ask for the arrow.
    const bool overClient = (hitArea & 0xFFFF) == Platform::HitClient;
    const bool hideArrow = mActive && overClient && mCursorManager && !mCursorManager->WantsSystemArrow();
    if (mCursorManager)
    {
        mCursorManager->SetSystemCursorHidden(hideArrow);
    }
    Windows().SetArrowCursorVisible(!hideArrow);
}

void Application::ResetDevice(bool windowed)
{
    if (!mRenderSystem)
    {
        ReportAndBreak("mRenderSystem==NULL (Application::ResetDevice)", kEngineModule, kApplicationSource,
                       227);
        return;
    }
    // Asking for the mode already in use does nothing, not even the pause.
    if (windowed == mWindowed)
    {
        return;
    }
    mWindowed = windowed;
    // The placement comes first, then the render system's reset for the new mode, then the pause.
    ApplyDisplayMode();
    mRenderSystem->Reset(mWindowed);
    Platform::ThreadControl::SleepMilliseconds(kDisplaySwitchPauseMs);
}

} // namespace Korrin
