#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace game {

// The look of the body controller: yaw turns the body, pitch turns the camera.
struct MouseLook {
    MM_RECORD(MouseLook)
    static inline bool PlayerControllerActive = true; // false: the look is locked
    float XSensitivity = 0.2f;                        // degrees per pixel
    float YSensitivity = 0.2f;
    static inline bool MaidAttacking = false;
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;
    bool lockCursor = true;
    engine::Quat m_CharacterTargetRot{1, 0, 0, 0};
    engine::Quat m_CameraTargetRot{1, 0, 0, 0};
    bool m_cursorIsLocked = true;
    engine::Vec2 LookAxis{0.0f}; // pixels: x turns, y pitches

    void Init(const engine::Transform& character, const engine::Transform& camera);
    void LookRotation(engine::Transform& character, engine::Transform& camera);

private:
    engine::Quat ClampRotationAroundXAxis(engine::Quat q) const;
};

} // namespace game
