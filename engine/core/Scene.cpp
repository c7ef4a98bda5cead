/*
 * Owns a tree of game objects and turns their active and enabled state into callbacks.
 * refreshComponent() compares what a component should receive with what it already received, and
 * adds it to or drops it from the raw-pointer lists that the frame phases walk. A newly enabled
 * component first passes through startQueue_, and runList() skips it until runStarts() has started
 * it. Callbacks can re-enter nearly all of this, so work is done on handles, fixed counts or
 * flags, and erasing waits for a quiet point. Queued objects are freed in flushDestroys(), and
 * finished routines in compactRoutines().
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Designers' delays are floats (0.1 is not exact); without slack a wait of five 0.02 s frames
// could slip to the sixth.
constexpr double kTimeSlack = 1e-5;
} // namespace

// One started coroutine. The entry owns the coroutine frame through `handle` and must destroy it
// exactly once, clearing the handle whenever the entry outlives the frame.
struct Scene::RoutineEntry {
    RoutineId id;
    Component* owner;
    Routine::Handle handle;
    // Frame count at the last resume; runRoutines() uses it to avoid resuming a routine twice in
    // one frame.
    uint64_t lastFrame;
    // True while the coroutine body is on the call stack. Its frame must not be destroyed then, so
    // stopping it only sets `dead` and resume() frees it afterwards.
    bool running = false;
    bool dead = false;
};

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Objects of a scene that never went live get no callbacks; a live one is unloaded first.
    if (live_) unload();
    // Coroutine frames go before the objects, since destroying a frame runs the destructors of its
    // locals, which may still refer to components.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    roots_.clear();
    objects_.clear();
}

// The scene keeps ownership and the returned pointer is only borrowed. An object is listed either
// in its parent's children or in roots_, not in both.
GameObject* Scene::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = owned.get();
    objects_.push_back(std::move(owned));
    if (parent) {
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_.get());
        object->transform_->markDirty();
    } else {
        roots_.push_back(object);
    }
    return object;
}

// Only marks and queues. The memory stays valid until flushDestroys(), while the name and tag
// searches skip the object from now on.
void Scene::destroy(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Scene::destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    if (component == &component->gameObject().transform()) {
        Log::error("A transform cannot be removed; destroy its object instead");
        return;
    }
    component->destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Scene::discard(GameObject* object) {
    if (!object) return;
    // The subtree is collected before anything is unlinked or freed, because the walk reads each
    // object's child list.
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        doomed.push_back(o);
        for (Transform* t : o->transform_->children_) stack.push_back(&t->gameObject());
    }
    if (Transform* p = object->transform_->parent_) std::erase(p->children_, object->transform_.get());
    else std::erase(roots_, object);
    // The phase lists and routine entries hold raw pointers to these components, so they must let
    // go before the objects are erased below.
    for (GameObject* o : doomed)
        for (auto& c : o->components_) {
            removeFromSchedule(*c);
            stopRoutines(*c);
        }
    std::erase_if(objects_, [&doomed](const std::unique_ptr<GameObject>& o) {
        return std::find(doomed.begin(), doomed.end(), o.get()) != doomed.end();
    });
}

// Splits at the first slash: "Level/Door/Knob" looks for a root "Level" and asks its transform for
// "Door/Knob". If several roots share the name, the next is tried when the rest is not found. An
// empty path gives null.
GameObject* Scene::findByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// A linear scan in creation order, so among objects of the same name the oldest match wins.
GameObject* Scene::findByName(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_)
        if (o->name() == name && !o->destroyQueued_ && (includeInactive || o->activeInHierarchy())) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->tag() == tag && !o->destroyQueued_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag() == tag && !o->destroyQueued_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::findAllByName(std::string_view name) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->name() == name && !o->destroyQueued_) out.push_back(o.get());
    return out;
}

std::vector<Component*> Scene::findComponentsOfType(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (const auto& o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (o->destroyQueued_) continue;
        // The transform is held apart from components_, so the loop below would miss it.
        if (type.isA(Transform::staticType())) out.push_back(&o->transform());
        for (const auto& c : o->components_)
            if (!c->destroyQueued_ && c->type().isA(type)) out.push_back(c.get());
    }
    return out;
}

// The depth is a counter so that holds can nest; only the release of the outermost one wakes
// anything.
Scene::CallbackHold::CallbackHold(Scene& scene) : scene_(scene) { ++scene_.holdDepth_; }

Scene::CallbackHold::~CallbackHold() {
    if (--scene_.holdDepth_ == 0 && scene_.live_) {
        // Wake whatever was built meanwhile, roots first, in creation order.
        std::vector<Handle<GameObject>> roots;
        for (GameObject* r : scene_.roots_) roots.emplace_back(r);
        for (auto& h : roots)
            if (GameObject* r = h.get()) scene_.refreshSubtree(*r);
    }
}

// --- lifecycle -------------------------------------------------------------------------------

void Scene::refreshComponent(Component& c) {
    // Can be called repeatedly: awoken_ and enabledCalled_ record what was delivered, so a call
    // with unchanged state triggers no callback.
    if (!live_ || holdDepth_ > 0) return;
    GameObject& owner = c.gameObject();
    const bool active = owner.activeInHierarchy() && !owner.destroyQueued_ && !c.destroyQueued_;
    // Waking depends on the object being active, not on enabled_, so a disabled component on an
    // active object gets awake() but no onEnable().
    if (active && !c.awoken_) {
        // Set before the call, so that a refresh triggered from inside awake() does not wake the
        // component a second time.
        c.awoken_ = true;
        c.awake();
    }
    // Re-read: awake may have changed the object or the component.
    const bool shouldRun = owner.activeInHierarchy() && !owner.destroyQueued_ && !c.destroyQueued_ && c.enabled_;
    if (shouldRun && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        // Scheduled before onEnable(), so if that callback disables the component again, the
        // nested refresh finds the entries and removes them.
        addToSchedule(c);
        c.onEnable();
    } else if (!shouldRun && c.enabledCalled_) {
        c.enabledCalled_ = false;
        removeFromSchedule(c);
        c.onDisable();
    }
    // Routines end when the object becomes inactive; disabling just the component leaves them
    // running.
    if (!owner.activeInHierarchy()) stopRoutines(c);
}

void Scene::refreshSubtree(GameObject& root) {
    if (!live_ || holdDepth_ > 0) return;
    // Handles: callbacks may destroy or re-parent anything below.
    Handle<GameObject> self(&root);
    std::vector<Handle<Component>> comps;
    comps.emplace_back(root.transform_.get());
    for (const auto& c : root.components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.get()) refreshComponent(*c);
    // A callback above may have freed this very object, after which `root` must not be touched.
    if (!self) return;
    // Listed only after the object's own callbacks, so children they created are visited too.
    // Parents therefore wake before their children.
    std::vector<Handle<GameObject>> children;
    for (Transform* t : root.transform_->children_) children.emplace_back(&t->gameObject());
    for (auto& h : children)
        if (GameObject* child = h.get()) refreshSubtree(*child);
}

// Expects parent_ to hold the new parent already. The subtree is refreshed because active state is
// inherited, so a move under an inactive parent disables it.
void Scene::onParentChanged(GameObject& object, GameObject* oldParent) {
    if (!object.transform_->parent_) {
        if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) roots_.push_back(&object);
    } else {
        std::erase(roots_, &object);
    }
    refreshSubtree(object);
}

void Scene::addToSchedule(Component& c) {
    const uint32_t cb = c.type().callbacks;
    if (cb & kUpdate) updateList_.push_back(&c);
    if (cb & kFixedUpdate) fixedList_.push_back(&c);
    if (cb & kLateUpdate) lateList_.push_back(&c);
    // A component toggled before its first start can be queued twice; runStarts() skips the second
    // entry through started_.
    if (!c.started_) startQueue_.emplace_back(&c);
}

void Scene::removeFromSchedule(Component& c) {
    // Nulled, not erased: a frame phase may be iterating the list right now.
    for (auto* list : {&updateList_, &fixedList_, &lateList_})
        for (auto& entry : *list)
            if (entry == &c) {
                entry = nullptr;
                // Asks runLateUpdate() or flushDestroys() to drop the null entries once no phase
                // is walking the lists.
                updateDirty_ = true;
            }
}

void Scene::compact(std::vector<Component*>& list) { std::erase(list, nullptr); }

void Scene::activate() {
    if (live_) return;
    // Must come before the walk, since refreshSubtree() returns at once while the scene is not
    // live.
    live_ = true;
    std::vector<Handle<GameObject>> roots;
    for (GameObject* r : roots_) roots.emplace_back(r);
    for (auto& h : roots)
        if (GameObject* r = h.get()) refreshSubtree(*r);
}

void Scene::runStarts() {
    // Start callbacks may enable more components; they start in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        // A component disabled before its turn loses its place here, but addToSchedule() queues it
        // again when it is next enabled.
        if (!c || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->start();
    }
    startQueue_.clear();
}

template <class F> void Scene::runList(std::vector<Component*>& list, F&& call) {
    // The count is taken up front, so components enabled during the pass wait for the next one.
    // The size is still checked each step because unload() may empty the list, and indexes survive
    // a reallocation where iterators would not.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->enabledCalled_ && c->started_) call(*c);
    }
}

void Scene::runFixedUpdate() {
    runList(fixedList_, [](Component& c) { c.fixedUpdate(); });
}

void Scene::runUpdate() {
    runList(updateList_, [](Component& c) { c.update(); });
    // Counted after the pass, so update callbacks of the first frame still read 0.
    ++framesRun_;
}

void Scene::runLateUpdate() {
    runList(lateList_, [](Component& c) { c.lateUpdate(); });
    if (updateDirty_) {
        compact(updateList_);
        compact(fixedList_);
        compact(lateList_);
        updateDirty_ = false;
    }
}

// --- routines and delayed calls --------------------------------------------------------------

RoutineId Scene::startRoutine(Component& owner, Routine routine) {
    // Ids start at 1, so 0 can stand for "nothing was started".
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    // Takes the frame away from the Routine object, whose destructor would otherwise destroy it
    // when this function returns.
    entry->handle = routine.release();
    entry->lastFrame = Time::frameCount();
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    const RoutineId id = e.id;
    // Runs at once up to its first wait, like a function call. `e` stays valid: entries are
    // heap-allocated and only removed in compactRoutines().
    resume(e);
    return id;
}

// Runs the coroutine to its next wait or its end, then frees the frame if it finished, failed or
// was stopped meanwhile. Returns false if there was nothing to resume.
bool Scene::resume(RoutineEntry& e) {
    if (e.dead || !e.handle) return false;
    e.running = true;
    // Clears the old wait; the next co_await of a wait object fills it in again through the
    // promise.
    e.handle.promise().wait = {};
    e.lastFrame = Time::frameCount();
    e.handle.resume();
    e.running = false;
    // The promise caught the exception, so it does not leave handle.resume() by itself. It is
    // rethrown here only to read its message, and one failing routine does not break the frame
    // loop.
    if (auto error = e.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Log::error("Routine of " + e.owner->gameObject().path() + " failed: " + ex.what());
        } catch (...) {
            Log::error("Routine of " + e.owner->gameObject().path() + " failed");
        }
        e.dead = true;
    }
    // The coroutine suspends at its end instead of freeing itself, which is why done() can be
    // asked here and the frame must be destroyed by hand.
    if (e.handle.done()) e.dead = true;
    if (e.dead) {
        e.handle.destroy();
        e.handle = {};
    }
    return true;
}

// Unknown or already finished ids are ignored. A routine may stop itself: it then runs on to its
// next wait, and resume() destroys it there.
void Scene::stopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id && !e->dead) {
            e->dead = true;
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

void Scene::stopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner && !e->dead) {
            e->dead = true;
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

std::size_t Scene::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; }));
}

// Erases finished entries. Running ones stay because a resume() further up the stack still holds a
// reference to them, and a frame left by destroyNow() is freed here.
void Scene::compactRoutines() {
    std::erase_if(routines_, [](const auto& e) {
        if (!e->dead || e->running) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

void Scene::runRoutines() {
    const uint64_t frame = Time::frameCount();
    // Index loop: routines started by resumed routines are appended and wait for the next pass.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        // A routine started in update() of frame 10 that awaits nextFrame() is skipped in that
        // frame's pass, because lastFrame is 10, and resumes in frame 11.
        if (e.dead || e.running || e.lastFrame == frame) continue;
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: ready = true; break;
        // With `until` at 5.0, a clock at 4.999995 is enough, since adding the slack gives
        // 5.000005.
        case RoutineWait::Kind::Seconds: ready = Time::time() + kTimeSlack >= w.until; break;
        case RoutineWait::Kind::SecondsRealtime: ready = Time::unscaledTime() + kTimeSlack >= w.until; break;
        case RoutineWait::Kind::Condition: ready = !w.condition || w.condition(); break;
        case RoutineWait::Kind::EndOfFrame: break;
        }
        if (ready) resume(e);
    }

    // Delayed calls due by now (scaled game time). A call may schedule itself again.
    const double now = Time::time() + kTimeSlack;
    // Due calls are copied out first, because the operations may add to delayed_ while they run.
    std::vector<DelayedCall> due;
    for (auto& d : delayed_)
        if (!d.cancelled && d.due <= now) due.push_back(d);
    std::erase_if(delayed_, [now](const DelayedCall& d) { return d.cancelled || d.due <= now; });
    for (auto& d : due) {
        if (d.repeat > 0.0) {
            DelayedCall again = d;
            // Counts from the planned time, not from now, so lateness does not add up: a call due
            // at 2.0 with repeat 0.5 that runs at 2.03 is next due at 2.5.
            again.due = d.due + d.repeat;
            // Queued before the operation runs, so that the operation can end its own repetition
            // with cancelInvoke().
            delayed_.push_back(again);
        }
        Component* target = d.target.get();
        if (!target) continue;
        if (!target->callOperation(d.op))
            Log::warning("Delayed call " + d.op + " of " + target->gameObject().path() + ": no such operation");
    }
    compactRoutines();
}

// Does not look at lastFrame, so a routine that reached endOfFrame() earlier in this frame resumes
// in it. One that awaits it again waits for the next pass, as each entry is visited once.
void Scene::runEndOfFrame() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.dead || e.running) continue;
        if (e.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame) resume(e);
    }
    compactRoutines();
}

// Nothing runs here, even with no delay; runRoutines() makes the call. At time 3.0, delay 2 and
// repeat 1 give 5.0, then 6.0. A negative delay counts as 0, and a repeat of 0 or less means once.
void Scene::invoke(Component& target, std::string_view op, double delay, double repeat) {
    delayed_.push_back({Handle<Component>(&target), std::string(op), Time::time() + std::max(0.0, delay), repeat});
}

// Only marks the calls; the next runRoutines() erases them.
void Scene::cancelInvoke(const Component& target, std::string_view op) {
    for (auto& d : delayed_)
        if (d.target.get() == &target && (op.empty() || d.op == op)) d.cancelled = true;
}

bool Scene::isInvoking(const Component& target, std::string_view op) const {
    for (const auto& d : delayed_)
        if (!d.cancelled && d.target.get() == &target && (op.empty() || d.op == op)) return true;
    return false;
}

// --- destruction -----------------------------------------------------------------------------

void Scene::teardown(GameObject& object) {
    // Children first: a parent's onDestroy may still look at them, as at unload.
    for (Transform* t : object.transform_->children_) teardown(t->gameObject());
    // Indexed with the size read anew, as callbacks may add components to the object. The
    // transform is retired last, and nothing is freed in teardown().
    for (std::size_t i = 0; i < object.components_.size(); ++i) retire(*object.components_[i]);
    retire(*object.transform_);
}

// Callbacks run while the subtree is still linked and whole. Only then is it unlinked, collected
// and freed, so children added by those callbacks are freed with it.
void Scene::destroyNow(GameObject& object) {
    teardown(object);
    if (Transform* p = object.transform_->parent_) std::erase(p->children_, object.transform_.get());
    else std::erase(roots_, &object);
    // Collect the subtree, then free it.
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        doomed.push_back(o);
        for (Transform* t : o->transform_->children_) stack.push_back(&t->gameObject());
    }
    for (GameObject* o : doomed) {
        o->destroyQueued_ = true;
        // Catches routines started by onDestroy(), which runs after retire() has stopped the
        // earlier ones. `dead` is tested first because the owner of a dead entry may already be
        // freed.
        for (auto& e : routines_)
            if (!e->dead && &e->owner->gameObject() == o) e->dead = true;
    }
    std::erase_if(objects_, [&doomed](const std::unique_ptr<GameObject>& o) {
        return std::find(doomed.begin(), doomed.end(), o.get()) != doomed.end();
    });
}

// Flags are cleared before each callback, so a repeated call delivers nothing twice. Routines and
// delayed calls are stopped after onDisable(), which covers those it starts itself.
void Scene::retire(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        removeFromSchedule(c);
        c.onDisable();
    }
    stopRoutines(c);
    cancelInvoke(c, {});
    if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
    }
}

void Scene::destroyComponentNow(Component& c) {
    GameObject& owner = c.gameObject();
    retire(c);
    std::erase_if(owner.components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Scene::flushDestroys() {
    // onDestroy callbacks may queue further destroys; drain until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out because callbacks may append to it during the loop; such
        // additions are handled in the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : components)
            if (Component* c = h.get()) destroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // The handle is empty if the object already went with its parent earlier in this loop.
        for (auto& h : objects)
            if (GameObject* o = h.get()) destroyNow(*o);
    }
    compactRoutines();
    // Destroying nulls list entries after runLateUpdate() has compacted, so the lists are
    // compacted again here.
    if (updateDirty_) {
        compact(updateList_);
        compact(fixedList_);
        compact(lateList_);
        updateDirty_ = false;
    }
}

template <class F> void Scene::forEachLiveComponent(F&& call) {
    // Handles: a callback may destroy or disable any component.
    std::vector<Handle<Component>> live;
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (c->enabledCalled_) live.emplace_back(c.get());
    // enabledCalled_ is checked again because an earlier callback may have disabled the component;
    // those enabled during the loop are not called.
    for (auto& h : live)
        if (Component* c = h.get(); c && c->enabledCalled_) call(*c);
}

void Scene::broadcastFocus(bool hasFocus) {
    forEachLiveComponent([hasFocus](Component& c) { c.onApplicationFocus(hasFocus); });
}

void Scene::broadcastPause(bool paused) {
    forEachLiveComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

void Scene::unload() {
    if (!live_) return;
    // A copy, since callbacks may create or move root objects while the loop runs.
    auto roots = roots_;
    for (GameObject* r : roots) teardown(*r);
    // Cleared only after the teardown; from here on refreshes do nothing. The objects themselves
    // stay allocated until the scene is destroyed.
    live_ = false;
    for (auto& e : routines_) {
        e->dead = true;
        // When unload() is called from inside a routine, that routine's frame is left for resume()
        // to destroy.
        if (e->handle && !e->running) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    delayed_.clear();
    startQueue_.clear();
    updateList_.clear();
    fixedList_.clear();
    lateList_.clear();
}

} // namespace engine
