#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Reflect.h"

namespace game {

// The body controller's speeds; PlayerManager sets the posture's values.
struct MovementSettings {
    MM_RECORD(MovementSettings)
    float ForwardSpeed = 8.0f;  // units/s
    float BackwardSpeed = 4.0f; // units/s
    float StrafeSpeed = 4.0f;   // units/s
    float RunMultiplier = 2.0f; // not read
    std::string RunKey = "LeftShift"; // not read
    float JumpForce = 30.0f;
    engine::Curve SlopeCurveModifier = [] {
        engine::Curve c;
        c.addKey({-90.0f, 1.0f});
        c.addKey({0.0f, 1.0f});
        c.addKey({90.0f, 0.0f});
        return c;
    }(); // not read
    float CurrentTargetSpeed = 8.0f;

    // The speed for an input: strafe, overridden by backward, overridden by forward. A zero input
    // keeps the previous target speed.
    void UpdateDesiredTargetSpeed(engine::Vec2 input);
};

// Ground handling of the body controller.
struct AdvancedSettings {
    MM_RECORD(AdvancedSettings)
    float groundCheckDistance = 0.01f;
    float stickToGroundHelperDistance = 0.5f;
    float slowDownRate = 20.0f; // not read
    bool airControl = false;
    float shellOffset = 0.0f;
};

} // namespace game
