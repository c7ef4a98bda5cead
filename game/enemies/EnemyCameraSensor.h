#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"

namespace game {

// An enemy's eyes, on a scene object of its own whose position and forward direction are the
// enemy's eyes and gaze. It sees the player inside a cone when a ray (which ignores triggers)
// first meets a collider tagged "Player"; the player's lantern with the aim at the maid alerts
// it wherever it looks. The alert outlives the last sighting by CoolDown seconds. Leaving the
// cone keeps the last answer: only a test inside the cone changes InView.
//
// MaidCameraSensor, LoliCameraSensor and TheQueenOfCursesGhostCameraSensor are this sensor
// under their own names (each enemy's scene data names its own class).
class EnemyCameraSensor : public engine::Behaviour {
    MM_COMPONENT(EnemyCameraSensor, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> MyPlayer; // whose position is looked at
    float CoolDown = 2.0f;                       // s: how long the alert outlives the last sighting
    float CoolDownTimer = 0.0f;                  // s since the last sighting
    bool PlayerAlert = false;                    // output: seen within the last CoolDown seconds
    bool InView = false;                         // the last line-of-sight test inside the cone
    float maxDetectionDistance = 40.0f;          // units: length of the sight ray
    float detectionAngle = 90.0f;                // degrees: full opening of the cone
    std::uint32_t detectionLayerMask = 0xFFFFFFFFu;

    void start() override;
    void update() override;

protected:
    EnemyCameraSensor() = default;

private:
    void LineOfSight();
};

} // namespace game
