#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace game {

// A trigger volume that raises Alert while an object with TargetTag is inside. Other behaviours
// poll the flag (the Book of Curses at the red door, the ceremony). There is no count: with two
// tagged objects inside, the first to leave clears Alert until the other's next stay sets it.
class AreaCollisionAlertSystem : public engine::Behaviour {
    MM_COMPONENT(AreaCollisionAlertSystem, engine::Behaviour)

public:
    std::string TargetTag; // exact tag of the objects that count
    bool Alert = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace game
