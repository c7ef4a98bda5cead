#pragma once

#include <filesystem>

namespace engine {

// What the window remembers between runs: fullscreen or not, and the windowed size.
// Kept in "engine/window.json" under the persistent data folder — a subfolder, because the
// game's own store clears the top-level files when the player resets their data.
struct WindowSettings {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kMinSize = 320;   // smaller windows are not usable
    static constexpr int kMaxSize = 16384; // larger values are taken as corrupt

    bool fullscreen = false;
    int width = kDefaultWidth; // windowed size, window coordinates
    int height = kDefaultHeight;

    // persistentDataPath()/engine/window.json
    static std::filesystem::path defaultPath();

    // A missing file gives `defaults` silently; an unreadable or malformed one gives `defaults`
    // and a log line; an out-of-range size falls back to the default size.
    static WindowSettings load(const std::filesystem::path& path, const WindowSettings& defaults);
    static WindowSettings load(const std::filesystem::path& path);
    // Creates the folder when needed and replaces the file atomically; logs and returns false on failure.
    bool save(const std::filesystem::path& path) const;

    bool operator==(const WindowSettings&) const = default;
};

} // namespace engine
