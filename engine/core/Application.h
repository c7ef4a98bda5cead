#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Process-wide application services that do not need a window: where the player's data
// lives, where content is read from, the version text and the quit request.
class Application {
public:
    // The persistent data folder (game data key files, save files). Created on first use.
    static const std::filesystem::path& persistentDataPath();
    static void setPersistentDataPath(std::filesystem::path path);

    // The read-only content folder (scenes, prefabs, tables, sounds, fonts).
    static const std::filesystem::path& contentPath();
    static void setContentPath(std::filesystem::path path);

    // The platform's default per-user data folder ($XDG_DATA_HOME/marrowmere or ~/.local/share/marrowmere).
    static std::filesystem::path defaultPersistentDataPath();

    static const std::string& version();

    static void quit();
    static bool quitRequested();
    static void clearQuitRequest();

    // The frame rate the window runs at (the platform's frame limiter reads it); -1: as fast as
    // vsync allows. Loading holds 30, play targets 50.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    static bool isHeadless();
    static void setHeadless(bool headless);
};

} // namespace engine
