// A headless frame of the real "Game" scene: the whole house (static geometry, lamps), the player
// walking forward through it, physics, navigation (the player's marker), animation, interface
// and audio (neither the 3D scene nor the interface is drawn headless: nothing prepares them for
// drawing); the same with every enemy of the night out and the Queen of Curses awake; and the
// frame with the maid hunting the player (her brain, her animated figure, her eyes' ray, her
// agent on the path) beside the frame with her kept behind the starter door.
//
// The measured frames alone can be profiled:
//   valgrind --tool=callgrind --toggle-collect='*HeadlessGame::frame*' build/dev/bench/bench_GameFrameBench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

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
#include "game/curses/ClockSystem.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerDeviceInput.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace {

// The real game headless, as the bench and long bot runs drive it.
class HeadlessGame {
public:
    HeadlessGame() {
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
        scene3d_ = render.get();
        engine_->addModule(std::move(render));
        auto ui = std::make_unique<engine::UiModule>(renderer_, nullptr, screen);
        ui->setDrawsEveryFrame(false); // as the headless game: nobody sees the interface
        engine_->addModule(std::move(ui));
        engine_->addModule(std::make_unique<engine::AudioModule>());
    }
    ~HeadlessGame() {
        game::PlayerDeviceInput::ConsoleMove = {0.0f, 0.0f};
        game::PlayerManager::GodMode = false;
        engine_.reset();
        engine::AudioSystem::shutdown();
    }
    // A second game, as most are (the first run's tutorial behind the player); the first frames'
    // one-off work (fonts, the first layout) is not a frame's cost.
    bool load() {
        for (const char* key : {"Game First Run", "Tutorial First Run", "Setting First Run"})
            game::GameDataManager::SetString(key, "Done");
        if (!engine::SceneManager::loadSceneNow("Game")) return false;
        for (int i = 0; i < 50; ++i) engine_->frame();
        return true;
    }
    // Walks to and fro so the player stays inside the house. Not inlined: the profiler's handle.
    [[gnu::noinline]] void frame() {
        engine_->frame();
        if (++frames_ % 100 == 0) game::PlayerDeviceInput::ConsoleMove.y = -game::PlayerDeviceInput::ConsoleMove.y;
    }
    // What the view would draw (headless frames draw nothing; this draws once, for the figures).
    void report(benchmark::State& state) {
        scene3d_->drawNow();
        const auto& s = scene3d_->stats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["triangles"] = s.triangles;
    }
    void startWalking() { game::PlayerDeviceInput::ConsoleMove = {0.0f, 1.0f}; }
    // The night's enemies all out (the starter time over, the clock at the Queen's hour on
    // "Hard"), the player kept alive among them; a second of frames for them to get going.
    void wakeEveryEnemy() {
        engine::Scene* scene = engine::SceneManager::activeScene();
        if (auto* manager = scene->findObjectOfType<game::GameManager>(true)) manager->StarterTimerRandom = 0.0f;
        if (auto* clock = scene->findObjectOfType<game::ClockSystem>(true)) clock->hours = 3;
        game::PlayerManager::GodMode = true;
        for (int i = 0; i < 50; ++i) engine_->frame();
    }
    engine::RenderModule& scene3d() { return *scene3d_; }

private:
    engine::NullRenderer2D renderer_; // outlives the engine: the interface draws with it
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderModule* scene3d_ = nullptr;
    int frames_ = 0;
};

// Resident memory of this process in KiB.
long residentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

static void BM_GameFrameWalkingThroughTheHouse(benchmark::State& state) {
    HeadlessGame game;
    if (!game.load()) {
        state.SkipWithError("the Game scene did not load");
        return;
    }
    game.startWalking();
    for (auto _ : state) game.frame();
    game.report(state);
}
BENCHMARK(BM_GameFrameWalkingThroughTheHouse)->Unit(benchmark::kMicrosecond);

