/*
 * Turns a prefab name into a live instance in two stages: a worker thread reads the documents,
 * then pump() builds from them on the frame loop, step by step within a time and an object budget.
 * The handle and the loader's list share one Request, which carries the status, the error and the
 * result between them. A request leaves the list on release() or when the scene load count moves
 * on, yet its handles can still read it. pump() has to run each frame, since nothing else moves a
 * request on from Loading to a finished state.
 */
#include "engine/core/AsyncInstantiation.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"

namespace engine {

struct AsyncInstanceHandle::Request {
    std::string prefab;
    AsyncStatus status = AsyncStatus::Loading;
    bool released = false;
    std::string error;
    Handle<GameObject> instance;
    uint64_t sceneLoad = 0; // SceneManager::loadCount() at the request: the scene it belongs to
    struct Read {
        bool ok = false;
        SceneLoader::PrefabDocuments documents;
        std::string error;
    };
    // Comes from std::async, so destroying the last owner of a request whose read is still running
    // blocks until the worker ends.
    std::future<Read> reading;
    // Null while Loading means the read has not been taken over yet; pump() creates the builder
    // then, and success, failure or release drops it.
    std::unique_ptr<SceneLoader::Instancing> building;
};

namespace {

struct LoaderState {
    std::vector<std::shared_ptr<AsyncInstanceHandle::Request>> requests; // not yet released
    double budgetMs = 4.0;
    int budgetObjects = 64;
    double lastFrameMs = 0.0;
    double maxFrameMs = 0.0;
    // The scene load count that maxFrameMs was measured under; a different count restarts the
    // maximum.
    uint64_t statsSceneLoad = 0;
};

LoaderState& loader() {
    static LoaderState s;
    // The static initialiser adds the reset once, on the first use of the loader, however often
    // loader() is called.
    static const bool registered = [] {
        // A fresh run forgets every request; their scenes are gone with the old run.
        ClassState::add("AsyncInstantiation", [] {
            // The budgets are settings and not run state, so they are carried across the reset.
            const double ms = s.budgetMs;
            const int objects = s.budgetObjects;
            s = LoaderState{};
            s.budgetMs = ms;
            s.budgetObjects = objects;
        });
        return true;
    }();
    (void)registered;
    return s;
}

void fail(AsyncInstanceHandle::Request& r, std::string error) {
    r.status = AsyncStatus::Failed;
    r.error = std::move(error);
    // The builder is dropped without cancel(), because this also runs for requests whose scene is
    // already gone.
    r.building.reset();
}

} // namespace

bool AsyncInstanceHandle::isValid() const { return request_ && !request_->released; }
AsyncStatus AsyncInstanceHandle::status() const { return request_ ? request_->status : AsyncStatus::None; }
GameObject* AsyncInstanceHandle::result() const { return request_ ? request_->instance.get() : nullptr; }

const std::string& AsyncInstanceHandle::error() const {
    static const std::string none;
    return request_ ? request_->error : none;
}

const std::string& AsyncInstanceHandle::prefabName() const {
    static const std::string none;
    return request_ ? request_->prefab : none;
}

void AsyncInstanceHandle::release() {
    if (!request_ || request_->released) return;
    Request& r = *request_;
    r.released = true;
    // Only the scene the request was made in may be touched; after a scene change it is gone.
    const bool sameScene = r.sceneLoad == SceneManager::loadCount();
    if (r.building && sameScene) r.building->cancel();
    r.building.reset();
    if (GameObject* instance = r.instance.get(); instance && sameScene)
        if (Scene* scene = SceneManager::activeScene()) scene->destroy(instance);
    // Cleared so that result() gives null from now on, even before the scene has carried out the
    // destruction.
    r.instance = {};
    auto& all = loader().requests;
    // Only the list's reference goes; this handle keeps its own, so error() and prefabName() still
    // answer.
    all.erase(std::remove(all.begin(), all.end(), request_), all.end());
}

AsyncInstanceHandle AsyncInstantiation::instantiate(std::string prefabName) {
    auto r = std::make_shared<AsyncInstanceHandle::Request>();
    r->prefab = std::move(prefabName);
    r->sceneLoad = SceneManager::loadCount();
    if (!SceneManager::activeScene()) {
        fail(*r, r->prefab + ": no active scene to instance into");
    } else {
        // The worker touches no scene and nothing shared: files in, documents out.
        r->reading = std::async(std::launch::async, [name = r->prefab] {
            AsyncInstanceHandle::Request::Read read;
            read.ok = SceneLoader::readPrefabs(name, read.documents, read.error);
            return read;
        });
    }
    // A request that failed at once is listed as well, so stats() counts it as failed until it is
    // released or the scene changes.
    loader().requests.push_back(r);
    return AsyncInstanceHandle(r);
}

void AsyncInstantiation::setFrameBudget(double milliseconds, int objects) {
    // A budget of 0 ms is allowed: pump() then takes a single build step per frame in total,
    // because its loop tests the clock only after a step.
    loader().budgetMs = std::max(0.0, milliseconds);
    loader().budgetObjects = std::max(1, objects);
}

double AsyncInstantiation::frameBudgetMs() { return loader().budgetMs; }
int AsyncInstantiation::frameBudgetObjects() { return loader().budgetObjects; }

void AsyncInstantiation::pump() {
    using Clock = std::chrono::steady_clock;
    LoaderState& s = loader();
    const uint64_t sceneLoad = SceneManager::loadCount();
    if (s.statsSceneLoad != sceneLoad) {
        s.statsSceneLoad = sceneLoad;
        s.maxFrameMs = 0.0;
    }
    const auto start = Clock::now();
    const auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    // Shared by all requests of this frame: with a budget of 64, a first instance that finishes
    // after 40 steps leaves 24 for the next, time permitting.
    int objects = 0;
    Scene* scene = SceneManager::activeScene();
    // Requests of an unloaded scene: a pending one fails (its objects went with the scene, and
    // nothing of it may be touched), and none stays listed; their handles keep their answers.
    for (const auto& request : s.requests)
        if (request->sceneLoad != sceneLoad && request->status == AsyncStatus::Loading)
            fail(*request, request->prefab + ": the scene changed before the instance was complete");
    std::erase_if(s.requests, [&](const auto& request) { return request->sceneLoad != sceneLoad; });
    for (const auto& request : s.requests) {
        AsyncInstanceHandle::Request& r = *request;
        if (r.status != AsyncStatus::Loading) continue;
        if (!scene) {
            fail(r, r.prefab + ": no active scene to instance into");
            continue;
        }
        if (!r.building) {
            // A zero wait only polls, so a slow read delays its own request and not the frame.
            if (r.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
            // get() empties the future and may be called once. Either the builder is set below or
            // the request fails, and both keep later frames from coming back here.
            auto read = r.reading.get();
            if (!read.ok) {
                fail(r, read.error);
                continue;
            }
            r.building = std::make_unique<SceneLoader::Instancing>(*scene, r.prefab, std::move(read.documents));
        }
        // At least one step per request and frame, then as far as the budgets allow.
        do {
            r.building->step(1);
            ++objects;
        } while (!r.building->done() && objects < s.budgetObjects && elapsedMs() < s.budgetMs);
        if (r.building->done()) {
            // A finished build without a root is a failed one, and the builder holds the reason.
            if (GameObject* root = r.building->root()) {
                r.instance = root;
                r.status = AsyncStatus::Succeeded;
                r.building.reset();
            } else {
                // fail() takes the text by value, so the message survives the reset of the builder
                // it came from.
                fail(r, r.building->error());
            }
        }
        // Once a budget is spent the later requests wait for another frame, so older requests are
        // served first.
        if (objects >= s.budgetObjects || elapsedMs() >= s.budgetMs) break;
    }
    s.lastFrameMs = elapsedMs();
    s.maxFrameMs = std::max(s.maxFrameMs, s.lastFrameMs);
}

AsyncInstantiation::Stats AsyncInstantiation::stats() {
    Stats st;
    const LoaderState& s = loader();
    for (const auto& r : s.requests) {
        // A succeeded request whose instance is gone falls into none of the three counts, though
        // it is still listed.
        if (r->status == AsyncStatus::Loading) ++st.pending;
        else if (r->status == AsyncStatus::Succeeded && r->instance) ++st.loaded;
        else if (r->status == AsyncStatus::Failed) ++st.failed;
    }
    st.lastFrameMs = s.lastFrameMs;
    st.maxFrameMs = s.maxFrameMs;
    return st;
}

} // namespace engine
