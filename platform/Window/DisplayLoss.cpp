#include "platform/Window/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <atomic>
#include <dlfcn.h>

namespace Platform
{

namespace
{

// Set once, from inside the X library's calls on the main thread; read by the frame loop.
std::atomic<bool> gLost{false};
std::atomic<bool> gRefused{false}; // a request on the window was refused, the connection itself stands

#if defined(SDL_VIDEO_DRIVER_X11)

using IoErrorHandler = int (*)(Display*);
using IoErrorExitHandler = void (*)(Display*, void*);
using ProtocolErrorHandler = int (*)(Display*, XErrorEvent*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using SetIoErrorExitHandler = void (*)(Display*, IoErrorExitHandler, void*);
using SetProtocolErrorHandler = ProtocolErrorHandler (*)(ProtocolErrorHandler);

int OnBrokenConnection(Display* /*display*/)
{
    gLost.store(true);
    return 0;
}

// Returning lets the X library carry on with the connection marked broken instead of ending the process.
void OnBrokenConnectionExit(Display* /*display*/, void* /*data*/)
{
    gLost.store(true);
}

// Requests on a window another client destroyed are refused one after another: the first ends the game as a
// lost connection does (the library's own handler would have ended the process).
int OnRefusedRequest(Display* /*display*/, XErrorEvent* /*error*/)
{
    gRefused.store(true);
    gLost.store(true);
    return 0;
}

#endif

} // namespace

void DisplayLoss::Watch(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
    {
        return;
    }
    // The library SDL loaded: the handlers are set where SDL's calls go.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
    {
        return;
    }
    const auto setExit = reinterpret_cast<SetIoErrorExitHandler>(dlsym(library, "XSetIOErrorExitHandler"));
    const auto setIo = reinterpret_cast<SetIoErrorHandler>(dlsym(library, "XSetIOErrorHandler"));
    const auto setProtocol = reinterpret_cast<SetProtocolErrorHandler>(dlsym(library, "XSetErrorHandler"));
    // Without the exit handler (libX11 before 1.7) a broken connection cannot be outlived: the library's
    // own handling stays.
    if (setExit != nullptr && setIo != nullptr && setProtocol != nullptr)
    {
        setExit(info.info.x11.display, OnBrokenConnectionExit, nullptr);
        setIo(OnBrokenConnection);
        setProtocol(OnRefusedRequest);
    }
    dlclose(library);
#else
    static_cast<void>(window);
#endif
}

bool DisplayLoss::Lost()
{
    return gLost.load();
}

std::string DisplayLoss::What()
{
    return gRefused.load() ? "the X server refused a request on the game's window, which another program may "
                             "have destroyed"
                           : "the connection to the X server broke";
}

} // namespace Platform
