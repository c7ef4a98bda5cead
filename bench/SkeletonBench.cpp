// What one animated character costs per frame headless: the maid (content/prefabs/Maid.json, 25
// bones) walking, and cross-fading between two gaits, through her animator alone.
#include <benchmark/benchmark.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"

namespace {

// The maid goes into a new, empty active scene, so she is the one character this benchmark puts
// there. A prefab that fails to load is logged and gives null, which the caller must check before
// using the animator.
engine::Animator* spawnMaid(engine::Engine&) {
    engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
    engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Bench"));
    std::string error;
    engine::GameObject* maid =
        engine::SceneLoader::instantiate(*engine::SceneManager::activeScene(), "Maid", nullptr, error);
    if (!maid) {
        engine::Log::error("bench: " + error);
        return nullptr;
    }
    return maid->getComponent<engine::Animator>();
}

void BM_MaidBonesPerFrame(benchmark::State& state) {
    engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
    engine::EngineConfig config;
    config.fixedFrameTime = 0.02;
    engine::Engine engine(config);
    engine::Animator* maid = spawnMaid(engine);
    if (!maid) {
        state.SkipWithError("the maid prefab did not load");
        return;
    }
    const bool fading = state.range(0) != 0;
    maid->setBool("Walk", true);
    // Thirty steps of 0.02 s give 0.6 s of walking before the timing starts, so the change into
    // the walk is not what gets measured first.
    for (int i = 0; i < 30; ++i) engine::Animator::advanceAll(0.02f);
    int frame = 0;
    for (auto _ : state) {
        // The counter moves only when fading is on. At frame 10 the quotient is 1, so Run goes on;
        // at frame 20 it is 2, so Run goes off, and so on every 0.2 s of animation.
        if (fading && ++frame % 10 == 0) {
            // A new cross-fade every ten frames: a fade is always under way.
            const bool run = (frame / 10) % 2 == 1;
            maid->setBool("Run", run);
        }
        engine::Animator::advanceAll(0.02f);
    }
    state.counters["bones"] = 25;
    engine::AudioSystem::shutdown();
}
// Argument 0 measures the steady walk, argument 1 the repeated cross-fades.
BENCHMARK(BM_MaidBonesPerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
