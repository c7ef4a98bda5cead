#pragma once

#include <vector>

#include "engine/core/Types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point of a solid contact, seen from the object that receives the callback.
struct ContactPoint {
    Vec3 point{0.0f};     // world space, midway between the two surfaces
    Vec3 normal{0.0f};    // unit, pointing from the other collider towards this one
    float separation = 0; // negative while the shapes overlap (metres)
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What onCollisionEnter receives: the solid contact that began in this physics step, seen from
// the receiving side. The pointers stay valid until the end of the frame (destroys are deferred).
struct Collision {
    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // its scene object
    Rigidbody* rigidbody = nullptr;   // the other side's body; null for a static collider
    std::vector<ContactPoint> contacts;
    Vec3 normal{0.0f}; // mean contact normal, from the other collider towards this one
    // Velocity of the other side minus this side's, as they were before the step that made the
    // contact (m/s); its length is the impact speed.
    Vec3 relativeVelocity{0.0f};
    // Impulse the solver applied to this side in that step (N·s), along `normal`.
    Vec3 impulse{0.0f};
};

} // namespace engine
