#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// The objects of one loaded scene, and the schedule of their callbacks, routines and delayed calls.
// A scene is built (by the loader or by hand) with callbacks held back, then made live with
// activate(); the frame loop then drives it phase by phase.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLive() const { return live_; }
    // Frames this scene has run; from 1 on, the start callbacks of its objects have run.
    std::uint64_t framesRun() const { return framesRun_; }

    // Objects. A new object is active; in a live scene its components wake as they are added,
    // unless callbacks are held (see CallbackHold).
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; idempotent. Children go with their parent.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Removes a subtree that never woke (a failed build) at once, with no callbacks.
    void discard(GameObject* object);
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    template <class F> void forEachObject(F&& f) const {
        for (const auto& o : objects_) f(*o);
    }

    // Finding. Paths are object names from the root joined by "/".
    GameObject* findByPath(std::string_view path) const;
    GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const; // active objects only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllByName(std::string_view name) const; // including inactive
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* c = o->getComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* c : o->getComponents<T>()) out.push_back(c);
        }
        return out;
    }
    std::vector<Component*> findComponentsOfType(const TypeInfo& type, bool includeInactive = false) const;

    // Holds awake/onEnable while a subtree is being built and configured (prefab instances,
    // scene files); releasing the hold wakes whatever became active meanwhile.
    class CallbackHold {
    public:
        explicit CallbackHold(Scene& scene);
        ~CallbackHold();
        CallbackHold(const CallbackHold&) = delete;
        CallbackHold& operator=(const CallbackHold&) = delete;

    private:
        Scene& scene_;
    };

    // Frame phases, called by the engine in this order.
    void activate();        // the scene goes live: awake and onEnable of every active component
    void runStarts();       // pending start callbacks
    void runFixedUpdate();  // physics-step callbacks
    void runUpdate();
    void runRoutines();     // routines waiting a frame, seconds or a condition; then due delayed calls
    void runLateUpdate();
    void runEndOfFrame();   // routines waiting for the end of the frame
    void flushDestroys();
    void broadcastFocus(bool hasFocus);
    void broadcastPause(bool paused);
    // Tears everything down with onDisable/onDestroy (scene unload).
    void unload();

    // Routine and delayed-call bookkeeping (used by Component).
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    std::size_t routineCount() const;
    void invoke(Component& target, std::string_view op, double delay, double repeat);
    void cancelInvoke(const Component& target, std::string_view op); // empty op: all of target's
    bool isInvoking(const Component& target, std::string_view op) const;

    // Lifecycle bookkeeping (used by GameObject and Component).
    void refreshSubtree(GameObject& root);
    void refreshComponent(Component& component);
    void onParentChanged(GameObject& object, GameObject* oldParent);

private:
    struct RoutineEntry;
    struct DelayedCall {
        Handle<Component> target;
        std::string op;
        double due;
        double repeat;
        bool cancelled = false;
    };

    void addToSchedule(Component& c);
    void removeFromSchedule(Component& c);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    // onDisable (if owed), routines and delayed calls stopped, onDestroy (if it woke).
    void retire(Component& component);
    template <class F> void forEachLiveComponent(F&& call);
    void teardown(GameObject& object);
    bool resume(RoutineEntry& entry);
    void compactRoutines();
    static void compact(std::vector<Component*>& list);
    template <class F> static void runList(std::vector<Component*>& list, F&& call);

    std::string name_;
    bool live_ = false;
    std::uint64_t framesRun_ = 0;
    int holdDepth_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;

    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> lateList_;
    bool updateDirty_ = false;
    std::vector<Handle<Component>> startQueue_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<DelayedCall> delayed_;

    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
};

} // namespace engine
