// A headless frame of the real "Game" scene: the whole house (static geometry, lamps), the player
// walking forward through it, physics, navigation (the player's marker), interface and the
// headless renderer's culling and batching. Then the same frame with the maid hunting the player
// (her brain, her animated figure, her eyes' ray, her agent on the path), beside the frame with her
// kept behind the starter door.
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
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/GameDataManager.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerDeviceInput.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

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

namespace {

// The Game scene after the first game (no tutorial holding time), the player walking to and fro in
// the hall and never dying; `withMaid`: she is out and after the player, else behind her door.
void huntFrames(benchmark::State& state, bool withMaid) {
    engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
    engine::Application::setPersistentDataPath(std::filesystem::temp_directory_path() / "marrowmere-bench-hunt");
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
        engine.addModule(std::make_unique<engine::RenderModule>(renderer, [] { return engine::Vec2(1280, 720); }));
        engine.addModule(std::make_unique<engine::UiModule>(renderer, nullptr, screen));
        engine.addModule(std::make_unique<engine::AudioModule>());
        for (const char* key : {"Game First Run", "Setting First Run", "Tutorial First Run"})
            game::GameDataManager::SetString(key, "Done");
        game::GameDataManager::SetString("Play Mode", "Normal");
        if (!engine::SceneManager::loadSceneNow("Game")) {
            state.SkipWithError("the Game scene did not load");
            return;
        }
        engine::Scene& scene = *engine::SceneManager::activeScene();
        engine.frame();
        game::PlayerManager::GodMode = true;
        auto* manager = scene.findByPath("Game Manager")->getComponent<game::GameManager>();
        manager->StarterTimerRandom = withMaid ? 0.0f : 1e9f;
        engine.frame();
        engine.frame();
        engine::GameObject* maidObject = scene.findByPath("Enemies/Maid");
        auto* maid = maidObject->getComponent<game::MaidSystem>();
        auto* agent = maidObject->getComponent<engine::NavMeshAgent>();
        // She starts at the far end of the west corridor each time she has reached the player.
        const auto sendBack = [&] {
            agent->warp({0.8f, 0.0f, 6.75f});
            maid->BasicResetValues();
            maid->MaidRandom_AttackMovementType = 1; // chasing
            game::MaidSystem::MaidAttacking = true;
        };
        if (withMaid) sendBack();
        game::PlayerDeviceInput::ConsoleMove = {0.0f, 1.0f};
        int frames = 0, pursuing = 0;
        for (auto _ : state) {
            engine.frame();
            if (++frames % 100 == 0) game::PlayerDeviceInput::ConsoleMove.y = -game::PlayerDeviceInput::ConsoleMove.y;
            if (!withMaid) continue;
            if (maid->LastBranch() == game::MaidSystem::Branch::AttackPursuit) ++pursuing;
            if (maid->MaidAttackingStart || !game::MaidSystem::MaidAttacking) sendBack();
        }
        if (withMaid) state.counters["pursuingShare"] = frames ? double(pursuing) / frames : 0.0;
        game::PlayerDeviceInput::ConsoleMove = {0.0f, 0.0f};
        game::PlayerManager::GodMode = false;
    }
    engine::AudioSystem::shutdown();
}

} // namespace

static void BM_GameFrameWithoutTheMaid(benchmark::State& state) { huntFrames(state, false); }
BENCHMARK(BM_GameFrameWithoutTheMaid)->Unit(benchmark::kMicrosecond);

static void BM_GameFrameMaidPursuing(benchmark::State& state) { huntFrames(state, true); }
BENCHMARK(BM_GameFrameMaidPursuing)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
