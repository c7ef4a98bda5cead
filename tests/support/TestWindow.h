#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"

// A hidden window of a fixed size that leaves no settings file behind, for tests that need a real
// GL context. Null (with `error` set) where no context can be made; the caller skips then.
inline std::unique_ptr<engine::Window> openTestWindow(int width, int height, std::string& error,
                                                      engine::WindowOptions options = {}) {
    options.hidden = true;
    options.persistSettings = false;
    options.width = width;
    options.height = height;
    return engine::Window::open(options, &error);
}
