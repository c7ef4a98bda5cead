/*
 * Opens an SDL window with an OpenGL context and carries its size, fullscreen and vsync state
 * until it closes. Opening tries each allowed graphics API in turn and keeps the first whose
 * context reports a suitable version, then applies vsync and fullscreen. The remembered settings
 * supply the starting size, and the destructor writes them back when persistence is on. Sizes come
 * from SDL on each call, while the windowed size is stored so that leaving fullscreen can restore
 * it. The API chosen at opening is used again when the context has to be rebuilt.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/DisplayWatch.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr unsigned kGlVersion = 0x1F02;  // GL_VERSION
constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER
using GetStringFn = const unsigned char* (*)(unsigned);

// The header stores its handles as void*, so including it does not pull in SDL; the cast back
// happens here.
SDL_Window* sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// SDL keeps these attributes globally and reads them when a window or context is created, so this
// must run before either call. The sizes are minimums, and the driver may give more.
void setContextAttributes(GraphicsApi api) {
    // Clears what an earlier attempt left behind; otherwise a second attempt would start from the
    // first one's requests.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (api == GraphicsApi::GLES3) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
}

// Needs a current context. The entry point is looked up through SDL at run time, and a missing
// function or a null answer becomes an empty string, which versionMatches() then rejects.
std::string glString(unsigned name) {
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* s = getString(name);
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

// The context must really be what was asked for: an ES request must give ES 3.x, a desktop
// request GL 3.3 or later.
bool versionMatches(GraphicsApi api, const std::string& version) {
    if (api == GraphicsApi::GLES3) {
        const char* prefix = "OpenGL ES ";
        // The prefix must stand at the very start. For "OpenGL ES 3.2 Mesa", atoi reads from "3.2
        // Mesa" and stops at the dot, giving 3, which passes.
        if (version.rfind(prefix, 0) != 0) return false;
        return std::atoi(version.c_str() + std::strlen(prefix)) >= 3;
    }
    // Desktop version strings start with the number: "4.6.0" passes on its major, "3.3" on both
    // parts, and "3.2" fails. An ES string starts with a letter, so no number is read and it fails
    // too.
    int major = 0, minor = 0;
    if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) != 2) return false;
    return major > 3 || (major == 3 && minor >= 3);
}

const char* apiName(GraphicsApi api) {
    return api == GraphicsApi::GLES3 ? "OpenGL ES 3" : "desktop OpenGL 3.3 core";
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    // Logs before handing the text over, because the move leaves the string unspecified.
    auto fail = [error](std::string text) -> std::unique_ptr<Window> {
        Log::error("Window: " + text);
        if (error) *error = std::move(text);
        return nullptr;
    };

    // Phones hold the game sideways; a desktop alt-tab must not minimise the fullscreen window.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Hints are set before the video subsystem starts, so that they are in place when it and the
    // window read them.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("SDL video could not start: ") + SDL_GetError());

    std::unique_ptr<Window> w(new Window());
    w->persist_ = options.persistSettings;
    // The default path is filled in only when settings persist. With persistence off and no path
    // given it stays empty, and saveSettings() then refuses to write. A path given explicitly is
    // kept either way, so a direct saveSettings() call still works.
    w->settingsPath_ = options.settingsPath.empty() && options.persistSettings ? WindowSettings::defaultPath()
                                                                               : options.settingsPath;
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    // The caller's size serves as the default here, so it survives a missing file or a stored size
    // that is rejected.
    if (w->persist_) settings = WindowSettings::load(w->settingsPath_, settings);
    w->windowedWidth_ = settings.width;
    w->windowedHeight_ = settings.height;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    // Gathers one entry per failed attempt, for the final error or for the fallback warning.
    std::string reasons;
    const GraphicsApi attempts[] = {GraphicsApi::GLES3, GraphicsApi::DesktopGL33};
    for (GraphicsApi api : attempts) {
        if (api == GraphicsApi::GLES3 && options.desktopGlOnly) continue;
        setContextAttributes(api);
        // A fresh window is made per attempt, since its pixel format is chosen from the attributes
        // in force at creation.
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
        if (!window) {
            reasons += std::string(apiName(api)) + ": window: " + SDL_GetError() + "; ";
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            reasons += std::string(apiName(api)) + ": context: " + SDL_GetError() + "; ";
            SDL_DestroyWindow(window);
            continue;
        }
        // SDL makes a newly created context current, which is what allows the version to be
        // queried here.
        const std::string version = glString(kGlVersion);
        if (!versionMatches(api, version)) {
            reasons += std::string(apiName(api)) + ": got \"" + version + "\"; ";
            // Drivers may return a context other than the one requested, so a mismatch is torn
            // down like a failure, context before window.
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
            continue;
        }
        // The members are filled only after every check has passed, so a non-null window_ after
        // the loop means success.
        w->window_ = window;
        w->context_ = context;
        w->api_ = api;
        w->glVersion_ = version;
        w->glRenderer_ = glString(kGlRenderer);
        break;
    }
    if (!w->window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no OpenGL ES 3 or OpenGL 3.3 context could be created (" + reasons + ")");
    }
    // Desktop GL is worth a warning only as a fallback, not when the caller asked for it.
    if (w->api_ == GraphicsApi::DesktopGL33 && !options.desktopGlOnly)
        Log::warning("Window: OpenGL ES 3 is unavailable (" + reasons + "), using desktop OpenGL 3.3 core");

    DisplayWatch::watch(w->window_);
    w->setVsync(options.vsync);
    // The window is created windowed and switched afterwards, so setFullscreen() can record the
    // size to return to.
    if (settings.fullscreen) w->setFullscreen(true);
    Log::info("Window: " + std::to_string(w->width()) + "x" + std::to_string(w->height()) + " (drawable " +
              std::to_string(w->drawableWidth()) + "x" + std::to_string(w->drawableHeight()) + "), " +
              apiName(w->api_) + ": " + w->glVersion_ + " on " + w->glRenderer_);
    return w;
}

Window::~Window() {
    // Saving comes first because settings() may still ask the window for its size.
    if (persist_) saveSettings();
    // With the display gone, SDL would wait for the server to confirm the window's end, forever;
    // the process is about to end and takes the window with it.
    if (displayLost()) return;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(window_), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl(window_), &w, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
    return h;
}

// A 1280-wide window with a 2560-pixel drawable gives 2. A zero width gives 1 instead of a
// division by zero.
float Window::pixelScale() const {
    const int w = width();
    return w > 0 ? float(drawableWidth()) / float(w) : 1.0f;
}

// A failed query and a rate SDL reports as unspecified both come out as 0.
int Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(sdl(window_), &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

// vsync_ changes only when the driver accepts, so it holds the last setting that took effect, and
// recreateContext() can reapply it.
bool Window::setVsync(bool on) {
    const bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    if (ok)
        vsync_ = on;
    else
        Log::info(std::string("Window: the driver refused to ") + (on ? "enable" : "disable") + " vsync (" +
                  SDL_GetError() + ")");
    return ok;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (on) { // the windowed size to return to (and to remember)
        SDL_GetWindowSize(sdl(window_), &windowedWidth_, &windowedHeight_);
    }
    if (SDL_SetWindowFullscreen(sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Window: cannot ") + (on ? "enter" : "leave") +
                     " fullscreen: " + SDL_GetError());
        return;
    }
    // Reached only after SDL has agreed, so a refused switch leaves the flag matching the real
    // state.
    fullscreen_ = on;
    if (!on) SDL_SetWindowSize(sdl(window_), windowedWidth_, windowedHeight_);
}

bool Window::displayLost() const { return DisplayWatch::lost(); }

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(sdl(window_), title.c_str());
}

void Window::show() {
    SDL_ShowWindow(sdl(window_));
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(sdl(window_));
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(sdl(window_), static_cast<SDL_GLContext>(context_));
}

WindowSettings Window::settings() const {
    WindowSettings s;
    s.fullscreen = fullscreen_;
    s.width = windowedWidth_;
    s.height = windowedHeight_;
    // In fullscreen the live size is the screen's, so the stored windowed size is reported
    // instead. When windowed, the live size counts only if both sides reach the minimum: a window
    // at 300x700 still reports the stored pair, never a mix of the two.
    if (!fullscreen_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl(window_), &w, &h);
        if (w >= WindowSettings::kMinSize && h >= WindowSettings::kMinSize) {
            s.width = w;
            s.height = h;
        }
    }
    return s;
}

bool Window::saveSettings() const {
    if (settingsPath_.empty()) return false;
    return settings().save(settingsPath_);
}

bool Window::recreateContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    // Cleared at once so that, if creation fails below, the destructor does not delete the old
    // context a second time.
    context_ = nullptr;
    // The attributes are global and may have changed since opening. The existing window is reused,
    // so the request must be for the same API.
    setContextAttributes(api_);
    SDL_GLContext context = SDL_GL_CreateContext(sdl(window_));
    if (!context) {
        Log::error(std::string("Window: the GL context could not be re-created: ") + SDL_GetError());
        return false;
    }
    context_ = context;
    makeCurrent();
    // The swap interval belongs to the context, so the new one has to be told again.
    setVsync(vsync_);
    return true;
}

} // namespace engine
