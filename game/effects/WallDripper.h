#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// A streak of blood running down a wall (a decal drawn with the "Drip" surface program): the run
// advances dripSpeed degrees of a quarter sine each frame, easing out toward its end through
// "_YOffset"; then the blood dries ("_BloodDrying"), fades ("_Fade") and the streak's parent
// object is destroyed. The renderer's own copy of the material is changed.
class WallDripper : public engine::Behaviour {
    MM_COMPONENT(WallDripper, engine::Behaviour)

public:
    engine::Handle<engine::MeshRenderer> rend; // own, taken at start
    float bloodDryAmount = 0.0f;             // 0..1
    float autoDrySpeed = 0.1f;               // per second
    float dripSpeed = 1.0f;                  // degrees per frame, varied by +-0.01 at start
    float yOffsetStartValue = -1.0f;
    float yOffsetEndValue = -0.05f;
    float fadeSpeed = 0.01f;                 // per second
    bool makeBloodDry = false;
    float speedArc = 0.0f;                   // degrees, 0..90
    float fadeAmount = 0.0f;                 // 1 = gone

    void start() override;
    void update() override;
};

} // namespace game
