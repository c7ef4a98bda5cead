/*
 * Keeps the active scene and at most one pending load in a single static state, and replaces the
 * first when the second is ready. Requests only start a build; processLoads() advances it and
 * takes the finished scene, while loadSceneNow() and setActiveScene() skip the pending slot. Each
 * successful path ends in swapIn(), which unloads the old scene, restarts the level clock and
 * activates the new one. A failed load leaves the active scene in place and records its message
 * for lastError().
 */
#include "engine/core/SceneManager.h"

#include <optional>

#include "engine/core/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Pending {
    std::shared_ptr<AsyncSceneLoad> request;
    std::unique_ptr<SceneLoader::Build> build;
    bool immediate = false; // loadScene(): all at once at the end of the frame
};

struct State {
    std::unique_ptr<Scene> active;
    std::optional<Pending> pending;
    std::string lastError;
    uint64_t loads = 0;
    bool resolverInstalled = false;
};

State& state() {
    static State s;
    return s;
}

void installResolver() {
    if (state().resolverInstalled) return;
    state().resolverInstalled = true;
    // The lambda asks for the active scene on each call instead of holding one, so a single
    // installation stays right across scene swaps. With no active scene, or no object at the path,
    // it throws rather than assigning null.
    FieldContext::setImmediateResolver([](const std::string& ref, FieldContext::Assign assign) {
        Scene* scene = SceneManager::activeScene();
        GameObject* object = scene ? scene->findByPath(ref) : nullptr;
        if (!object) throw FieldError("no object '" + ref + "' in the active scene");
        assign(object);
    });
}

// `scene` must not be null: it is activated without a check.
void swapIn(std::unique_ptr<Scene> scene) {
    State& s = state();
    if (s.active) s.active->unload();
    // Cleared before the new scene is stored, so activeScene() answers null, not the new scene,
    // while the old one is being destroyed.
    s.active.reset();
    s.active = std::move(scene);
    Time::markLevelLoaded();
    ++s.loads;
    s.lastError.clear();
    // Comes last, so code run by the activation already finds the new scene active,
    // timeSinceLevelLoad() at 0 and the load counted.
    s.active->activate();
}

} // namespace

Scene* SceneManager::activeScene() { return state().active.get(); }

std::string SceneManager::activeSceneName() { return state().active ? state().active->name() : std::string(); }

namespace {

// A refused name fails like a load that could not read its file: logged, the scene stays.
bool refuseName(std::string_view name, std::string* error) {
    std::string reason;
    if (SceneLoader::validSceneName(name, &reason)) return false;
    state().lastError = reason;
    Log::error("Scene load failed: " + reason);
    if (error) *error = reason;
    return true;
}

} // namespace

void SceneManager::loadScene(std::string_view name) {
    installResolver();
    if (refuseName(name, nullptr)) return;
    auto request = std::make_shared<AsyncSceneLoad>(std::string(name));
    state().pending = Pending{request, std::make_unique<SceneLoader::Build>(SceneLoader::sceneFile(name)), true};
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    installResolver();
    auto request = std::make_shared<AsyncSceneLoad>(std::string(name));
    // A refused name leaves an earlier pending load running and hands back a request that is
    // already done.
    if (refuseName(name, &request->error_)) {
        request->done_ = true;
        return request;
    }
    if (state().pending) {
        // A newer request wins; the older one reports it was superseded.
        state().pending->request->error_ = "superseded by a load of " + std::string(name);
        state().pending->request->done_ = true;
    }
    state().pending = Pending{request, std::make_unique<SceneLoader::Build>(SceneLoader::sceneFile(name)), false};
    return request;
}

bool SceneManager::loadSceneNow(std::string_view name, std::string* error) {
    installResolver();
    if (refuseName(name, error)) return false;
    auto result = SceneLoader::loadFile(SceneLoader::sceneFile(name));
    if (!result.scene) {
        state().lastError = result.error;
        Log::error("Scene load failed: " + result.error);
        if (error) *error = result.error;
        return false;
    }
    swapIn(std::move(result.scene));
    return true;
}

Scene& SceneManager::setActiveScene(std::unique_ptr<Scene> scene) {
    installResolver();
    swapIn(std::move(scene));
    return *state().active;
}

bool SceneManager::loadPending() { return state().pending.has_value(); }

bool SceneManager::activeSceneStarted() {
    const Scene* s = activeScene();
    return s && s->framesRun() > 0;
}

std::string SceneManager::describeActive() {
    const Scene* s = activeScene();
    return s ? "\"" + s->name() + "\" is active" : std::string("no scene is active");
}

const std::string& SceneManager::lastError() { return state().lastError; }

uint64_t SceneManager::loadCount() { return state().loads; }

void SceneManager::processLoads() {
    State& s = state();
    if (!s.pending) return;
    Pending& p = *s.pending;
    // An asynchronous load of 200 top-level objects needs at least four calls at 64 each; an
    // immediate one gets a budget meant to cover everything in one go.
    const bool finished = p.build->step(p.immediate ? (1 << 30) : kObjectsPerFrame);
    if (p.immediate)
        while (!p.build->done()) p.build->step(1 << 30);
    p.request->progress_ = p.build->progress();
    if (!p.build->done()) return;
    (void)finished;
    // `p` refers into the pending slot, so what is still needed is taken out before the reset. The
    // slot is emptied ahead of swapIn() so that a load requested while the new scene activates is
    // kept as the next one.
    auto request = p.request;
    std::unique_ptr<Scene> scene = p.build->takeScene();
    std::string error = p.build->error();
    s.pending.reset();
    if (!scene) {
        s.lastError = error;
        Log::error("Scene load failed: " + error);
        request->error_ = error;
        request->done_ = true;
        return;
    }
    swapIn(std::move(scene));
    // Marked done only after the swap, so a request that is done without an error has had its
    // scene swapped in.
    request->progress_ = 1.0f;
    request->done_ = true;
}

void SceneManager::unloadAll() {
    State& s = state();
    s.pending.reset();
    if (s.active) s.active->unload();
    s.active.reset();
}

} // namespace engine
