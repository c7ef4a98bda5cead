/*
 * A request flag is turned into a timed pulse: one update sets the animator's bool, later ones
 * count and clear it.
 */
#include "game/effects/AnimatorClipChanger.h"

#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(AnimatorClipChanger)
void AnimatorClipChanger::reflect(engine::TypeBuilder<AnimatorClipChanger>& t) {
    t.field("StartChange", &AnimatorClipChanger::StartChange)
        .field("MyAnimator", &AnimatorClipChanger::MyAnimator)
        .field("AnimationClipBoolName", &AnimatorClipChanger::AnimationClipBoolName)
        .field("ResetTime", &AnimatorClipChanger::ResetTime)
        .field("ResetTimer", &AnimatorClipChanger::ResetTimer);
}

void AnimatorClipChanger::start() { ResetTimer = 0.0f; }

void AnimatorClipChanger::update() {
    engine::Animator* animator = MyAnimator.get();
    if (!animator) return;
    if (StartChange) {
        animator->setBool(AnimationClipBoolName, true);
        StartChange = false;
        return;
    }
    // The animator's own bool is the running state, so a pulse set from elsewhere is cleared too.
    // A new StartChange in mid-pulse does not reset ResetTimer and so does not restart the full
    // length.
    if (!animator->getBool(AnimationClipBoolName)) return;
    ResetTimer += engine::Time::deltaTime();
    if (ResetTimer >= ResetTime) {
        animator->setBool(AnimationClipBoolName, false);
        ResetTimer = 0.0f;
    }
}

} // namespace game
