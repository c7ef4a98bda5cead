/*
 * Searches and prints the event list that all probes share, and carries out the action a probe was
 * given for trigger enters.
 */
#include "PhysicsProbe.h"

#include "engine/core/Scene.h"

MM_REGISTER_TYPE(PhysicsProbe)
void PhysicsProbe::reflect(engine::TypeBuilder<PhysicsProbe>&) {}

int PhysicsProbe::count(const std::string& kind, const std::string& self, const std::string& other) {
    int n = 0;
    for (const Event& e : Events)
        if (e.kind == kind && e.self == self && (other.empty() || e.other == other)) ++n;
    return n;
}

std::vector<std::string> PhysicsProbe::sequence(bool withStays) {
    std::vector<std::string> out;
    for (const Event& e : Events)
        if (withStays || e.kind != "stay") out.push_back(e.self + "." + e.kind + "(" + e.other + ")");
    return out;
}

// onTriggerEnter() notes the event before calling this, so the other object's name and position
// are read while it still exists, even with DestroyOther.
void PhysicsProbe::act(engine::Collider& other) {
    switch (OnEnter) {
    case Action::None:
        break;
    case Action::DeactivateOther:
        other.gameObject().setActive(false);
        break;
    case Action::DisableOtherCollider:
        other.setEnabled(false);
        break;
    case Action::DestroyOther:
        other.gameObject().scene().destroy(&other.gameObject());
        break;
    case Action::DeactivateSelf:
        gameObject().setActive(false);
        break;
    }
}
