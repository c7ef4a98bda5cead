#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Scene;

// A facility that takes part in the frame (physics, animation, rendering, audio, the platform).
// The core calls the hooks in the frame order; a module never calls behaviours except through
// the scene's callbacks.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Phase 1: platform events (input, focus, pause, quit).
    virtual void beginFrame() {}
    // Phase 2, once per fixed step after the behaviours' physics-step callbacks: world step, contacts.
    virtual void fixedStep(Scene& scene) {}
    // Phase 5: state machines, clip players, timelines.
    virtual void animate(Scene& scene) {}
    // Phase 7, after deferred destroys and scene loads: render, audio.
    virtual void endFrame(Scene* scene) {}
    // A scene was swapped in (or all were unloaded: null).
    virtual void sceneChanged(Scene* scene) {}
};

struct EngineConfig {
    // > 0: every frame advances exactly this many seconds (headless runs, tests); 0: the real clock.
    double fixedFrameTime = 0.0;
    uint32_t seed = 0x4D4D;
};

// The frame loop. One per application run; creating one starts a fresh run (clock, random
// generator and every class-level field reset).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    EngineModule& addModule(std::unique_ptr<EngineModule> module);
    template <class T> T* module() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // One frame: with the fixed frame time if set, else the real time since the last frame.
    void frame();
    void frame(double unscaledDeltaTime);

    // Platform notifications, delivered to behaviours in phase 1.
    void notifyFocus(bool hasFocus);
    void notifyPause(bool paused);

    // A delay added to every frame, to see how the game copes with slow frames: with a fixed
    // frame time it lengthens each frame's simulated time (and, with a window, sleeps as well, so
    // the real rate falls too); with the real clock the frame sleeps. 0 switches it off; at most 1 s.
    void setFrameDelay(double seconds);
    double frameDelay() const { return frameDelay_; }

    const EngineConfig& config() const { return config_; }
    double frameTime() const; // the frame time the next frame() will use with no argument
    uint64_t physicsSteps() const { return physicsSteps_; }

private:
    EngineConfig config_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    double accumulator_ = 0.0;
    uint64_t physicsSteps_ = 0;
    Scene* lastScene_ = nullptr;
    uint64_t lastLoadCount_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_;
    double simulatedRealtime_ = 0.0;
    double frameDelay_ = 0.0;
};

} // namespace engine
