#include "game/world/WorldConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "game/world/DynamicResolutionSystem.h"
#include "game/world/OptimizationManager.h"

#include <charconv>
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
        j["fps"] = nullptr;
    }
    if (const OptimizationManager* hold = scene ? scene->findObjectOfType<OptimizationManager>(true) : nullptr) {
        j["loadingHold"] = !hold->InitializingGameFinish;
        j["loadingTimer"] = hold->InitializingGameTimer;
    }
    const engine::Engine* engine = engine::Engine::current();
    j["frameDelayMs"] = engine ? engine->frameDelay() * 1000.0 : 0.0;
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
    console.add("slowframe", "slowframe MS",
                "DEVELOPER ONLY: every frame takes MS milliseconds longer (0..1000; 0 switches it off), to see "
                "the dynamic resolution react",
                [](const std::vector<std::string>& args) {
                    if (args.size() != 1) return Reply::failure("usage: slowframe MS");
                    int ms = 0;
                    const std::string& text = args[0];
                    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
                    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || ms < 0 || ms > 1000)
                        return Reply::failure("MS must be a whole number from 0 to 1000");
                    engine::Engine* engine = engine::Engine::current();
                    if (!engine) return Reply::failure("no engine is running");
                    engine->setFrameDelay(ms / 1000.0);
                    return Reply::success(ms);
                });
}

} // namespace game
