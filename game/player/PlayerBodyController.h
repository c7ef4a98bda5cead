#pragma once

#include <optional>

#include "engine/core/Reflect.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/player/MouseLook.h"
#include "game/player/MovementSettings.h"

namespace game {

// Moves the player's physics body from the movement input in the physics steps, and turns the
// body and its camera from the look input each frame.
class PlayerBodyController : public engine::Behaviour {
    MM_COMPONENT(PlayerBodyController, engine::Behaviour)

public:
    bool PlayerControllerActive = true; // movement allowed
    engine::Handle<engine::Camera> cam;
    MovementSettings movementSettings;
    MouseLook mouseLook;
    AdvancedSettings advancedSettings;
    engine::Vec3 m_GroundContactNormal{0, 1, 0};
    bool m_Jump = false;
    bool m_PreviouslyGrounded = false;
    bool m_Jumping = false;
    bool m_IsGrounded = false;
    bool PlayerMoving = false;
    engine::Vec2 RunAxis{0.0f}; // x sideways (right +), y forward
    bool JumpAxis = false;

    engine::Vec3 Velocity() const;
    bool Grounded() const { return m_IsGrounded; }
    bool Jumping() const { return m_Jumping; }
    bool Running() const { return false; }

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void GroundCheck();
    void StickToGroundHelper();
    void RotateView();
    float SphereCastDistance(float extra) const;
    std::optional<engine::RaycastHit> CastDown(float extra) const;

    engine::Handle<engine::Rigidbody> body_;
    engine::Handle<engine::CapsuleCollider> capsule_;
};

} // namespace game
