/*
 * Runs the frame's animation step in a fixed order; only the timelines are given the unscaled
 * frame time besides the normal one.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationModule::animate(Scene&) {
    Animator::advanceAll(Time::deltaTime());
    ClipPlayer::advanceAll(Time::deltaTime());
    TimelinePlayer::advanceAll(Time::deltaTime(), Time::unscaledDeltaTime());
}

} // namespace engine
