#pragma once

#include "engine/core/Reflect.h"

namespace game {

// Sits on a heal pickup (tag "Heal"): how much health taking it gives back.
class HealConnection : public engine::Behaviour {
    MM_COMPONENT(HealConnection, engine::Behaviour)

public:
    float HealAmount = 0.0f; // health points (full health is 100)
};

} // namespace game
