#pragma once

#include "engine/core/Reflect.h"

namespace game {

// The roaming eye of the Portal Eyes spell: every 2 s it picks a new random orientation and
// turns smoothly toward it.
class PortalEyesSpellAnimation : public engine::Behaviour {
    MM_COMPONENT(PortalEyesSpellAnimation, engine::Behaviour)

public:
    bool noTarget = true;
    engine::Quat qTo{1.0f, 0.0f, 0.0f, 0.0f}; // the orientation turned toward
    float speed = 1.25f;   // not read
    float rotateSpeed = 3.0f; // slerp factor per second
    float timer = 0.0f;    // s since the last pick

    static constexpr float kPickEvery = 2.0f; // s

    void start() override;
    void update() override;
};

} // namespace game
