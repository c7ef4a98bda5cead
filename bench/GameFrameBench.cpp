// A headless frame of the real "Game" scene: the whole house (static geometry, lamps), the player
// walking to and fro through it, physics, navigation (the player's marker), animation, interface
// and audio, with the modules in the order the headless game runs them (the 3D scene is not
// drawn headless: nothing prepares it for drawing).
//
// BM_GameFrameWalkingThroughTheHouse: the enemies held back behind the starter door.
// BM_GameFrameEnemiesPursuing: every enemy under "Enemies" active, the maid's attack signal set,
// and every navigation agent among them pursuing the player (given the player as destination each
// frame, as a pursuing brain does).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/core/GameDataManager.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerDeviceInput.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace {

// "Game" loaded headless as a second game is (the first run's tutorial behind the player), with
// its own data folder.
class House {
public:
    House() {
        engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
        engine::Application::setPersistentDataPath(std::filesystem::temp_directory_path() / "marrowmere-bench");
        engine::Application::setHeadless(true);
        engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine_ = std::make_unique<engine::Engine>(config);
        auto screen = [] { return engine::UiModule::Screen{1280, 720, 1.0f}; };
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        engine_->addModule(std::make_unique<engine::NavigationModule>());
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        auto render = std::make_unique<engine::RenderModule>(renderer_, [] { return engine::Vec2(1280, 720); });
        render_ = render.get();
        engine_->addModule(std::move(render));
        engine_->addModule(std::make_unique<engine::UiModule>(renderer_, nullptr, screen));
        engine_->addModule(std::make_unique<engine::AudioModule>());
        for (const char* key : {"Game First Run", "Tutorial First Run", "Setting First Run"})
            game::GameDataManager::SetString(key, "Done");
        game::GameDataManager::SetString("Play Mode", "Easy");
        ok_ = engine::SceneManager::loadSceneNow("Game");
        // The first frames' one-off work (fonts, the first layout) is not a frame's cost.
        if (ok_) settle(50);
    }
    ~House() {
        game::PlayerDeviceInput::ConsoleMove = {0.0f, 0.0f};
        engine_.reset();
        engine::AudioSystem::shutdown();
    }

    bool ok() const { return ok_; }
    engine::Scene& scene() { return *engine::SceneManager::activeScene(); }
    // Not inlined, so a profiler can count the measured frames alone
    // (valgrind --tool=callgrind --toggle-collect='*House::frame*').
    [[gnu::noinline]] void frame() { engine_->frame(); }
    // Frames that are not measured (what follows a change of state once: clips read, objects woken).
    void settle(int frames) {
        for (int i = 0; i < frames; ++i) engine_->frame();
    }
    // Walks to and fro so the player stays inside the house.
    void walk() {
        if (++frames_ % 100 == 0) game::PlayerDeviceInput::ConsoleMove.y = -game::PlayerDeviceInput::ConsoleMove.y;
    }
    // What the view would draw (headless frames draw nothing; this draws once, for the figures).
    void report(benchmark::State& state) const {
        render_->drawNow();
        const auto& s = render_->stats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["triangles"] = s.triangles;
    }

private:
    engine::NullRenderer2D renderer_;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderModule* render_ = nullptr;
    bool ok_ = false;
    int frames_ = 0;
};

void BM_GameFrameWalkingThroughTheHouse(benchmark::State& state) {
    House house;
    if (!house.ok()) return state.SkipWithError("the Game scene did not load");
    game::PlayerDeviceInput::ConsoleMove = {0.0f, 1.0f};
    for (auto _ : state) {
        house.frame();
        house.walk();
    }
    house.report(state);
}
BENCHMARK(BM_GameFrameWalkingThroughTheHouse)->Unit(benchmark::kMicrosecond);

void BM_GameFrameEnemiesPursuing(benchmark::State& state) {
    House house;
    if (!house.ok()) return state.SkipWithError("the Game scene did not load");
    // The starter time over: the game lets the enemies out itself.
    for (game::GameManager* m : house.scene().findObjectsOfType<game::GameManager>()) m->StarterTimerRandom = 0.0f;
    house.settle(2);
    std::vector<engine::NavMeshAgent*> agents;
    int enemies = 0;
    if (engine::GameObject* root = house.scene().findByPath("Enemies")) {
        for (std::size_t i = 0; i < root->transform().childCount(); ++i) {
            engine::GameObject& enemy = root->transform().child(i)->gameObject();
            enemy.setActive(true);
            ++enemies;
            for (engine::NavMeshAgent* a : enemy.getComponentsInChildren<engine::NavMeshAgent>()) agents.push_back(a);
        }
    }
    game::MaidSystem::MaidAttacking = true;
    game::PlayerDeviceInput::ConsoleMove = {0.0f, 1.0f};
    house.settle(10);
    for (auto _ : state) {
        if (engine::GameObject* player = game::PlayerManager::MyPlayer.get())
            for (engine::NavMeshAgent* a : agents) a->setDestination(player->transform().position());
        house.frame();
        house.walk();
    }
    game::MaidSystem::MaidAttacking = false;
    house.report(state);
    state.counters["enemies"] = enemies;
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_GameFrameEnemiesPursuing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
