#pragma once

#include "engine/core/Reflect.h"

namespace game {

class SafeItemController;

// The volume in front of a safe. While the player stands in it and has tapped at the safe
// (SafeInputManager.triggerInteractKey), it keeps the safe's screen open.
class SafeTrigger : public engine::Behaviour {
    MM_COMPONENT(SafeTrigger, engine::Behaviour)

public:
    engine::Handle<SafeItemController> _safeItemController;
    bool canUse = false; // a "Player"-tagged collider is inside

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace game
