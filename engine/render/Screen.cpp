/*
 * Keeps one screen record for the whole program and answers the resolution queries from it. Width
 * and height fall back to the native size while no resolution is set, and the render scale is
 * worked out anew on each call, so a changed native size takes effect at once.
 */
#include "engine/render/Screen.h"

#include "engine/core/ClassState.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int nativeWidth = Screen::kDefaultWidth;
    int nativeHeight = Screen::kDefaultHeight;
    int width = 0; // 0: native
    int height = 0;
    bool fullScreen = true;
    int refreshRate = 0;
};

ScreenState& state() {
    static ScreenState s;
    // Runs once, on the first call of state(), and registers a callback that puts every field back
    // to its default, the native size included.
    static const bool registered = [] {
        ClassState::add("Screen", [] { s = ScreenState{}; });
        return true;
    }();
    (void)registered;
    return s;
}

} // namespace

int Screen::width() { return state().width > 0 ? state().width : state().nativeWidth; }
int Screen::height() { return state().height > 0 ? state().height : state().nativeHeight; }
int Screen::nativeWidth() { return state().nativeWidth; }
int Screen::nativeHeight() { return state().nativeHeight; }

void Screen::setResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    ScreenState& s = state();
    // At least 1, because a stored 0 means native.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.fullScreen = fullScreen;
    s.refreshRate = std::max(0, preferredRefreshRate);
}

void Screen::resetResolution() {
    state().width = 0;
    state().height = 0;
}

bool Screen::fullScreen() { return state().fullScreen; }
int Screen::preferredRefreshRate() { return state().refreshRate; }

float Screen::resolutionScale() {
    const ScreenState& s = state();
    if (s.height <= 0 || s.nativeHeight <= 0) return 1.0f;
    // Only heights count: 540 on a native 1080 gives 0.5, 50 is raised to 0.1 and 1440 is held at
    // 1.
    return std::clamp(static_cast<float>(s.height) / static_cast<float>(s.nativeHeight), 0.1f, 1.0f);
}

void Screen::setNativeSize(int width, int height) {
    // Keeps the last usable size, so the scale's divisor stays positive.
    if (width <= 0 || height <= 0) return;
    state().nativeWidth = width;
    state().nativeHeight = height;
}

} // namespace engine
