/*
 * Plays a one-way sequence inside update: the streak runs down, dries, fades and is destroyed.
 * makeBloodDry divides the run from the later stages, and setting it early skips what is left of
 * the run. Drying and fading overlap, since the fade begins while the blood is still drying.
 */
#include "game/effects/WallDripper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

MM_REGISTER_TYPE(WallDripper)
void WallDripper::reflect(engine::TypeBuilder<WallDripper>& t) {
    using W = WallDripper;
    t.field("rend", &W::rend)
        .field("bloodDryAmount", &W::bloodDryAmount)
        .field("autoDrySpeed", &W::autoDrySpeed)
        .field("dripSpeed", &W::dripSpeed)
        .field("yOffsetStartValue", &W::yOffsetStartValue)
        .field("yOffsetEndValue", &W::yOffsetEndValue)
        .field("fadeSpeed", &W::fadeSpeed)
        .field("makeBloodDry", &W::makeBloodDry)
        .field("speedArc", &W::speedArc)
        .field("fadeAmount", &W::fadeAmount);
}

void WallDripper::start() {
    rend = gameObject().getComponent<engine::MeshRenderer>();
    // Streaks with the same setting therefore end their runs at slightly different times.
    dripSpeed = engine::Random::range(dripSpeed - 0.01f, dripSpeed + 0.01f);
}

void WallDripper::update() {
    engine::MeshRenderer* r = rend.get();
    if (!r) return;
    const auto material = r->material();
    if (speedArc < 90.0f) speedArc += dripSpeed; // per frame: the run is quicker at a higher frame rate
    if (!makeBloodDry) {
        // The sine is 0.5 at 30 degrees, so the first third of the arc covers half the way: from
        // -1 to -0.05 the offset is then -0.525.
        const float eased = std::clamp(std::sin(speedArc * engine::mathf::Deg2Rad), 0.0f, 1.0f);
        material->setFloat("_YOffset", yOffsetStartValue + (yOffsetEndValue - yOffsetStartValue) * eased);
    }
    // Tested after the offset is written, so the frame that reaches 90 degrees still sets the end
    // position.
    if (speedArc >= 90.0f) makeBloodDry = true;
    if (!makeBloodDry) return;

    if (bloodDryAmount < 1.0f) {
        bloodDryAmount += autoDrySpeed * engine::Time::deltaTime();
        material->setFloat("_BloodDrying", bloodDryAmount);
    }
    if (bloodDryAmount > 1.0f) bloodDryAmount = 1.0f;
    if (bloodDryAmount < 0.0f) {
        bloodDryAmount = 0.0f;
        return;
    }
    // The fade waits for 0.2, which at the default 0.1 per second is about 2 s of drying. At 0.01
    // per second the fade itself then takes about 100 s.
    if (bloodDryAmount <= 0.2f) return;

    material->setFloat("_Fade", fadeAmount);
    if (fadeAmount >= 1.0f) {
        // The streak's root goes with it (the decal itself when it has no parent).
        engine::Transform* parent = transform().parent();
        scene()->destroy(parent ? &parent->gameObject() : &gameObject());
    } else {
        fadeAmount += fadeSpeed * engine::Time::deltaTime();
    }
}

} // namespace game
