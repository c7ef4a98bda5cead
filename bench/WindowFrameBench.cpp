// What a frame costs in a real window on the GPU: an empty clear-and-swap (the floor any frame
// pays) against the "Game" scene in the hall as a player sees it (the 3D scene with its shadow
// maps and post passes, the interface over it). The performance goal keeps the game's frame
// within 3x the baseline and under 150 draw calls. Run it with a GL context:
//   SDL_VIDEODRIVER=offscreen build/dev/bench/bench_WindowFrameBench
// (or under xvfb-run). The device's graphics choices can be set: --quality=low, --bloom=off,
// --shadows=off, --grain=off, --vignette=off (after the benchmark's own flags).
#include <benchmark/benchmark.h>

#include <string>
#include <sys/resource.h>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Window.h"
#include "engine/render/Gl.h"
#include "engine/render/GlRenderer2D.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// CPU seconds of the whole process, every thread: with a software rasteriser (llvmpipe, what CI
// and this machine have) that is the GPU's work too, and unlike the wall clock it does not
// depend on what else the machine is doing.
double processSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct Gpu {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer2D> renderer;
    std::string error;

    bool open() {
        engine::WindowOptions options;
        options.hidden = true;
        options.persistSettings = false;
        options.width = kWidth;
        options.height = kHeight;
        window = engine::Window::open(options, &error);
        if (!window) return false;
        window->setVsync(false);
        renderer = engine::GlRenderer2D::create(window->graphicsApi(), &error);
        return renderer != nullptr;
    }
    // The swap, then waiting for the GPU: the time the frame really took.
    void present() {
        window->swapBuffers();
        engine::gl.Finish();
    }
};

// Opens the back buffer, draws the scene image over it and the interface on top, the order the
// game's own passes use.
class ScreenPass final : public engine::EngineModule {
public:
    ScreenPass(engine::Renderer2D& renderer, engine::RenderModule& scene, bool opens)
        : renderer_(renderer), scene_(scene), opens_(opens) {}
    void endFrame(engine::Scene*) override {
        if (!opens_) {
            if (renderer_.inPass()) renderer_.end();
            return;
        }
        renderer_.begin({}, kWidth, kHeight);
        renderer_.clear(engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        if (scene_.hasSceneImage())
            renderer_.drawRenderTarget(scene_.sceneTarget(), engine::RectF{0.0f, 0.0f, float(kWidth), float(kHeight)});
    }

private:
    engine::Renderer2D& renderer_;
    engine::RenderModule& scene_;
    bool opens_;
};

// Canvases drawn into textures (the safes' code notes) go before the 3D scene, as in the game:
// inside the back-buffer pass they could not be drawn at all.
class TextureCanvasPass final : public engine::EngineModule {
public:
    explicit TextureCanvasPass(engine::UiModule& ui) : ui_(ui) {}
    void endFrame(engine::Scene*) override { ui_.drawTargetCanvases(); }

private:
    engine::UiModule& ui_;
};

void BM_WindowClearAndSwap(benchmark::State& state) {
    Gpu gpu;
    if (!gpu.open()) {
        state.SkipWithError(("no GL window: " + gpu.error).c_str());
        return;
    }
    const double start = processSeconds();
    for (auto _ : state) {
        gpu.renderer->begin({}, kWidth, kHeight);
        gpu.renderer->clear(engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        gpu.renderer->end();
        gpu.present();
    }
    state.counters["processMsPerFrame"] = (processSeconds() - start) * 1000.0 / double(state.iterations());
}
BENCHMARK(BM_WindowClearAndSwap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WindowGameFrameInTheHall(benchmark::State& state) {
    Gpu gpu;
    if (!gpu.open()) {
        state.SkipWithError(("no GL window: " + gpu.error).c_str());
        return;
    }
    engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
    engine::Application::setPersistentDataPath(std::filesystem::temp_directory_path() / "marrowmere-window-bench");
    engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
    {
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine::Engine engine(config);
        auto screen = [] { return engine::UiModule::Screen{kWidth, kHeight, 1.0f}; };
        engine.addModule(std::make_unique<engine::PhysicsModule>());
        engine.addModule(std::make_unique<engine::AnimationModule>());
        auto ui = std::make_unique<engine::UiModule>(*gpu.renderer, nullptr, screen);
        engine::UiModule* interface = ui.get();
        engine.addModule(std::make_unique<TextureCanvasPass>(*interface));
        auto render = std::make_unique<engine::RenderModule>(*gpu.renderer, [] { return engine::Vec2(kWidth, kHeight); });
        engine::RenderModule* scene3d = render.get();
        engine.addModule(std::move(render));
        engine.addModule(std::make_unique<ScreenPass>(*gpu.renderer, *scene3d, true));
        engine.addModule(std::move(ui));
        engine.addModule(std::make_unique<ScreenPass>(*gpu.renderer, *scene3d, false));
        engine.addModule(std::make_unique<engine::AudioModule>());
        (void)interface;
        if (!engine::SceneManager::loadSceneNow("Game")) {
            state.SkipWithError("the Game scene did not load");
            return;
        }
        engine.frame();
        engine::Scene* s = engine::SceneManager::activeScene();
        if (engine::GameObject* begin = s->findByPath("HUD/Tutorial/Begin Button"))
            if (auto* b = begin->getComponent<engine::Button>(); b && begin->activeInHierarchy()) b->invokeClick();
        // Where the tests' screenshots of the hall stand: the front door behind, looking north.
        if (engine::GameObject* body = s->findByPath("Player/PlayerJoystick")) {
            body->transform().setPosition({7.2f, 1.15f, 1.4f});
            body->transform().setRotation(engine::mathf::euler(0.0f, 0.0f, 0.0f));
        }
        for (int i = 0; i < 30; ++i) {
            engine.frame();
            gpu.present();
        }
        const double start = processSeconds();
        for (auto _ : state) {
            engine.frame();
            gpu.present();
        }
        state.counters["processMsPerFrame"] = (processSeconds() - start) * 1000.0 / double(state.iterations());
        const auto& stats = scene3d->stats();
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["triangles"] = stats.triangles;
        state.counters["uiGraphics"] = interface->stats().graphics;
    }
    engine::AudioSystem::shutdown();
}
BENCHMARK(BM_WindowGameFrameInTheHall)->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace

int main(int argc, char** argv) {
    engine::GraphicsQuality& q = engine::GraphicsQuality::current();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quality=low") engine::GraphicsQuality::setLevel(engine::QualityLevel::Low);
        else if (a == "--bloom=off") q.bloom = false;
        else if (a == "--shadows=off") q.shadows = false;
        else if (a == "--grain=off") q.grain = false;
        else if (a == "--vignette=off") q.vignette = false;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
