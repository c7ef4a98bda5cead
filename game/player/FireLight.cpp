/*
 * Flickers a light by rewriting its intensity and local position from Perlin noise on each update
 * while it burns. start() has to record the resting position and intensity first, because update()
 * offsets from both. Extinguish() ends the flicker and disables the light.
 */
#include "game/player/FireLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

namespace m = engine::mathf;

MM_REGISTER_TYPE(FireLight)
void FireLight::reflect(engine::TypeBuilder<FireLight>& t) {
    t.field("m_Burning", &FireLight::m_Burning)
        .field("m_Light", &FireLight::m_Light)
        .field("intensitySpeed", &FireLight::intensitySpeed)
        .field("intensityLight", &FireLight::intensityLight)
        .field("IntensityBase", &FireLight::IntensityBase)
        .op("Extinguish", &FireLight::Extinguish);
}

void FireLight::start() {
    // A random place in the noise keeps several fires from flickering in step.
    m_Rnd = engine::Random::range(0.0f, 100.0f);
    if (!m_Light) m_Light = gameObject().getComponent<engine::Light>();
    startPosition = transform().localPosition();
    if (engine::Light* light = m_Light.get()) startIntensity = light->Intensity;
}

void FireLight::update() {
    if (!m_Burning) return;
    const float t = static_cast<float>(engine::Time::time());
    if (engine::Light* light = m_Light.get())
        light->Intensity = IntensityBase * m::perlinNoise(m_Rnd + t + 0.5f, m_Rnd + 1.5f + t * intensityLight) + startIntensity;
    // Subtracting 0.5 centres the noise, so the light sways both ways around its resting place.
    const engine::Vec3 jitter(m::perlinNoise(m_Rnd + 2 * t, m_Rnd + 1 + 2 * t) - 0.5f,
                              m::perlinNoise(m_Rnd + 2 + 2 * t, m_Rnd + 3 + 2 * t) - 0.5f,
                              m::perlinNoise(m_Rnd + 4 + 2 * t, m_Rnd + 5 + 2 * t) - 0.5f);
    // Offsets the stored start, not the current position, so jitter cannot accumulate. With
    // intensitySpeed 0.5, a noise value of 1 moves an axis by 0.5 * 0.5 / 10 = 0.025.
    transform().setLocalPosition(startPosition + jitter * intensitySpeed / 10.0f);
}

void FireLight::Extinguish() {
    m_Burning = false;
    if (engine::Light* light = m_Light.get()) light->setEnabled(false);
}

} // namespace game
