#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

// Records every trigger and contact callback of its object into one shared list, and can act
// on the other collider from inside a callback (the re-entrancy tests).
class PhysicsProbe : public engine::Behaviour {
    MM_COMPONENT(PhysicsProbe, engine::Behaviour)
public:
    struct Event {
        std::string kind; // "enter", "stay", "exit", "collision"
        std::string self;
        std::string other;
        engine::Vec3 otherPosition{0.0f};
        engine::Collision collision;
    };
    enum class Action { None, DeactivateOther, DisableOtherCollider, DestroyOther, DeactivateSelf };

    static inline std::vector<Event> Events;
    Action OnEnter = Action::None;

    void onTriggerEnter(engine::Collider& other) override {
        note("enter", other);
        act(other);
    }
    void onTriggerStay(engine::Collider& other) override { note("stay", other); }
    void onTriggerExit(engine::Collider& other) override { note("exit", other); }
    void onCollisionEnter(engine::Collision& c) override {
        Events.push_back({"collision", gameObject().name(), c.gameObject->name(),
                          c.gameObject->transform().position(), c});
    }

    // Events of one kind seen by `self` (and naming `other` when given).
    static int count(const std::string& kind, const std::string& self, const std::string& other = "");
    // "self.kind(other)" for every event, in order; stays left out unless asked.
    static std::vector<std::string> sequence(bool withStays = false);

private:
    void note(const char* kind, engine::Collider& other) {
        Events.push_back(
            {kind, gameObject().name(), other.gameObject().name(), other.transform().position(), {}});
    }
    void act(engine::Collider& other);
};
