#pragma once

#include "engine/core/Reflect.h"

namespace game {

// A trigger volume where the player would fall out of the house: touching it kills the player.
class PlayerFallingOffProtector : public engine::Behaviour {
    MM_COMPONENT(PlayerFallingOffProtector, engine::Behaviour)

public:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
};

} // namespace game
