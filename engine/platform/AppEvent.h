#pragma once

#include <string_view>

namespace engine {

enum class AppEventType {
    QuitRequested, // window closed, Ctrl+Q/Cmd+Q, or the system is terminating the app
    FocusGained,
    FocusLost,
    Paused,             // minimised, or (Android) about to go to the background
    Resumed,            // restored / back in the foreground
    WindowResized,      // width/height: the new window size (window coordinates)
    LowMemory,          // the system asks to free caches
    DeviceReset,        // the GL context was re-created: every GPU resource is gone, call recreateResources()
    RenderTargetsReset, // render target contents were lost: redraw what lives in them
    GamepadAdded,       // gamepadId: the new pad's instance id
    GamepadRemoved,
};

struct AppEvent {
    AppEventType type = AppEventType::QuitRequested;
    int width = 0;
    int height = 0;
    int gamepadId = -1;
};

std::string_view appEventName(AppEventType type);

} // namespace engine
