// The story's timeline playing headless: the timeline step alone (camera, doors, screen, voice,
// subtitles, music, sounds) and the whole frame of the "Story" scene, each with the heap
// allocations made per frame (the timeline step should make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/ui/UiModule.h"

namespace {
// Counts calls from every thread. Relaxed order is enough because the number guards no other data.
std::atomic<long long> allocations{0};
}

// Replaces the global operator for the whole program, so the engine's and the benchmark library's
// allocations count too. A request for 0 bytes asks malloc for 1, since malloc(0) may return null
// and that would be taken for running out of memory.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete must hand it back with
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The UI module is given a reference to the renderer, so the renderer is declared before the
// engine and outlives it.
struct StoryRun {
    engine::NullRenderer2D renderer;
    std::unique_ptr<engine::Engine> engine;
    engine::TimelinePlayer* player = nullptr;

    // Returns false when the scene does not load or holds no timeline player. The player pointer
    // is usable only after true; the destructor cleans up in either case.
    bool start() {
        engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
        engine::Application::setPersistentDataPath(std::filesystem::temp_directory_path() / "marrowmere-bench");
        engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine = std::make_unique<engine::Engine>(config);
        engine->addModule(std::make_unique<engine::AnimationModule>());
        engine->addModule(std::make_unique<engine::UiModule>(renderer, nullptr, [] {
            return engine::UiModule::Screen{1280, 720, 1.0f};
        }));
        engine->addModule(std::make_unique<engine::AudioModule>());
        if (!engine::SceneManager::loadSceneNow("Story")) return false;
        engine->frame();
        player = engine::SceneManager::activeScene()->findObjectOfType<engine::TimelinePlayer>();
        if (!player) return false;
        // Round and round, so every stretch of the story is measured; the skip's timer never runs out.
        player->WrapMode = engine::TimelineWrapMode::Loop;
        // At 0.02 s a frame this is 4 s of play.
        for (int i = 0; i < 200; ++i) engine->frame(); // every track warmed up
        return true;
    }
    // The engine and its modules go first, while the audio system they use is still up.
    ~StoryRun() {
        engine.reset();
        engine::AudioSystem::shutdown();
    }
};

void BM_StoryTimelineStep(benchmark::State& state) {
    StoryRun run;
    if (!run.start()) {
        state.SkipWithError("the Story scene did not load");
        return;
    }
    // Read after start(), so that loading and warming up are left out of the count.
    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        // Steps the timeline directly rather than through the engine's frame, which keeps the
        // other modules' work out of the time.
        engine::TimelinePlayer::advanceAll(0.02f, 0.02f);
        ++frames;
    }
    // An average over the run: 50 allocations in 200 frames would show as 0.25.
    state.counters["allocationsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    state.counters["storyTime"] = run.player->time();
}
BENCHMARK(BM_StoryTimelineStep)->Unit(benchmark::kMicrosecond);

void BM_StoryFrame(benchmark::State& state) {
    StoryRun run;
    if (!run.start()) {
        state.SkipWithError("the Story scene did not load");
        return;
    }
    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        // The full frame, with the animation, UI and audio modules all taking part.
        run.engine->frame();
        ++frames;
    }
    state.counters["allocationsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_StoryFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
