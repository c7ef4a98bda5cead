// What the game data store costs beside the bare file operations it is built on. Get = the raw
// read + JSON parse; Set = serialise + the atomic write (temporary file, fsync, rename), so
// compare Set with both the plain write and FileUtil's atomic write.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/PreferencesStore.h"
#include "game/core/GameDataManager.h"

namespace fs = std::filesystem;
using game::GameDataManager;

namespace {

// Reports every key as absent and answers with empty or zero values, so the results do not depend
// on preferences left on the machine.
class NoPreferences final : public engine::IPreferencesStore {
public:
    bool hasKey(std::string_view) const override { return false; }
    std::string getString(std::string_view) const override { return {}; }
    std::int32_t getInt(std::string_view) const override { return 0; }
    float getFloat(std::string_view) const override { return 0.0f; }
};

// One data folder for the whole run, with a key file of each type.
class BenchFolder {
public:
    // The order matters: the folder must exist and be set as the data path before the three keys
    // are written, or they would land in whatever data folder was set before.
    BenchFolder() {
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // buffer; afterwards `pattern` holds the name of the created folder.
        std::string pattern = (fs::temp_directory_path() / "datastore-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        engine::Application::setPersistentDataPath(path_);
        engine::PreferencesStore::setCurrent(std::make_shared<NoPreferences>());
        GameDataManager::SetString("Language", "English");
        GameDataManager::SetInt("JoystickMoveAndLookSwitch", 1);
        GameDataManager::SetFloat("JoystickRotationSensitivity", 0.2f);
    }
    ~BenchFolder() {
        // With an error_code a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Maps a key to its file, such as "Language" to Language.json. The raw benchmarks rely on the
    // store using the same name.
    fs::path file(const std::string& key) const { return path_ / (key + ".json"); }

private:
    fs::path path_;
};

// Built on the first call and shared by the benchmarks after that, so any of them can be run alone
// through a filter; the folder is removed at process exit.
BenchFolder& folder() {
    static BenchFolder instance;
    return instance;
}

void BM_GetString(benchmark::State& state) {
    // Called before the timed loop so that creating the folder and its keys is not measured.
    folder();
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManager::GetString("Language"));
}
BENCHMARK(BM_GetString);

void BM_GetInt(benchmark::State& state) {
    folder();
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManager::GetInt("JoystickMoveAndLookSwitch"));
}
BENCHMARK(BM_GetInt);

void BM_GetFloat(benchmark::State& state) {
    folder();
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManager::GetFloat("JoystickRotationSensitivity"));
}
BENCHMARK(BM_GetFloat);

// Measures the lookup of a key that the folder never receives, so there is no stored value to
// parse.
void BM_GetMissingKey(benchmark::State& state) {
    folder();
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManager::GetString("Never Written"));
}
BENCHMARK(BM_GetMissingKey);

void BM_RawReadStdFile(benchmark::State& state) {
    const std::string path = folder().file("Language").string();
    char buffer[256];
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        // A file that does not open counts as 0 bytes, and one longer than the buffer is read only
        // up to 256 bytes.
        const std::size_t got = file ? std::fread(buffer, 1, sizeof buffer, file) : 0;
        if (file) std::fclose(file);
        benchmark::DoNotOptimize(got);
        // Makes the compiler assume that memory is observed, so the bytes read into the buffer
        // cannot be treated as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RawReadStdFile);

void BM_RawReadIfstream(benchmark::State& state) {
    const fs::path path = folder().file("Language");
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        // Copies the file character by character with no size known in advance, so the string
        // grows as it reads; whitespace is kept.
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RawReadIfstream);

void BM_RawReadWholeFile(benchmark::State& state) {
    const fs::path path = folder().file("Language");
    for (auto _ : state) benchmark::DoNotOptimize(engine::FileUtil::readWholeFile(path));
}
BENCHMARK(BM_RawReadWholeFile);

// Writes the value the key already holds, so the read benchmarks find the same content whichever
// order they run in.
void BM_SetString(benchmark::State& state) {
    folder();
    for (auto _ : state) GameDataManager::SetString("Language", "English");
}
BENCHMARK(BM_SetString);

void BM_SetInt(benchmark::State& state) {
    folder();
    for (auto _ : state) GameDataManager::SetInt("JoystickMoveAndLookSwitch", 1);
}
BENCHMARK(BM_SetInt);

void BM_SetFloat(benchmark::State& state) {
    folder();
    for (auto _ : state) GameDataManager::SetFloat("JoystickRotationSensitivity", 0.2f);
}
BENCHMARK(BM_SetFloat);

// The lower bound for a write: the file is truncated and rewritten in place, with no temporary
// file, fsync or rename.
void BM_RawWriteStdFile(benchmark::State& state) {
    const std::string path = (folder().file("Language").string());
    static constexpr char kText[] = "{\"MyStringValue\":\"English\"}";
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file) {
            // sizeof counts the terminating zero, so one is taken off: 28 - 1 = 27 bytes reach the
            // file.
            std::fwrite(kText, 1, sizeof kText - 1, file);
            std::fclose(file);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RawWriteStdFile);

// Writes the same 27 bytes as the plain version, so the difference between the two is the price of
// atomicity.
void BM_RawWriteAtomically(benchmark::State& state) {
    const fs::path path = folder().file("Language");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FileUtil::writeFileAtomically(path, "{\"MyStringValue\":\"English\"}"));
}
BENCHMARK(BM_RawWriteAtomically);

} // namespace

BENCHMARK_MAIN();
