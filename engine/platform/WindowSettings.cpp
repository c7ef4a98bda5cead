/*
 * Reads and writes the small JSON file that holds the window's fullscreen flag and windowed size.
 * Loading starts from the given defaults and replaces only the values that pass their checks, so
 * it returns usable settings even when the file is absent or damaged. Saving creates the folder
 * first, then replaces the file, and reports failure through its result and the log.
 */
#include "engine/platform/WindowSettings.h"

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <system_error>

namespace engine {
namespace fs = std::filesystem;

fs::path WindowSettings::defaultPath() {
    return Application::persistentDataPath() / "engine" / "window.json";
}

WindowSettings WindowSettings::load(const fs::path& path, const WindowSettings& defaults) {
    WindowSettings settings = defaults;
    std::error_code ec;
    // The error_code overload does not throw on a filesystem error; a path that cannot be examined
    // is treated like a missing one.
    if (!fs::exists(path, ec)) return settings;

    std::string error;
    const auto text = FileUtil::readWholeFile(path, &error);
    if (!text) {
        Log::warning("Window settings " + path.string() + " are unreadable (" + error + "); using defaults");
        return settings;
    }
    // With exceptions off, a syntax error yields a discarded value. Valid JSON that is not an
    // object, such as a bare array, is turned away as well.
    const Json json = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        Log::warning("Window settings " + path.string() + " are corrupt; using defaults");
        return settings;
    }

    if (auto it = json.find("fullscreen"); it != json.end()) {
        if (it->is_boolean())
            settings.fullscreen = it->get<bool>();
        else
            Log::warning("Window settings " + path.string() +
                         ": \"fullscreen\" is not true/false; using windowed");
    }
    const auto w = json.find("width");
    const auto h = json.find("height");
    if (w != json.end() || h != json.end()) {
        // Width and height are accepted or refused as a pair: 640 by 200 keeps both defaults,
        // because 200 is under the minimum. The range is tested as long long before narrowing, so
        // a value like 5000000000 is refused instead of wrapping into an int.
        const bool ok = w != json.end() && h != json.end() && w->is_number_integer() &&
                        h->is_number_integer() && w->get<long long>() >= kMinSize &&
                        w->get<long long>() <= kMaxSize && h->get<long long>() >= kMinSize &&
                        h->get<long long>() <= kMaxSize;
        if (ok) {
            settings.width = static_cast<int>(w->get<long long>());
            settings.height = static_cast<int>(h->get<long long>());
        } else {
            Log::warning("Window settings " + path.string() +
                         ": window size is missing or out of range; using " + std::to_string(settings.width) +
                         "x" + std::to_string(settings.height));
        }
    }
    return settings;
}

WindowSettings WindowSettings::load(const fs::path& path) {
    return load(path, WindowSettings{});
}

bool WindowSettings::save(const fs::path& path) const {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // An existing folder is no error, and ec stays clear when the path has no parent.
    if (ec) {
        Log::warning("Cannot create the folder for window settings " + path.string() + ": " + ec.message());
        return false;
    }
    const Json json = {{"fullscreen", fullscreen}, {"width", width}, {"height", height}};
    std::string error;
    if (!FileUtil::writeFileAtomically(path, json.dump(2) + "\n", &error)) {
        Log::warning("Cannot write window settings " + path.string() + ": " + error);
        return false;
    }
    return true;
}

} // namespace engine
