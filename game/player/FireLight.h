#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/Light.h"

namespace game {

// Makes a light flicker like a flame: intensity and a small position jitter from Perlin noise.
class FireLight : public engine::Behaviour {
    MM_COMPONENT(FireLight, engine::Behaviour)

public:
    float m_Rnd = 0.0f;
    bool m_Burning = true;
    engine::Handle<engine::Light> m_Light;
    float intensitySpeed = 0.5f; // position jitter amplitude x 10
    float intensityLight = 1.0f; // noise rate of the intensity
    engine::Vec3 startPosition{0.0f};
    float startIntensity = 0.0f;
    float IntensityBase = 5.0f;

    void start() override;
    void update() override;
    void Extinguish();
};

} // namespace game
