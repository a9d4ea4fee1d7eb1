/*
 * Holds the process-wide platform services and drives their per-frame duties. The constructor
 * installs the instance that Current hands out, and Current aborts if none is installed.
 * FrameStarted turns pending termination signals, a lost display and raise requests into window
 * requests, and FrameEnded closes the window at a frame limit. FramePresented writes the
 * screenshots due for the frame being shown, and CheckScreenshotsWritten reports those whose frame
 * never came. CreateGraphicsDevice picks OpenGL or the software device and records the reason in
 * mGraphicsDeviceChoice.
 */
#include "platform/Services/Services.h"

#include "platform/Gl/GlDevice.h"
#include "platform/GlApi/GlContext.h"
#include "platform/Image/PngCodec.h"
#include "platform/Raster/SoftwareDevice.h"
#include "platform/System/SingleInstance.h"
#include "platform/Window/DisplayLoss.h"
#include "platform/Window/ScriptedInput.h"
#include "platform/Window/SdlWindowSystem.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <thread>

namespace Platform
{

namespace
{

Services* gCurrent = nullptr;
std::atomic<bool> gTerminationRequested{false};

// The handler only stores the flag; FrameStarted reads it later, outside the handler.
void OnTerminationSignal(int /*signal*/)
{
    gTerminationRequested.store(true);
}

} // namespace

Services::Services(std::unique_ptr<WindowSystem> window, std::unique_ptr<Clock> clock)
    : mWindow(std::move(window)), mClock(std::move(clock))
{
    // A later Services replaces an earlier one as current.
    gCurrent = this;
}

Services::~Services()
{
    // Cleared only if still current, so an older instance going away does not uninstall a newer
    // one.
    if (gCurrent == this)
    {
        gCurrent = nullptr;
    }
}

Services& Services::Current()
{
    if (gCurrent == nullptr)
    {
        std::fputs("Platform services used before they were installed\n", stderr);
        std::abort();
    }
    return *gCurrent;
}

bool Services::Exists()
{
    return gCurrent != nullptr;
}

void Services::SetScriptedInput(std::unique_ptr<ScriptedInput> script)
{
    mScriptedInput = std::move(script);
}

void Services::FrameStarted()
{
    mClock->AdvanceFrame();
    // Incremented before Play, so the script sees this frame's number.
    ++mFramesStarted;
    if (mScriptedInput)
    {
        mScriptedInput->Play(mFramesStarted, *mWindow);
    }
    // exchange clears the flag as it reads it, so one signal gives one close request; a signal
    // arriving afterwards is seen on the next frame.
    if (gTerminationRequested.exchange(false))
    {
        mWindow->RequestClose();
    }
    // A display that went away closes the game as SIGTERM does: it saves, then ends.
    if (DisplayLoss::Lost() && !mClosingForLostDisplay)
    {
        // Asked once, however many frames Lost keeps reporting true.
        mClosingForLostDisplay = true;
        mWindow->RequestClose();
    }
    if (SingleInstance::TakeRaiseRequest())
    {
        mWindow->RequestRaise();
    }
}

void Services::FrameEnded()
{
    ++mFramesCompleted;
    // A limit of 0 means none. With a limit of 3 the close is asked as the third frame ends, and
    // the equality keeps it from repeating later.
    if (mFrameLimit != 0 && mFramesCompleted == mFrameLimit)
    {
        mWindow->RequestClose();
    }
}

namespace
{

// The processors this process may run on: a container or a `taskset` gives fewer than the machine has.
unsigned UsableProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // On failure or an empty mask, hardware_concurrency is used, which may itself be 0.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
    {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
        {
            return static_cast<unsigned>(count);
        }
    }
    return std::thread::hardware_concurrency();
}

// WF_RENDER_THREADS=N (1 to 8) caps the drawing threads, so that a test runner starting many games at
// once does not give each one every processor. Anything else there is ignored.
unsigned RenderThreadsAskedByEnvironment()
{
    const char* text = std::getenv("WF_RENDER_THREADS");
    // Only a single digit 1 to 8 counts; "12", "0", "9" or "" give 0, meaning nothing was asked.
    if (text == nullptr || text[0] < '1' || text[0] > '8' || text[1] != '\0')
    {
        return 0;
    }
    return static_cast<unsigned>(text[0] - '0');
}

} // namespace

int Services::DefaultRenderThreads()
{
    constexpr unsigned kMostThreads = 8;
    const unsigned processors = UsableProcessors();
    // 16 processors give 8 and 0 (unknown) gives 1. WF_RENDER_THREADS=2 then lowers 8 to 2, but a
    // request above the count never raises it.
    unsigned threads = processors == 0 ? 1 : (processors > kMostThreads ? kMostThreads : processors);
    const unsigned asked = RenderThreadsAskedByEnvironment();
    if (asked != 0 && asked < threads)
    {
        threads = asked;
    }
    return static_cast<int>(threads);
}

