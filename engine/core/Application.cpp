/*
 * Holds the process-wide settings in one static State that the getters and setters share. The two
 * folder getters fill in a default while their path is empty, so a setter called first keeps the
 * default from being used. Only the data folder is created on disk; the content path is returned
 * unchecked. quit() merely raises a flag, which the running loop has to poll through
 * quitRequested().
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

#ifndef MARROWMERE_VERSION
#define MARROWMERE_VERSION "0.0.0"
#endif

namespace engine {
namespace {

struct State {
    std::filesystem::path dataPath;
    std::filesystem::path contentPath;
    // True once creation of dataPath has been tried, whether or not it succeeded; setting a new
    // path clears it.
    bool dataPathReady = false;
    bool quit = false;
    bool headless = false;
    int targetFrameRate = -1;
};

State& state() {
    static State s;
    return s;
}

} // namespace

std::filesystem::path Application::defaultPersistentDataPath() {
    // A variable that is set but empty counts as unset, so XDG_DATA_HOME="" falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "marrowmere";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "marrowmere";
    return std::filesystem::current_path() / "marrowmere-data";
}

const std::filesystem::path& Application::persistentDataPath() {
    State& s = state();
    if (s.dataPath.empty()) s.dataPath = defaultPersistentDataPath();
    if (!s.dataPathReady) {
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        if (ec) Log::error("Cannot create the data folder " + s.dataPath.string() + ": " + ec.message());
        // Set after a failure too, so a folder that cannot be created is logged once per path and
        // not on each call.
        s.dataPathReady = true;
    }
    return s.dataPath;
}

void Application::setPersistentDataPath(std::filesystem::path path) {
    state().dataPath = std::move(path);
    state().dataPathReady = false;
}

const std::filesystem::path& Application::contentPath() {
    State& s = state();
    if (s.contentPath.empty()) {
#ifdef MARROWMERE_DEFAULT_CONTENT_DIR
        s.contentPath = MARROWMERE_DEFAULT_CONTENT_DIR;
#else
        s.contentPath = "content";
#endif
    }
    return s.contentPath;
}

void Application::setContentPath(std::filesystem::path path) { state().contentPath = std::move(path); }

const std::string& Application::version() {
    static const std::string v = MARROWMERE_VERSION;
    return v;
}

void Application::quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::clearQuitRequest() { state().quit = false; }

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::setTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates fold into the single value -1: 0 and -30 both store -1, while 50
    // stays 50.
    state().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}

bool Application::isHeadless() { return state().headless; }
void Application::setHeadless(bool headless) { state().headless = headless; }

} // namespace engine