static void BM_GameFrameWithEveryEnemyOut(benchmark::State& state) {
    HeadlessGame game;
    game::GameDataManager::SetString("Play Mode", "Hard");
    game::GameDataManager::SetString("Game First Run", "Done");
    if (!game.load()) {
        state.SkipWithError("the Game scene did not load");
        return;
    }
    game.wakeEveryEnemy();
    game.startWalking();
    for (auto _ : state) game.frame();
    game.report(state);
    game::GameDataManager::SetString("Play Mode", "");
}
BENCHMARK(BM_GameFrameWithEveryEnemyOut)->Unit(benchmark::kMicrosecond);

// A long headless run (a bot's night) must not grow: memory after 10,000 frames is what it was
// after the first 1,000, within a little slack for the allocator.
static void BM_LongHeadlessRunKeepsMemoryFlat(benchmark::State& state) {
    constexpr int kWarmUp = 1000, kFrames = 10000;
    constexpr long kSlackKiB = 2048;
    for (auto _ : state) {
        HeadlessGame game;
        if (!game.load()) {
            state.SkipWithError("the Game scene did not load");
            return;
        }
        game.startWalking();
        for (int i = 0; i < kWarmUp; ++i) game.frame();
        const long before = residentKiB();
        for (int i = 0; i < kFrames; ++i) game.frame();
        const long growth = residentKiB() - before;
        state.counters["growthKiB"] = static_cast<double>(growth);
        if (growth > kSlackKiB)
            state.SkipWithError(("memory grew by " + std::to_string(growth) + " KiB over 10,000 frames").c_str());
    }
}
BENCHMARK(BM_LongHeadlessRunKeepsMemoryFlat)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {

// After the first game (no tutorial holding time), the player walking to and fro in the hall and
// never dying; `withMaid`: she is out and after the player (sent back down the west corridor
// whenever she has reached the player), else behind her door.
void huntFrames(benchmark::State& state, bool withMaid) {
    HeadlessGame game;
    for (const char* key : {"Game First Run", "Setting First Run", "Tutorial First Run"})
        game::GameDataManager::SetString(key, "Done");
    game::GameDataManager::SetString("Play Mode", "Normal");
    if (!game.load()) {
        state.SkipWithError("the Game scene did not load");
        return;
    }
    engine::Scene& scene = *engine::SceneManager::activeScene();
    game.frame();
    game::PlayerManager::GodMode = true;
    scene.findByPath("Game Manager")->getComponent<game::GameManager>()->StarterTimerRandom = withMaid ? 0.0f : 1e9f;
    game.frame();
    game.frame();
    engine::GameObject* maidObject = scene.findByPath("Enemies/Maid");
    auto* maid = maidObject->getComponent<game::MaidSystem>();
    auto* agent = maidObject->getComponent<engine::NavMeshAgent>();
    const auto sendBack = [&] {
        agent->warp({0.8f, 0.0f, 6.75f});
        maid->BasicResetValues();
        maid->MaidRandom_AttackMovementType = 1; // chasing
        game::MaidSystem::MaidAttacking = true;
    };
    if (withMaid) sendBack();
    game.startWalking();
    int frames = 0, pursuing = 0;
    for (auto _ : state) {
        game.frame();
        ++frames;
        if (!withMaid) continue;
        if (maid->LastBranch() == game::MaidSystem::Branch::AttackPursuit) ++pursuing;
        if (maid->MaidAttackingStart || !game::MaidSystem::MaidAttacking) sendBack();
    }
    if (withMaid) state.counters["pursuingShare"] = frames ? double(pursuing) / frames : 0.0;
    game::PlayerManager::GodMode = false;
}

} // namespace

static void BM_GameFrameWithoutTheMaid(benchmark::State& state) { huntFrames(state, false); }
BENCHMARK(BM_GameFrameWithoutTheMaid)->Unit(benchmark::kMicrosecond);

static void BM_GameFrameMaidPursuing(benchmark::State& state) { huntFrames(state, true); }
BENCHMARK(BM_GameFrameMaidPursuing)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
