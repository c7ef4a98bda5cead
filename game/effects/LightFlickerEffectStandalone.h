#pragma once

#include <deque>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// A lamp that flickers all the time: every frame a random colour of Colors (the first being the
// light's own) and a smoothed random brightness; the bulb's emission follows the colour.
class LightFlickerEffectStandalone : public engine::Behaviour {
    MM_COMPONENT(LightFlickerEffectStandalone, engine::Behaviour)

public:
    engine::Handle<engine::Light> light; // own if not set
    float minIntensity = 0.0f;
    float maxIntensity = 1.0f;
    int smoothing = 5; // samples
    // The bulb whose material's "_EmissionColor" follows the light (its own copy of the
    // material, so other bulbs of the same material keep theirs).
    engine::Handle<engine::MeshRenderer> MyLightMaterial;
    std::vector<engine::Color> Colors; // [0] is replaced by the light's colour at start
    std::deque<float> smoothQueue;
    float lastSum = 0.0f;

    void start() override;
    void update() override;
};

} // namespace game
