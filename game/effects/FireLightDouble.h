#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/Light.h"

namespace game {

// A fire's light: its brightness (0..2) and its position (within half a unit of one unit above
// its parent's origin) wander smoothly with Perlin noise in game time, until Extinguish().
class FireLightDouble : public engine::Behaviour {
    MM_COMPONENT(FireLightDouble, engine::Behaviour)

public:
    float m_Rnd = 0.0f; // random offset into the noise, 0..100, drawn at start
    bool m_Burning = true;
    engine::Handle<engine::Light> m_Light;

    void start() override;
    void update() override;
    // For good: the light goes out and stays out.
    void Extinguish();
};

} // namespace game
