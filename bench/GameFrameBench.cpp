// A headless frame of the real "Game" scene: the whole house (static geometry, lamps), the player
// walking forward through it, physics, navigation (the player's marker), interface and the
// headless renderer's culling and batching.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/player/PlayerDeviceInput.h"

static void BM_GameFrameWalkingThroughTheHouse(benchmark::State& state) {
    engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
    engine::Application::setPersistentDataPath(std::filesystem::temp_directory_path() / "marrowmere-bench");
    engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
    {
        engine::NullRenderer2D renderer;
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine::Engine engine(config);
        auto screen = [] { return engine::UiModule::Screen{1280, 720, 1.0f}; };
        engine.addModule(std::make_unique<engine::PhysicsModule>());
        engine.addModule(std::make_unique<engine::NavigationModule>());
        engine.addModule(std::make_unique<engine::AnimationModule>());
        auto render = std::make_unique<engine::RenderModule>(renderer, [] { return engine::Vec2(1280, 720); });
        engine::RenderModule* scene3d = render.get();
        engine.addModule(std::move(render));
        engine.addModule(std::make_unique<engine::UiModule>(renderer, nullptr, screen));
        engine.addModule(std::make_unique<engine::AudioModule>());
        if (!engine::SceneManager::loadSceneNow("Game")) {
            state.SkipWithError("the Game scene did not load");
            return;
        }
        engine.frame();
        game::PlayerDeviceInput::ConsoleMove = {0.0f, 1.0f};
        int frames = 0;
        for (auto _ : state) {
            engine.frame();
            // Walk to and fro so the player stays inside the house.
            if (++frames % 100 == 0) game::PlayerDeviceInput::ConsoleMove.y = -game::PlayerDeviceInput::ConsoleMove.y;
        }
        const auto& s = scene3d->stats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["triangles"] = s.triangles;
        game::PlayerDeviceInput::ConsoleMove = {0.0f, 0.0f};
    }
    engine::AudioSystem::shutdown();
}
BENCHMARK(BM_GameFrameWalkingThroughTheHouse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