std::unique_ptr<GraphicsDevice> Services::CreateGraphicsDevice(const PresentParameters& parameters)
{
    auto* window = dynamic_cast<SdlWindowSystem*>(mWindow.get());
    // An explicit mRenderThreads above 0 wins over the default.
    const int threads = mRenderThreads > 0 ? mRenderThreads : DefaultRenderThreads();
    const std::string software = "the software device (" + std::to_string(threads) + " threads)";
    if (window == nullptr)
    {
        mGraphicsDeviceChoice = software + ": no window";
        auto device = std::make_unique<SoftwareDevice>(mWindow.get(), threads, parameters);
        // Only this windowless path hands mFillsPixels and mPicturesBySize to the device.
        device->SetFillsPixels(mFillsPixels);
        device->SetPicturesBySize(mPicturesBySize);
        return device;
    }
    if (mRenderer == RendererChoice::Software)
    {
        mGraphicsDeviceChoice = software + ": asked for";
        return std::make_unique<SoftwareDevice>(mWindow.get(), threads, parameters);
    }
    std::string error;
    if (std::shared_ptr<GlContext> context = window->OpenGlContext(error))
    {
        const std::string renderer = context->Renderer();
        // OpenGL drawn on the processor costs several times what our own rasterizer does.
        if (mRenderer == RendererChoice::Automatic && GlContext::NamesProcessorRasterizer(renderer))
        {
            // The context is closed before falling back, so the window does not keep it open for a
            // device that never uses it.
            window->CloseOpenGlContext();
            mGraphicsDeviceChoice =
                software + ": OpenGL would draw on the processor (" + renderer + "); --renderer gl forces it";
            return std::make_unique<SoftwareDevice>(mWindow.get(), threads, parameters);
        }
        if (std::unique_ptr<GraphicsDevice> device = GlDevice::Create(context, window, parameters, error))
        {
            mGraphicsDeviceChoice =
                "OpenGL (" + renderer +
                "): " + (mRenderer == RendererChoice::OpenGl ? "asked for" : "a graphics card draws");
            return device;
        }
        // GlDevice::Create failed, so the context is given back and the software path below runs
        // with Create's error.
        window->CloseOpenGlContext();
    }
    // Only an explicit OpenGL request is reported on stderr; Automatic records its fallback in
    // mGraphicsDeviceChoice alone.
    if (mRenderer == RendererChoice::OpenGl)
    {
        std::fprintf(stderr, "wrenfold: OpenGL 2.1 cannot be had (%s); drawing with the software device\n",
                     error.c_str());
    }
    mGraphicsDeviceChoice = software + ": OpenGL 2.1 cannot be had (" + error + ")";
    return std::make_unique<SoftwareDevice>(mWindow.get(), threads, parameters);
}

void Services::AddScreenshot(std::uint64_t frame, const std::string& path)
{
    mScreenshots.push_back({frame, path, Screenshot::State::Waiting});
}

void Services::FramePresented(GraphicsDevice& device)
{
    // Shots are matched against the frame FrameEnded has not yet counted: with 4 completed, the
    // shots for frame 5 are written.
    const std::uint64_t frame = mFramesCompleted + 1;
    Image image;
    bool read = false;
    for (Screenshot& shot : mScreenshots)
    {
        if (shot.frame != frame)
        {
            continue;
        }
        // The back buffer is read once however many shots share the frame, and not at all when
        // none do.
        if (!read)
        {
            device.ReadBackBuffer(image);
            read = true;
        }
        if (PngCodec::Write(image, shot.path))
        {
            shot.state = Screenshot::State::Written;
            continue;
        }
        // A failed shot is not tried again, since its frame does not come back.
        shot.state = Screenshot::State::Failed;
        std::fprintf(stderr, "wrenfold: cannot write the screenshot '%s'\n", shot.path.c_str());
    }
}

bool Services::CheckScreenshotsWritten() const
{
    bool allWritten = true;
    for (const Screenshot& shot : mScreenshots)
    {
        if (shot.state == Screenshot::State::Waiting)
        {
            std::fprintf(stderr,
                         "wrenfold: the screenshot '%s' was not written: the run ended after frame %llu, "
                         "before frame %llu\n",
                         shot.path.c_str(), static_cast<unsigned long long>(mFramesCompleted),
                         static_cast<unsigned long long>(shot.frame));
        }
        // Any shot not Written makes the result false, while an empty list gives true.
        allWritten = allWritten && shot.state == Screenshot::State::Written;
    }
    return allWritten;
}

void Services::CatchTerminationSignals()
{
    std::signal(SIGINT, OnTerminationSignal);
    std::signal(SIGTERM, OnTerminationSignal);
    // The terminal the game was started from closing: the player's progress is saved as for SIGTERM.
    std::signal(SIGHUP, OnTerminationSignal);
}

} // namespace Platform
