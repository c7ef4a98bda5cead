#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;   // engine/physics
struct Collision; // engine/physics
template <class T> class TypeBuilder;

// Declares the reflection hooks of a component or record class. Put it first in the class body;
// define the registration with MM_REGISTER_TYPE(Class) in the .cpp and a static reflect().
#define MM_COMPONENT(Class, BaseClass)                                                                        \
public:                                                                                                       \
    using Base = BaseClass;                                                                                   \
    static const ::engine::TypeInfo& staticType();                                                            \
    const ::engine::TypeInfo& type() const override { return staticType(); }                                  \
    static void reflect(::engine::TypeBuilder<Class>& t);                                                     \
                                                                                                              \
private:

// Everything attached to a scene object: the engine's own components (transform, colliders,
// lights, widgets) and the game's behaviours. The lifecycle, in the order the engine calls it:
// awake (first activation), onEnable, start (once, before the first frame callback, after every
// object of the scene exists), fixedUpdate / update / lateUpdate each frame, onDisable, onDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    static const TypeInfo& staticType();
    virtual const TypeInfo& type() const { return staticType(); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // Timed routines, owned by this component and stopped when its object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed calls of an operation by name (the type registry's operations with no argument).
    // They keep running while the component is disabled, like routines do not.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    // Calls an operation of this component through the type registry; false when there is none.
    bool callOperation(std::string_view operation, const std::vector<Json>& args = {});

    // Lifecycle callbacks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(Collision& collision) {}
    virtual void onApplicationFocus(bool hasFocus) {}
    virtual void onApplicationPause(bool paused) {}
    // Root displacement from the animation step, for components that move their object themselves.
    virtual void onAnimatorMove() {}
    // After the scene file set this component's fields (all references resolved): validate here.
    virtual void onValidate() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable delivered, onDisable owed
    bool destroyQueued_ = false;
};

// Behaviours are the game's components; the distinction is only one of naming.
class Behaviour : public Component {
    MM_COMPONENT(Behaviour, Component)
};

} // namespace engine
