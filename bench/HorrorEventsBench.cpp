// What the house's horror events cost a headless frame of the real "Game" scene: waiting in the
// scheduler's list (inactive), armed all at once with the player in none of their areas (each
// area's volume meets the furniture in its room every physics step), and running (the ceremony's
// body spinning and the telephone ringing, with the player in the bedroom).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/RenderAnimation.h"
#include "engine/ui/UiModule.h"
#include "game/core/GameDataManager.h"
#include "game/horror/HorrorActionsManager.h"
#include "game/player/PlayerManager.h"

namespace {

enum class Events { Waiting, ArmedElsewhere, Running };

// The player's body put at a point of the house (feet on `floor`).
void standAt(const engine::Vec3& floor) {
    if (engine::GameObject* body = game::PlayerManager::MyPlayerMain.get())
        body->transform().setPosition(floor + engine::Vec3(0.0f, 1.15f, 0.0f));
}

void frames(benchmark::State& state, Events events) {
    engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
    engine::Application::setPersistentDataPath(std::filesystem::temp_directory_path() / "marrowmere-bench");
    engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
    engine::registerRenderAnimatedProperties(); // the events' clips animate lights
    {
        engine::NullRenderer2D renderer;
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine::Engine engine(config);
        engine.addModule(std::make_unique<engine::PhysicsModule>());
        engine.addModule(std::make_unique<engine::AnimationModule>());
        auto ui = std::make_unique<engine::UiModule>(renderer, nullptr, [] { return engine::UiModule::Screen{1280, 720, 1.0f}; });
        ui->setDrawsEveryFrame(false); // as the headless game: nobody sees the interface
        engine.addModule(std::move(ui));
        engine.addModule(std::make_unique<engine::AudioModule>());
        game::GameDataManager::SetString("Game First Run", "Done");
        game::GameDataManager::SetString("Setting First Run", "Done");
        if (!engine::SceneManager::loadSceneNow("Game")) {
            state.SkipWithError("the Game scene did not load");
            return;
        }
        for (int i = 0; i < 5; ++i) engine.frame();
        auto* manager = engine::SceneManager::activeScene()->findObjectOfType<game::HorrorActionsManager>();
        if (!manager) {
            state.SkipWithError("no horror events in the Game scene");
            return;
        }
        // The upper east corridor is in no area; the third bedroom is the ceremony's.
        standAt(events == Events::Running ? engine::Vec3(2.5f, 3.0f, 8.3f) : engine::Vec3(13.0f, 3.0f, 6.75f));
        if (events != Events::Waiting)
            while (!manager->HorrorActions.empty()) manager->ArmNow(manager->HorrorActions.front().get());
        // Let the areas settle, and a running ceremony get its body up and spinning.
        for (int i = 0; i < 500; ++i) engine.frame();
        for (auto _ : state) engine.frame();
        state.SetItemsProcessed(state.iterations());
    }
    engine::AudioSystem::shutdown();
}

} // namespace

static void BM_GameFrameHorrorEventsWaiting(benchmark::State& state) { frames(state, Events::Waiting); }
static void BM_GameFrameHorrorEventsArmedElsewhere(benchmark::State& state) { frames(state, Events::ArmedElsewhere); }
static void BM_GameFrameHorrorEventsRunning(benchmark::State& state) { frames(state, Events::Running); }

BENCHMARK(BM_GameFrameHorrorEventsWaiting)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GameFrameHorrorEventsArmedElsewhere)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GameFrameHorrorEventsRunning)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
