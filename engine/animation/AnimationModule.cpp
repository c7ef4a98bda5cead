#include "engine/animation/AnimationModule.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationModule::animate(Scene&) { ClipPlayer::advanceAll(Time::deltaTime()); }

} // namespace engine
