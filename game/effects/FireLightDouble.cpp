/*
 * Samples Perlin noise along a line that advances with game time, so that neighbouring frames get
 * similar values and the light drifts instead of jumping.
 */
#include "game/effects/FireLightDouble.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace m = engine::mathf;

MM_REGISTER_TYPE(FireLightDouble)
void FireLightDouble::reflect(engine::TypeBuilder<FireLightDouble>& t) {
    t.field("m_Rnd", &FireLightDouble::m_Rnd)
        .field("m_Burning", &FireLightDouble::m_Burning)
        .field("m_Light", &FireLightDouble::m_Light)
        .op("Extinguish", &FireLightDouble::Extinguish);
}

void FireLightDouble::start() {
    // Gives each light its own place in the noise, so that several fires do not flicker in step.
    m_Rnd = engine::Random::range(0.0f, 1.0f) * 100.0f;
    m_Light = gameObject().getComponent<engine::Light>();
}

void FireLightDouble::update() {
    if (!m_Burning) return;
    const float t = static_cast<float>(engine::Time::time());
    if (engine::Light* light = m_Light.get()) light->Intensity = 2.0f * m::perlinNoise(m_Rnd + t, m_Rnd + 1 + t);
    // The three axes follow the same diagonal through the noise, 2 units apart, at 2 units per
    // second: x repeats the value of y one second later, and y that of z. Subtracting 0.5 centres
    // the wander on zero.
    const engine::Vec3 wander(m::perlinNoise(m_Rnd + 0 + 2 * t, m_Rnd + 1 + 2 * t) - 0.5f,
                              m::perlinNoise(m_Rnd + 2 + 2 * t, m_Rnd + 3 + 2 * t) - 0.5f,
                              m::perlinNoise(m_Rnd + 4 + 2 * t, m_Rnd + 5 + 2 * t) - 0.5f);
    transform().setLocalPosition(engine::Vec3(0.0f, 1.0f, 0.0f) + wander);
}

void FireLightDouble::Extinguish() {
    m_Burning = false;
    if (engine::Light* light = m_Light.get()) light->setEnabled(false);
}

} // namespace game
