#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Reflect.h"

namespace game {

// Pulses a bool parameter of a state machine: StartChange sets it, and it is cleared again
// ResetTime seconds of frame time later.
class AnimatorClipChanger : public engine::Behaviour {
    MM_COMPONENT(AnimatorClipChanger, engine::Behaviour)

public:
    bool StartChange = false;
    engine::Handle<engine::Animator> MyAnimator;
    std::string AnimationClipBoolName;
    float ResetTime = 0.0f; // s, pulse length
    float ResetTimer = 0.0f;

    void start() override;
    void update() override;
};

} // namespace game
