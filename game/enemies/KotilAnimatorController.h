#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Reflect.h"

namespace game {

// On Kotil's body: each time the body is shown it takes one of its four body animations at
// random ("Animation 1" to "Animation 4", bool parameters and states of KotilAnimator).
class KotilAnimatorController : public engine::Behaviour {
    MM_COMPONENT(KotilAnimatorController, engine::Behaviour)

public:
    engine::Handle<engine::Animator> KotilAnimator;
    std::string KotilAnimationRandom; // the chosen body animation

    static constexpr int kAnimations = 4;

    void onEnable() override;
};

} // namespace game
