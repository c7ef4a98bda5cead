#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

// An asynchronous scene load in progress: built a few objects per frame, swapped in at the end
// of the frame in which it finishes.
class AsyncSceneLoad {
public:
    explicit AsyncSceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    // Empty when the load succeeded.
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    bool done_ = false;
    float progress_ = 0.0f;
    std::string error_;
};

// The one active scene. Loading replaces all its objects; class-level fields are kept.
class SceneManager {
public:
    static Scene* activeScene();
    static std::string activeSceneName();

    // Loads at the end of the current frame. A name that is not a plain scene name (see
    // SceneLoader::validSceneName) is refused at once: logged, lastError() set, nothing pending.
    static void loadScene(std::string_view name);
    // Builds over the coming frames without blocking one; swaps in when done.
    static std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);
    // Loads at once (start-up, tests, the console between frames). False and `error` on failure;
    // the previous scene then stays.
    static bool loadSceneNow(std::string_view name, std::string* error = nullptr);
    // Makes a scene built by hand the active one (tests).
    static Scene& setActiveScene(std::unique_ptr<Scene> scene);
    static bool loadPending();
    // The active scene has run a frame: its objects' start callbacks have run.
    static bool activeSceneStarted();
    // "\"Menu\" is active" or "no scene is active" (for answers after a failed load).
    static std::string describeActive();
    // The last load's error, empty after a successful load.
    static const std::string& lastError();
    // Counts completed loads (the console waits on it).
    static uint64_t loadCount();

    // Engine side: advance pending loads (end of frame) and tear everything down.
    static void processLoads();
    static void unloadAll();
    // Objects built per frame by asynchronous loads.
    static constexpr int kObjectsPerFrame = 64;
};

} // namespace engine
