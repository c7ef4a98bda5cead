/*
 * Picks one of the body animations at random whenever the component is enabled, and starts it on
 * the animator.
 */
#include "game/enemies/KotilAnimatorController.h"

#include "engine/core/Random.h"

namespace game {

namespace {
// "Animation 1" .. "Animation 4", made once: showing the body allocates nothing.
const std::string& animationName(int n) {
    static const std::string names[KotilAnimatorController::kAnimations] = {"Animation 1", "Animation 2",
                                                                            "Animation 3", "Animation 4"};
    // Takes n from 1 to kAnimations without checking it; 0 or 5 would read outside the array.
    return names[n - 1];
}
} // namespace

MM_REGISTER_TYPE(KotilAnimatorController)
void KotilAnimatorController::reflect(engine::TypeBuilder<KotilAnimatorController>& t) {
    t.field("KotilAnimator", &KotilAnimatorController::KotilAnimator)
        .field("KotilAnimationRandom", &KotilAnimatorController::KotilAnimationRandom);
}

void KotilAnimatorController::onEnable() {
    engine::Animator* animator = KotilAnimator.get();
    if (!animator) return;
    // Clears the previous choice first, so that just one of these bools is true afterwards.
    for (int n = 1; n <= kAnimations; ++n) animator->setBool(animationName(n), false);
    // The upper bound is exclusive: rangeInt(1, 5) draws 1 to 4.
    KotilAnimationRandom = animationName(engine::Random::rangeInt(1, kAnimations + 1));
    animator->setBool(KotilAnimationRandom, true);
    animator->playFromStart(KotilAnimationRandom); // each appearance from its first frame
}

} // namespace game
