#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Types.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// How addForce applies its vector.
enum class ForceMode {
    Force,          // newtons, over the next physics step (mass matters)
    Acceleration,   // m/s², over the next physics step (mass ignored)
    Impulse,        // N·s, at once (mass matters)
    VelocityChange, // m/s, at once (mass ignored)
};

// A body that the physics step moves: dynamic (gravity, forces, contacts) or kinematic (moved
// only by its transform or movePosition/moveRotation, pushing dynamic bodies out of its way).
// Its solid colliders are those on its object and on children without a nearer Rigidbody.
// The body's origin is its object's origin (also its centre of mass).
//
// Designer fields:
//   Mass (kg, > 0; default 1), Drag (1/s: each step the velocity is scaled by max(0, 1 − Drag·dt);
//   default 0), AngularDrag (1/s, same for the spin; default 0.05), UseGravity (default true),
//   IsKinematic (default false), FreezeRotation (no rotation at all; default false),
//   Constraints (bit set of the Freeze* values below, world axes; default 0).
class Rigidbody final : public Component {
    MM_COMPONENT(Rigidbody, Component)

public:
    static constexpr int FreezePositionX = 1 << 0;
    static constexpr int FreezePositionY = 1 << 1;
    static constexpr int FreezePositionZ = 1 << 2;
    static constexpr int FreezeRotationX = 1 << 3;
    static constexpr int FreezeRotationY = 1 << 4;
    static constexpr int FreezeRotationZ = 1 << 5;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotationAll = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr int FreezeAll = FreezePosition | FreezeRotationAll;

    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    int constraints() const { return constraints_; }
    void setConstraints(int freezeBits);
    // Sliding friction of the body's own surface; Bullet multiplies it with the other side's
    // (static geometry's is 0.77, so the default pair meets at 0.6). 0: frictionless, as a walking
    // character wants (its controller brakes it by damping instead).
    float friction() const { return friction_; }
    void setFriction(float friction);

    // Scales the spin per world axis (0 = none about that axis); combined with the constraints.
    Vec3 angularFactor() const { return angularFactor_; }
    void setAngularFactor(const Vec3& factor);

    // m/s; setting wakes the body. Frozen axes stay at 0.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    // rad/s about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // A sleeping body keeps still (and costs nothing) until something wakes it: a contact with a
    // moving body, a force, a velocity, wakeUp.
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    // The body's pose in the physics world.
    Vec3 position() const;
    Quat rotation() const;
    // Kinematic: moves there during the next physics step, pushing what is in the way.
    // Dynamic: teleports there at the next step (velocity kept).
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    // Solid colliders that move with this body (in the world only).
    const std::vector<Collider*>& colliders() const { return colliders_; }
    bool inWorld() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    float friction_ = 0.7745967f;
    // Designer data: a bad value fails the load naming the field.
    void setMassField(float kilograms);
    void setConstraintsField(int freezeBits);
    void applyMassAndFlags();
    void applyFactors();
    Vec3 linearFactor() const;
    Collider* colliderForPart(int partId, int index) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    int constraints_ = 0;
    Vec3 angularFactor_{1.0f};

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_; // compound children, in child order

    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    uint64_t poseVersion_ = ~uint64_t{0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec3 movePosition_{0.0f};
    Quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocityBeforeStep_{0.0f};
    bool activeBeforeStep_ = false;
};

} // namespace engine
