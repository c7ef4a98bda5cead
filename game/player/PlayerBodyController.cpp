/*
 * Walks, jumps and turns the player's body from the input left in RunAxis and JumpAxis. The frame
 * update turns the view and notes a jump request; the physics step first checks the ground, then
 * pushes the rigidbody along it, jumps, or holds the body to a slope. m_Jump carries the request
 * from frames to steps, and the ground normal and grounded flags from GroundCheck steer the rest
 * of the step.
 */
#include "game/player/PlayerBodyController.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace game {

namespace m = engine::mathf;
using engine::Vec2;
using engine::Vec3;

MM_REGISTER_TYPE(PlayerBodyController)
void PlayerBodyController::reflect(engine::TypeBuilder<PlayerBodyController>& t) {
    t.field("PlayerControllerActive", &PlayerBodyController::PlayerControllerActive)
        .field("cam", &PlayerBodyController::cam)
        .field("movementSettings", &PlayerBodyController::movementSettings)
        .field("mouseLook", &PlayerBodyController::mouseLook)
        .field("advancedSettings", &PlayerBodyController::advancedSettings)
        .field("m_IsGrounded", &PlayerBodyController::m_IsGrounded)
        .field("m_Jumping", &PlayerBodyController::m_Jumping)
        .field("m_Jump", &PlayerBodyController::m_Jump)
        .field("PlayerMoving", &PlayerBodyController::PlayerMoving)
        .field("RunAxis", &PlayerBodyController::RunAxis)
        .field("JumpAxis", &PlayerBodyController::JumpAxis);
}

Vec3 PlayerBodyController::Velocity() const {
    engine::Rigidbody* b = body_.get();
    return b ? b->velocity() : Vec3(0.0f);
}

void PlayerBodyController::start() {
    PlayerControllerActive = true;
    body_ = gameObject().getComponent<engine::Rigidbody>();
    capsule_ = gameObject().getComponent<engine::CapsuleCollider>();
    if (engine::Camera* c = cam.get()) mouseLook.Init(transform(), c->transform());
}

void PlayerBodyController::update() {
    // A time scale of 0 stops the turning of the view, while a jump press is still noted.
    if (engine::Time::timeScale() != 0.0f) RotateView();
    // Held until a physics step uses it, since a short press can begin and end between two steps.
    if (JumpAxis && !m_Jump) m_Jump = true;
}

void PlayerBodyController::RotateView() {
    engine::Camera* c = cam.get();
    if (!c) return;
    const float oldYaw = transform().eulerAngles().y;
    mouseLook.LookRotation(transform(), c->transform());
    engine::Rigidbody* b = body_.get();
    if (b && (m_IsGrounded || advancedSettings.airControl)) {
        // Motion follows the turn.
        const engine::Quat turn = m::angleAxis(transform().eulerAngles().y - oldYaw, Vec3(0, 1, 0));
        // The yaw difference may cross the wrap: from 350 to 10 degrees it is -340, which is the
        // same rotation as +20, so the velocity still turns correctly.
        b->setVelocity(turn * b->velocity());
    }
}

// How far the sphere travels from the capsule's middle until it fills the bottom cap, plus extra:
// height 1.6, radius 0.5 and extra 0.01 give 0.31. It reads the capsule unchecked, so callers test
// it first, as CastDown does.
float PlayerBodyController::SphereCastDistance(float extra) const {
    const engine::CapsuleCollider* capsule = capsule_.get();
    return (capsule->height() / 2.0f - capsule->radius()) + extra;
}

std::optional<engine::RaycastHit> PlayerBodyController::CastDown(float extra) const {
    engine::CapsuleCollider* capsule = capsule_.get();
    if (!capsule) return std::nullopt;
    // A shellOffset of 0.1 shrinks a radius of 0.5 to 0.45, which keeps the sphere off walls that
    // the capsule touches.
    const float radius = capsule->radius() * (1.0f - advancedSettings.shellOffset);
    // Cast from a little higher: a sphere that already rests on the floor at its start would not
    // meet it (casts skip what they start in), though the body stands on it.
    constexpr float kLift = 0.05f;
    // The lift is added to the distance as well, so the cast ends at the same depth as without it.
    // Triggers are ignored so that a trigger volume does not count as floor.
    return engine::Physics::sphereCast(transform().position() + Vec3(0, kLift, 0), radius, Vec3(0, -1, 0),
                                       SphereCastDistance(extra) + kLift, engine::Physics::kAllLayers,
                                       engine::QueryTriggers::Ignore);
}

