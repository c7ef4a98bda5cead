/*
 * Turns the object toward a random orientation that is replaced at intervals. The first target,
 * from start, is a pure yaw; later ones use all three axes.
 */
#include "game/curses/PortalEyesSpellAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(PortalEyesSpellAnimation)
void PortalEyesSpellAnimation::reflect(engine::TypeBuilder<PortalEyesSpellAnimation>& t) {
    t.field("noTarget", &PortalEyesSpellAnimation::noTarget)
        .field("qTo", &PortalEyesSpellAnimation::qTo)
        .field("speed", &PortalEyesSpellAnimation::speed)
        .field("rotateSpeed", &PortalEyesSpellAnimation::rotateSpeed)
        .field("timer", &PortalEyesSpellAnimation::timer);
}

void PortalEyesSpellAnimation::start() {
    qTo = engine::mathf::euler(0.0f, engine::Random::range(-180.0f, 180.0f), 0.0f);
}

void PortalEyesSpellAnimation::update() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    if (!noTarget) return;
    if (timer > kPickEvery) {
        // Separate locals fix the order of the draws, which C++ leaves open for function
        // arguments.
        const float x = engine::Random::range(-180.0f, 180.0f);
        const float y = engine::Random::range(-180.0f, 180.0f);
        const float z = engine::Random::range(-180.0f, 180.0f);
        qTo = engine::mathf::euler(x, y, z);
        timer = 0.0f;
    }
    // At 60 frames per second the factor is 3 / 60 = 0.05 of the remaining turn, so the motion
    // slows as it nears qTo.
    transform().setRotation(engine::mathf::qslerp(transform().rotation(), qTo, rotateSpeed * dt));
}

} // namespace game
