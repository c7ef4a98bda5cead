#pragma once

#include <deque>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/render/Light.h"

namespace game {

// A lamp that burns steadily and flickers while an enemy is within EnemyDistanceAlarm of it; the
// closer the enemy, the shorter the smoothing window and the harsher the flicker. Leaving the
// alarm distance restores the steady brightness once.
class LightFlickerEffect : public engine::Behaviour {
    MM_COMPONENT(LightFlickerEffect, engine::Behaviour)

public:
    engine::Handle<engine::Light> MyLight; // the own light, restored to IntensityBackup
    bool RestoreBackup = false;
    float IntensityBackup = 0.0f;
    engine::Handle<engine::Light> light;   // the light that flickers; own if not set
    float minIntensity = 0.0f;
    float maxIntensity = 1.0f;
    int smoothing = 3;                      // samples; follows the enemy's distance below 30
    std::deque<float> smoothQueue;
    float lastSum = 0.0f;
    engine::Handle<engine::GameObject> Enemy;
    std::string EnemyTag = "Maid";
    bool EnemySensor = false;               // without it the light stays steady
    float EnemyDistanceAlarm = 0.0f;        // world units

    void start() override;
    void update() override;
};

} // namespace game
