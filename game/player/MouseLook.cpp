/*
 * Accumulates look input into two target rotations, yaw for the body and pitch for the camera, and
 * applies them directly or smoothed. Init() should run before the first LookRotation(), since the
 * targets otherwise start from identity instead of the transforms' real rotations.
 */
#include "game/player/MouseLook.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace game {

namespace m = engine::mathf;

void MouseLook::reflect(engine::RecordBuilder<MouseLook>& r) {
    r.field("XSensitivity", &MouseLook::XSensitivity)
        .field("YSensitivity", &MouseLook::YSensitivity)
        .field("clampVerticalRotation", &MouseLook::clampVerticalRotation)
        .field("MinimumX", &MouseLook::MinimumX)
        .field("MaximumX", &MouseLook::MaximumX)
        .field("smooth", &MouseLook::smooth)
        .field("smoothTime", &MouseLook::smoothTime)
        .field("lockCursor", &MouseLook::lockCursor)
        .field("LookAxis", &MouseLook::LookAxis);
}

void MouseLook::Init(const engine::Transform& character, const engine::Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
}

void MouseLook::LookRotation(engine::Transform& character, engine::Transform& camera) {
    // Locked or held by the maid: adopt what other behaviours did to the rotations.
    if (MaidAttacking || !PlayerControllerActive) {
        // Without this, the stale targets would undo the outside change as soon as they are
        // applied below.
        m_CharacterTargetRot = character.localRotation();
        m_CameraTargetRot = camera.localRotation();
    }
    const float yRot = LookAxis.x * XSensitivity;
    const float xRot = LookAxis.y * YSensitivity;
    m_CharacterTargetRot = m_CharacterTargetRot * m::euler(0.0f, yRot, 0.0f);
    // The sign is flipped, so positive LookAxis.y lowers the angle about X. At sensitivity 0.2, 10
    // pixels give -2 degrees.
    m_CameraTargetRot = m_CameraTargetRot * m::euler(-xRot, 0.0f, 0.0f);
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (smooth) {
        // The share of the remaining gap closed this frame: smoothTime 5 at 0.02 s gives 0.1, so a
        // larger smoothTime turns faster.
        const float t = smoothTime * engine::Time::deltaTime();
        character.setLocalRotation(m::qslerp(character.localRotation(), m_CharacterTargetRot, t));
        camera.setLocalRotation(m::qslerp(camera.localRotation(), m_CameraTargetRot, t));
    } else {
        character.setLocalRotation(m_CharacterTargetRot);
        camera.setLocalRotation(m_CameraTargetRot);
    }
}

engine::Quat MouseLook::ClampRotationAroundXAxis(engine::Quat q) const {
    // The pitch of a rotation about X only, kept within the limits.
    q = engine::Quat(1.0f, q.x / q.w, q.y / q.w, q.z / q.w);
    // For a rotation about X, x / w is the tangent of half the angle, so the arctangent doubled
    // recovers the pitch. A pitch of 100 gives tan(50), reads back as 100 and is clamped to 90,
    // and x becomes tan(45) = 1.
    float angleX = 2.0f * m::Rad2Deg * std::atan(q.x);
    angleX = m::clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.5f * m::Deg2Rad * angleX);
    // Dividing by w left the quaternion without unit length, which a rotation needs.
    return glm::normalize(q);
}

} // namespace game
