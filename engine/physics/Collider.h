#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/physics/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collision volume on a scene object. It is in the physics world while it is enabled on an
// active object. A solid collider belongs to the nearest Rigidbody on its object or a parent
// (it moves with that body); without one it is static. A trigger collider never blocks anything;
// it reports onTriggerEnter/Stay/Exit for every collider it overlaps, static ones included.
// The object's scale applies to the shape; `Center` is in the object's local space.
//
// Designer fields: IsTrigger (bool), Center (vec3), plus the shape's own.
class Collider : public Component {
    MM_COMPONENT(Collider, Component)

public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Switchable at run time: the collider is rebuilt in place.
    void setTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& center);

    // World-space box around the shape as the physics world has it; empty when not in the world.
    Bounds bounds() const;
    // The body this collider moves with (triggers included); null for a static collider or one
    // that is not in the world.
    Rigidbody* attachedRigidbody() const;
    bool inWorld() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The shape at the object's world scale (signed: a mirrored mesh stays mirrored), centred on
    // the collider's origin; null when there is nothing to collide with (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const = 0;
    // Call after a change of what createShape builds: rebuilds the collider in place.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    // A static trigger's last shape test against a static collider.
    struct KnownOverlap {
        uint64_t other;    // the collider's instance id
        uint64_t testedAt; // the world's change clock then
        bool overlapping;
    };

    bool isTrigger_ = false;
    Vec3 center_{0.0f};

    // Physics world bookkeeping (owned here, managed by PhysicsWorld).
    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    const Transform* tf_ = nullptr; // the object's transform (the step checks it every time)
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // a static or trigger collider's own object
    Rigidbody* compoundOwner_ = nullptr;        // a solid collider's body (its shape is a child there)
    Rigidbody* attached_ = nullptr;             // nearest body in the world, triggers included
    uint64_t poseVersion_ = ~uint64_t{0};
    Vec3 builtScale_{1.0f};
    uint64_t changedAt_ = 0; // the world's change clock when its static object last moved
    std::vector<KnownOverlap> knownOverlaps_;
};

} // namespace engine
