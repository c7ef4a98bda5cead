// Key files are the player's settings and progress on disk, and anything may be in them after
// a crash, a full disk or a hand edit. The first byte picks what the rest is written as: a key
// file read as each type, or the older preferences file that a key without a file falls back to.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Application.h"
#include "engine/core/PreferencesStore.h"
#include "game/core/GameDataManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "marrowmere-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fuzz::silenceLog();
        engine::Application::setPersistentDataPath(pattern);
        static std::string removeAtExit = pattern;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(removeAtExit, ec);
        });
        return fs::path(pattern);
    }();
    return dir;
}

void write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void readAsEveryType(std::string_view key) {
    const std::string text = game::GameDataManager::GetString(key);
    if (game::GameDataManager::MyStringGameData.MyStringValue != text) std::abort();
    const std::int32_t whole = game::GameDataManager::GetInt(key);
    if (game::GameDataManager::MyIntGameData.MyIntValue != whole) std::abort();
    const float number = game::GameDataManager::GetFloat(key);
    if (!std::isfinite(number)) std::abort(); // JSON has no infinity: a read never yields one
    (void)game::GameDataManager::HasKey(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = folder();
    if (size == 0) return 0;
    const std::string_view body = fuzz::text(data + 1, size - 1);
    if (data[0] & 1) {
        // A preferences file, read once; its keys move into key files on their first read.
        const fs::path prefs = dir / "preferences.json";
        write(prefs, body);
        engine::PreferencesStore::setCurrent(std::make_shared<engine::FilePreferencesStore>(prefs));
        for (const char* key : {"Language", "Game Sound", "Play Mode", "JoystickMoveAndLookSwitch"}) {
            std::error_code ec;
            fs::remove(dir / (std::string(key) + ".json"), ec);
            readAsEveryType(key);
        }
        engine::PreferencesStore::setCurrent(std::make_shared<engine::FilePreferencesStore>(dir / "none.json"));
    } else {
        write(dir / "Fuzz Key.json", body);
        readAsEveryType("Fuzz Key");
        // A read must leave a key file as it found it.
        std::ifstream in(dir / "Fuzz Key.json", std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (after != body) std::abort();
    }
    return 0;
}
