/*
 * Drives a run frame by frame: frame(double) sets the clock, tells the modules about a changed
 * scene, then calls scene and modules in a fixed order of phases. Much of the state lies outside
 * the object, in the static SceneManager, Time, Random, ClassState and Application, which the
 * constructor resets for the new run. The object itself keeps the modules, the unspent fixed-step
 * time and the scene last announced.
 */
#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/AsyncInstantiation.h"
#include "engine/core/ClassState.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineConfig config) : config_(config) {
    currentEngine = this;
    SceneManager::unloadAll();
    ClassState::resetAll();
    Time::reset();
    Random::seed(config_.seed);
    Application::clearQuitRequest();
    // Both start at the same instant, so real time counts from 0 and the first frame is measured
    // from here.
    start_ = last_ = std::chrono::steady_clock::now();
}

// Modules hear that the scene is gone while all of them still exist, and only then are destroyed.
Engine::~Engine() {
    SceneManager::unloadAll();
    for (auto& m : modules_) m->sceneChanged(nullptr);
    modules_.clear();
    // A later engine may have taken the slot already; it keeps it.
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::current() { return currentEngine; }

EngineModule& Engine::addModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    // frame() announces changes only, so a late module learns of the running scene here. The next
    // frame() may announce the same scene again.
    if (Scene* s = SceneManager::activeScene()) modules_.back()->sceneChanged(s);
    return *modules_.back();
}

double Engine::frameTime() const {
    if (config_.fixedFrameTime > 0.0) return config_.fixedFrameTime;
    const auto now = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(now - last_).count();
}

// With a fixed time of 0.02 and a delay of 0.1 the frame advances 0.12. On the real clock the
// sleep already shows up in now - last_, so adding the delay would count it twice.
void Engine::frame() { frame(config_.fixedFrameTime > 0.0 ? frameTime() + frameDelay_ : frameTime()); }

void Engine::setFrameDelay(double seconds) {
    frameDelay_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1.0) : 0.0;
}

void Engine::notifyFocus(bool hasFocus) {
    if (Scene* s = SceneManager::activeScene()) s->broadcastFocus(hasFocus);
}

void Engine::notifyPause(bool paused) {
    if (Scene* s = SceneManager::activeScene()) s->broadcastPause(paused);
}

void Engine::frame(double unscaledDeltaTime) {
    const auto now = std::chrono::steady_clock::now();
    last_ = now;
    double realtime;
    if (config_.fixedFrameTime > 0.0) {
        simulatedRealtime_ += unscaledDeltaTime;
        realtime = simulatedRealtime_;
    } else {
        realtime = std::chrono::duration<double>(now - start_).count();
    }
    Time::beginFrame(unscaledDeltaTime, realtime);

    // A scene swapped in outside a frame (loadSceneNow, tests) is announced to the modules first.
    if (SceneManager::loadCount() != lastLoadCount_ || SceneManager::activeScene() != lastScene_) {
        lastLoadCount_ = SceneManager::loadCount();
        lastScene_ = SceneManager::activeScene();
        for (auto& m : modules_) m->sceneChanged(lastScene_);
    }

    // 1. platform events
    for (auto& m : modules_) m->beginFrame();

    Scene* scene = SceneManager::activeScene();
    if (scene) {
        // 2. fixed steps on scaled time; none while the time scale is 0
        scene->runStarts();
        accumulator_ += Time::scaledDeltaTimeExact();
        constexpr double kStep = Time::kFixedDeltaTime;
        // The tolerance lets a sum that rounding left just short of a step still count; the
        // remainder may then be slightly negative.
        while (accumulator_ + 1e-7 >= kStep) {
            accumulator_ -= kStep;
            Time::setInFixedStep(true);
            scene->runFixedUpdate();
            for (auto& m : modules_) m->fixedStep(*scene);
            Time::setInFixedStep(false);
            ++physicsSteps_;
        }
        // 3. frame callbacks, starts first
        scene->runStarts();
        scene->runUpdate();
        // 4. routines and delayed calls
        scene->runRoutines();
        AsyncInstantiation::pump(); // asynchronous prefab instances, within their frame budget
        // 5. animation
        for (auto& m : modules_) m->animate(*scene);
        // 6. after-frame callbacks and end-of-frame routines
        scene->runLateUpdate();
        scene->runEndOfFrame();
        // 7. deferred destroys, then scene loads
        scene->flushDestroys();
    }
    // Runs even with no active scene, so that a first one can be loaded.
    SceneManager::processLoads();
    // The count is compared too, since a new scene can lie at the old one's address.
    if (SceneManager::loadCount() != lastLoadCount_ || SceneManager::activeScene() != lastScene_) {
        lastLoadCount_ = SceneManager::loadCount();
        lastScene_ = SceneManager::activeScene();
        for (auto& m : modules_) m->sceneChanged(lastScene_);
    }
    // Asks again because processLoads() may have replaced the scene that `scene` points to.
    for (auto& m : modules_) m->endFrame(SceneManager::activeScene());
    // Headless with a fixed frame time the delay is simulated only (see setFrameDelay).
    if (frameDelay_ > 0.0 && !(config_.fixedFrameTime > 0.0 && Application::isHeadless()))
        std::this_thread::sleep_for(std::chrono::duration<double>(frameDelay_));
}

} // namespace engine
