#include "engine/platform/DisplayWatch.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<bool> displayLost{false};
std::atomic<int> polling{0};

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib calls this once it finds the connection broken, then (if it returns) the exit handler
// below, then returns from the failing call, marking the connection unusable.
int onInputOutputError(Display*) {
    displayLost = true;
    if (polling == 0) {
        Log::error("Window: the connection to the display was lost; quitting at once");
        std::fflush(stdout);
        std::_Exit(1);
    }
    return 0;
}
// Xlib's default here is exit().
void onConnectionLost(Display*, void*) { displayLost = true; }
#endif

} // namespace

void DisplayWatch::watch(void* sdlWindow) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL loads Xlib itself; take its functions from the copy already in the process rather
    // than linking another. XSetIOErrorExitHandler exists from libX11 1.7 on.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    using SetHandler = int (*(*)(int (*)(Display*)))(Display*);
    using SetExitHandler = void (*)(Display*, void (*)(Display*, void*), void*);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    auto setExitHandler = reinterpret_cast<SetExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
    if (setHandler && setExitHandler) {
        setHandler(onInputOutputError);
        setExitHandler(info.info.x11.display, onConnectionLost, nullptr);
    } else {
        Log::warning("Window: this Xlib cannot report a lost display; losing it ends the game abruptly");
    }
    dlclose(xlib);
#else
    (void)sdlWindow;
#endif
}

bool DisplayWatch::lost() { return displayLost; }

DisplayWatch::EventPoll::EventPoll() { ++polling; }
DisplayWatch::EventPoll::~EventPoll() { --polling; }

} // namespace engine
