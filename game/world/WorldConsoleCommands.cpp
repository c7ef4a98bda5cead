/*
 * Builds three console commands that read or change the running game. Two of them gather engine,
 * scene and component state into one JSON object at the moment of the call, and the third slows
 * frames down. Nothing is kept here between calls: the lambdas capture nothing and ask the engine
 * afresh. A missing scene, component or engine leads to null, zero, absent fields or a failure
 * reply rather than a dereference.
 */
#include "game/world/WorldConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/core/AsyncInstantiation.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/world/DynamicResolutionSystem.h"
#include "game/world/MemoryManagement.h"
#include "game/world/OptimizationManager.h"

#include <charconv>
#include <fstream>
#include <unistd.h>
#include <string>

namespace game {
namespace {

using Reply = engine::Console::Reply;

engine::Json resolutionReport() {
    using D = DynamicResolutionSystem;
    engine::Json j = engine::Json::object();
    j["scale"] = engine::Screen::resolutionScale();
    j["resolution"] = {engine::Screen::width(), engine::Screen::height()};
    j["native"] = {engine::Screen::nativeWidth(), engine::Screen::nativeHeight()};
    j["target"] = engine::Application::targetFrameRate();
    // These sizes are static members, so they can be reported even when the scene holds no
    // DynamicResolutionSystem.
    j["next"] = {D::currentwidth, D::currentheight};
    j["original"] = {D::originalwidth, D::originalheight};
    j["resized"] = D::resized;
    j["fpsWindow"] = D::fpsMeasurePeriod;
    j["lastSceneAvgFps"] = D::lastSceneAvgFps;
    const engine::Scene* scene = engine::SceneManager::activeScene();
    const D* system = scene ? scene->findObjectOfType<D>(true) : nullptr;
    if (system) {
        j["fps"] = system->currentFps;
        j["avgFps"] = system->currentAvgFps;
        j["minimal"] = {system->minimalwidth, system->minimalheight};
        j["refreshesLeft"] = system->InvokeRecursively;
    } else {
        // Without a system fps is an explicit null, while avgFps, minimal and refreshesLeft are
        // absent.
        j["fps"] = nullptr;
    }
    // Both loading fields appear only when the scene has an OptimizationManager.
    if (const OptimizationManager* hold = scene ? scene->findObjectOfType<OptimizationManager>(true) : nullptr) {
        j["loadingHold"] = !hold->InitializingGameFinish;
        j["loadingTimer"] = hold->InitializingGameTimer;
    }
    const engine::Engine* engine = engine::Engine::current();
    // The engine keeps the delay in seconds: after `slowframe 50` it holds 0.05 and this reports
    // 50.
    j["frameDelayMs"] = engine ? engine->frameDelay() * 1000.0 : 0.0;
    return j;
}

// The process's resident memory in KiB (Linux and Android); -1 where it cannot be read.
long residentKiB() {
    // statm gives page counts, the total size first and the resident set second.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    // With 4096-byte pages each one counts 4 KiB, so 25600 resident pages give 102400.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Counts the object itself and everything below it: a root with two children, one of which has a
// child, gives 4.
std::size_t subtreeSize(const engine::Transform& t) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < t.childCount(); ++i) n += subtreeSize(*t.child(i));
    return n;
}

engine::Json streamingReport() {
    engine::Json j = engine::Json::object();
    const engine::Scene* scene = engine::SceneManager::activeScene();
    engine::Json parts = engine::Json::array();
    std::size_t loaded = 0, pending = 0;
    if (const MemoryManagement* manager = scene ? scene->findObjectOfType<MemoryManagement>(true) : nullptr) {
        for (const auto& part : manager->LevelParts) {
            // A valid handle alone does not mean pending, as it also outlives a finished or failed
            // request; the status tells them apart.
            const bool isPending = part.SpawnedLevelPart.isValid() && part.SpawnedLevelPart.status() == engine::AsyncStatus::Loading;
            const bool failed = part.SpawnedLevelPart.isValid() && part.SpawnedLevelPart.status() == engine::AsyncStatus::Failed;
            std::size_t objects = 0;
            // A part without a live instance reports 0 objects.
            if (const engine::GameObject* instance = part.instantiatedLevelPart.get()) objects = subtreeSize(instance->transform());
            // The order of the tests decides the state: Spawned wins, then the request's status,
            // and a part never requested or already released is unloaded.
            parts.push_back({{"name", part.Name},
                             {"prefab", part.AssetPartReference},
                             {"state", part.Spawned ? "loaded" : isPending ? "pending" : failed ? "failed" : "unloaded"},
                             {"objects", objects}});
            loaded += part.Spawned ? 1 : 0;
            pending += isPending ? 1 : 0;
        }
    }
    // Read from the instancing system itself, so these figures are there without a manager too.
    const auto st = engine::AsyncInstantiation::stats();
    j["loaded"] = loaded;
    j["pending"] = pending;
    j["parts"] = std::move(parts);
    j["sceneObjects"] = scene ? scene->objectCount() : 0;
    j["residentKiB"] = residentKiB();
    j["frameBudgetMs"] = engine::AsyncInstantiation::frameBudgetMs();
    j["lastFrameMs"] = st.lastFrameMs;
    j["maxFrameMs"] = st.maxFrameMs;
    return j;
}

} // namespace

void registerWorldCommands(engine::Console& console) {
    console.add("resolution", "resolution",
                "the render resolution and its scale, the native size, the frame-rate target, and the dynamic "
                "resolution's measured FPS, measuring window and the size it applies next",
                [](const std::vector<std::string>& args) {
                    if (!args.empty()) return Reply::failure("usage: resolution");
                    return Reply::success(resolutionReport());
                });
    console.add("streaming", "streaming",
                "level parts: each one's state (loaded, pending, failed, unloaded) and objects, the scene's object "
                "count, and the main-thread time instancing took (last and worst frame) against its budget",
                [](const std::vector<std::string>& args) {
                    if (!args.empty()) return Reply::failure("usage: streaming");
                    return Reply::success(streamingReport());
                });
    console.add("slowframe", "slowframe MS",
                "DEVELOPER ONLY: every frame takes MS milliseconds longer (0..1000; 0 switches it off), to see "
                "the dynamic resolution react",
                [](const std::vector<std::string>& args) {
                    if (args.size() != 1) return Reply::failure("usage: slowframe MS");
                    int ms = 0;
                    const std::string& text = args[0];
                    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
                    // The whole text must be consumed: "50x" stops at the x, "+5" and " 5" do not
                    // parse, and a number too large for int comes back as an error, so each is
                    // refused whatever `ms` holds.
                    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || ms < 0 || ms > 1000)
                        return Reply::failure("MS must be a whole number from 0 to 1000");
                    engine::Engine* engine = engine::Engine::current();
                    if (!engine) return Reply::failure("no engine is running");
                    // Whole milliseconds become seconds: 250 is handed over as 0.25.
                    engine->setFrameDelay(ms / 1000.0);
                    return Reply::success(ms);
                });
}

} // namespace game
