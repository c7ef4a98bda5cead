/*
 * Adds the turn rate times the frame time to the local Euler angles each update.
 */
#include "game/effects/SpinSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

MM_REGISTER_TYPE(SpinSystem)
void SpinSystem::reflect(engine::TypeBuilder<SpinSystem>& t) {
    t.field("DegreesPerSecond", &SpinSystem::DegreesPerSecond);
}

void SpinSystem::update() {
    const engine::Vec3 step = DegreesPerSecond * engine::Time::deltaTime();
    // With a zero rate or zero frame time the transform is not written at all.
    if (step == engine::Vec3(0.0f)) return;
    transform().setLocalEulerAngles(transform().localEulerAngles() + step);
}

} // namespace game
