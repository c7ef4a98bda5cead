/*
 * Binds the movement and ground settings by name and picks the target speed from the direction of
 * the input. The chosen speed stays in CurrentTargetSpeed until another input replaces it.
 */
#include "game/player/MovementSettings.h"

namespace game {

void MovementSettings::reflect(engine::RecordBuilder<MovementSettings>& r) {
    r.field("ForwardSpeed", &MovementSettings::ForwardSpeed)
        .field("BackwardSpeed", &MovementSettings::BackwardSpeed)
        .field("StrafeSpeed", &MovementSettings::StrafeSpeed)
        .field("RunMultiplier", &MovementSettings::RunMultiplier)
        .field("RunKey", &MovementSettings::RunKey)
        .field("JumpForce", &MovementSettings::JumpForce)
        .field("SlopeCurveModifier", &MovementSettings::SlopeCurveModifier)
        .field("CurrentTargetSpeed", &MovementSettings::CurrentTargetSpeed);
}

void MovementSettings::UpdateDesiredTargetSpeed(engine::Vec2 input) {
    // Compares the squared length, so input shorter than 0.00001 counts as none.
    if (input.x * input.x + input.y * input.y < 1e-10f) return;
    // The order of these tests sets the priority, as later ones overwrite earlier ones. With the
    // default speeds, input (1, 1) first selects 4 for strafing, then 8 for forward.
    if (input.x != 0.0f) CurrentTargetSpeed = StrafeSpeed;
    if (input.y < 0.0f) CurrentTargetSpeed = BackwardSpeed;
    if (input.y > 0.0f) CurrentTargetSpeed = ForwardSpeed;
}

void AdvancedSettings::reflect(engine::RecordBuilder<AdvancedSettings>& r) {
    r.field("groundCheckDistance", &AdvancedSettings::groundCheckDistance)
        .field("stickToGroundHelperDistance", &AdvancedSettings::stickToGroundHelperDistance)
        .field("slowDownRate", &AdvancedSettings::slowDownRate)
        .field("airControl", &AdvancedSettings::airControl)
        .field("shellOffset", &AdvancedSettings::shellOffset);
}

} // namespace game
