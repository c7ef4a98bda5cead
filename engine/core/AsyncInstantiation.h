#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace engine {

class GameObject;

enum class AsyncStatus { None, Loading, Succeeded, Failed };

// The request handle of an asynchronous prefab instance. Copies share the request. Valid from
// the request until release(); a default handle is invalid.
class AsyncInstanceHandle {
public:
    AsyncInstanceHandle() = default;

    bool isValid() const;
    AsyncStatus status() const;
    bool isDone() const { return status() == AsyncStatus::Succeeded || status() == AsyncStatus::Failed; }
    // The instance once succeeded (null after it is destroyed or released).
    GameObject* result() const;
    const std::string& error() const;
    const std::string& prefabName() const;

    // Ends the request: a pending one stops (what was built is taken back), a finished instance
    // is destroyed at the end of the frame. Idempotent; destroying the instance yourself as well
    // is safe.
    void release();

    struct Request; // the shared request state (AsyncInstantiation's business)

private:
    friend class AsyncInstantiation;
    explicit AsyncInstanceHandle(std::shared_ptr<Request> request) : request_(std::move(request)) {}
    std::shared_ptr<Request> request_;
};

// Prefab instances made without a frame's hitch: a worker thread reads and parses the prefab's
// files, then the frame loop builds the instance into the active scene a few objects at a time,
// within a per-frame time budget and object budget, and activates it whole when it is complete.
// Requests die with the scene they were made in.
class AsyncInstantiation {
public:
    struct Stats {
        std::size_t pending = 0;   // reading or building
        std::size_t loaded = 0;    // succeeded and not released
        std::size_t failed = 0;    // failed and not released
        double lastFrameMs = 0.0;  // main-thread time spent in the last frame
        double maxFrameMs = 0.0;   // the most spent in one frame since the scene started
    };

    // Into the active scene, at the prefab's own transform, no parent. Without an active scene
    // the handle fails at once.
    static AsyncInstanceHandle instantiate(std::string prefabName);

    // Main-thread work per frame: milliseconds and top-level prefab children (at least one each
    // frame while something is pending, so a load always finishes).
    static void setFrameBudget(double milliseconds, int objects);
    static double frameBudgetMs();
    static int frameBudgetObjects();

    // Called by the engine once per frame: finished reads start building, builds go on.
    static void pump();
    static Stats stats();
};

} // namespace engine
