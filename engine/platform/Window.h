#pragma once

#include "engine/platform/GraphicsApi.h"
#include "engine/platform/WindowSettings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Marrowmere";
    // Used when there are no saved settings (or persistSettings is off).
    int width = WindowSettings::kDefaultWidth;
    int height = WindowSettings::kDefaultHeight;
    bool vsync = true;
    // Read the remembered size/fullscreen at open and write them back at close.
    bool persistSettings = true;
    // Empty: WindowSettings::defaultPath().
    std::filesystem::path settingsPath;
    // Start hidden (tests render off screen and never need it shown).
    bool hidden = false;
    // Skip the GLES 3 attempt (checks the desktop fallback, or drivers whose ES is broken).
    bool desktopGlOnly = false;
};

// The game's SDL window with its GL context. Initialises SDL's video subsystem when opened
// and shuts it down when the last Window closes — nothing happens at static-init time, so a
// headless run that never opens one never touches video.
//
// OpenGL ES 3.0 is requested first; desktop GL 3.3 core is the fallback (logged).
class Window {
public:
    // nullptr and a reason (logged too) when no window or context can be made.
    static std::unique_ptr<Window> open(const WindowOptions& options = {}, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    GraphicsApi graphicsApi() const { return api_; }
    // GL_VERSION and GL_RENDERER of the context, e.g. "OpenGL ES 3.2 Mesa 22.3.6".
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }

    // Window coordinates (what input positions use).
    int width() const;
    int height() const;
    // GL drawable size in pixels; larger than the window on HiDPI screens.
    int drawableWidth() const;
    int drawableHeight() const;
    // Drawable pixels per window coordinate (1 on ordinary screens).
    float pixelScale() const;

    // The display's refresh rate in Hz, 0 when the system does not say.
    int refreshRate() const;
    // Returns whether the driver accepted the swap interval.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }

    // Desktop fullscreen (a borderless window over the whole screen, no mode switch).
    void setFullscreen(bool on);
    bool isFullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }

    // The display went away under the window (the X server ended): nothing can be shown any
    // more, and the owner should quit.
    bool displayLost() const;

    void setTitle(const std::string& title);
    void show();
    void swapBuffers();

    // The current settings: fullscreen state and the last windowed size.
    WindowSettings settings() const;
    // Writes settings() to the settings file now (also done on close).
    bool saveSettings() const;

    // Drops the GL context and makes a new one (what Android does behind our back when the app
    // returns from the background). Every GPU resource is gone afterwards: the renderer's
    // recreateResources() must run. Returns false (logged) if no new context could be made.
    bool recreateContext();

    // Makes the context current on the calling thread again.
    void makeCurrent();

    // Opaque SDL handles for the renderer's glue (SDL_Window* and SDL_GLContext).
    void* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

private:
    Window() = default;

    void* window_ = nullptr;  // SDL_Window*
    void* context_ = nullptr; // SDL_GLContext
    GraphicsApi api_ = GraphicsApi::GLES3;
    std::string glVersion_;
    std::string glRenderer_;
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool persist_ = true;
    int windowedWidth_ = WindowSettings::kDefaultWidth;
    int windowedHeight_ = WindowSettings::kDefaultHeight;
    std::filesystem::path settingsPath_;
};

} // namespace engine