// Must run just once per physics step, because it moves the old result into m_PreviouslyGrounded.
// Without a capsule the grounded state stays as it was.
void PlayerBodyController::GroundCheck() {
    m_PreviouslyGrounded = m_IsGrounded;
    if (!capsule_) return;
    auto hit = CastDown(advancedSettings.groundCheckDistance);
    if (hit) {
        m_IsGrounded = true;
        m_GroundContactNormal = hit->normal;
    } else {
        m_IsGrounded = false;
        m_GroundContactNormal = Vec3(0, 1, 0);
    }
    // Only the change from air to ground ends a jump. Just after take-off the cast may still reach
    // the floor, but then both flags are true and the jump goes on.
    if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping) m_Jumping = false;
}

// For ground left without a jump, as when walking over a crest: removes the part of the velocity
// along the ground's normal so that the body follows the slope. Surfaces of 85 degrees or steeper
// are left out.
void PlayerBodyController::StickToGroundHelper() {
    engine::Rigidbody* b = body_.get();
    if (!b) return;
    auto hit = CastDown(advancedSettings.stickToGroundHelperDistance);
    if (hit && std::abs(m::angle(hit->normal, Vec3(0, 1, 0))) < 85.0f)
        b->setVelocity(m::projectOnPlane(b->velocity(), hit->normal));
}

void PlayerBodyController::fixedUpdate() {
    // Stands before the active test so that the grounded state stays current while movement is
    // switched off.
    GroundCheck();
    if (!PlayerControllerActive) return; // a pending jump request stays pending
    engine::Rigidbody* b = body_.get();
    engine::Camera* c = cam.get();
    if (!b) return;

    const Vec2 input = RunAxis;
    movementSettings.UpdateDesiredTargetSpeed(input);
    const float tiny = std::numeric_limits<float>::min();
    const bool hasInput = std::abs(input.x) > tiny || std::abs(input.y) > tiny;
    if (hasInput && (advancedSettings.airControl || m_IsGrounded) && c) {
        PlayerMoving = true;
        const engine::Transform& view = c->transform();
        Vec3 desired = view.forward() * input.y + view.right() * input.x;
        // Laid onto the ground's plane so that walking follows slopes. The length becomes 1, so
        // the push takes its strength from CurrentTargetSpeed alone.
        desired = m::normalized(m::projectOnPlane(desired, m_GroundContactNormal));
        const float target = movementSettings.CurrentTargetSpeed;
        const Vec3 v = b->velocity();
        // A change of velocity, whatever the body's mass: walking starts at once.
        if (glm::dot(v, v) < target * target) b->addForce(desired * target, engine::ForceMode::VelocityChange);
    } else {
        PlayerMoving = false;
    }

    if (m_IsGrounded) {
        b->setDrag(5.0f);
        if (m_Jump) {
            b->setDrag(0.0f);
            const Vec3 v = b->velocity();
            // Falling or climbing speed is dropped first so that each jump starts from the same
            // vertical speed.
            b->setVelocity(Vec3(v.x, 0.0f, v.z));
            b->addForce(Vec3(0.0f, movementSettings.JumpForce, 0.0f), engine::ForceMode::Impulse);
            m_Jumping = true;
        }
        const Vec3 v = b->velocity();
        // Puts a nearly still body to rest, so it does not creep down a slope while there is no
        // input.
        if (!m_Jumping && !hasInput && glm::length(v) < 1.0f) b->sleep();
    } else {
        b->setDrag(0.0f);
        if (m_PreviouslyGrounded && !m_Jumping) StickToGroundHelper();
    }
    // Dropped in the air too, so a press in mid-air does not wait for the landing; a JumpAxis
    // still held asks again in the next frame.
    m_Jump = false;
}

} // namespace game
