/*
 * Keeps the pool's state in fields and writes it to the material on every frame. start() reads the
 * initial values from that material, so it has to run before update() overwrites them. Spreading,
 * fading and flattening advance independently, except that fading waits for the spread to slow
 * down.
 */
#include "game/effects/BloodPoolControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(BloodPoolControl)
void BloodPoolControl::reflect(engine::TypeBuilder<BloodPoolControl>& t) {
    using B = BloodPoolControl;
    t.field("rend", &B::rend)
        .field("size", &B::size)
        .field("spreadRate", &B::spreadRate)
        .field("spreadDecay", &B::spreadDecay)
        .field("fadeAndDestory", &B::fadeAndDestory)
        .field("fadeSpeed", &B::fadeSpeed)
        .field("fadeAmount", &B::fadeAmount)
        .field("depth1", &B::depth1)
        .field("depth2", &B::depth2)
        .field("DepthFXAmount", &B::DepthFXAmount)
        .field("DepthFXFadeRate", &B::DepthFXFadeRate);
}

void BloodPoolControl::start() {
    if (!rend) rend = gameObject().getComponent<engine::MeshRenderer>();
    engine::MeshRenderer* r = rend.get();
    if (!r) return;
    const auto material = r->material();
    size = material->getFloat("_MeshScale");
    depth1 = material->getFloat("_Depth1");
    depth2 = material->getFloat("_Depth2");
    fadeAmount = material->getFloat("_Fade");
}

void BloodPoolControl::update() {
    engine::MeshRenderer* r = rend.get();
    if (!r) return;
    const auto material = r->material();
    const float dt = engine::Time::deltaTime();
    size += spreadRate * dt;
    material->setFloat("_MeshScale", size);
    spreadRate -= spreadDecay * dt;
    // The clamp also cancels the decay that is still subtracted after the pool has stopped;
    // otherwise the rate would turn negative and the pool would shrink.
    if (spreadRate < 0.02f) spreadRate = 0.0f;
    // With the default values the rate falls from 4 to 0.1 in about 39 s, and a fade from 0 to 1
    // then takes 400 s.
    if (fadeAndDestory && spreadRate < 0.1f) {
        material->setFloat("_Fade", fadeAmount);
        fadeAmount += fadeSpeed * dt;
        if (fadeAmount >= 1.0f) scene()->destroy(&r->gameObject());
    }
    DepthFXAmount -= DepthFXFadeRate * dt;
    if (DepthFXAmount < 0.02f) DepthFXAmount = 0.0f;
    // depth1 and depth2 keep their starting values, so the share is applied to the full depth and
    // does not compound from frame to frame.
    material->setFloat("_Depth1", DepthFXAmount * depth1);
    material->setFloat("_Depth2", DepthFXAmount * depth2);
}

} // namespace game
