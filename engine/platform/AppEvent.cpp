/*
 * Turns an application event type into a fixed lower-case, hyphenated name.
 */
#include "engine/platform/AppEvent.h"

namespace engine {

// The views point at string literals, so they stay valid for the whole run. The switch has no
// default, so compilers can warn about an enumerator without a case.
std::string_view appEventName(AppEventType type) {
    switch (type) {
    case AppEventType::QuitRequested:
        return "quit-requested";
    case AppEventType::FocusGained:
        return "focus-gained";
    case AppEventType::FocusLost:
        return "focus-lost";
    case AppEventType::Paused:
        return "paused";
    case AppEventType::Resumed:
        return "resumed";
    case AppEventType::WindowResized:
        return "window-resized";
    case AppEventType::LowMemory:
        return "low-memory";
    case AppEventType::DeviceReset:
        return "device-reset";
    case AppEventType::RenderTargetsReset:
        return "render-targets-reset";
    case AppEventType::GamepadAdded:
        return "gamepad-added";
    case AppEventType::GamepadRemoved:
        return "gamepad-removed";
    }
    // Reached only by a value that matches no case.
    return "unknown";
}

} // namespace engine
