#pragma once

#include "engine/core/Types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Whether a cast or overlap query reports trigger colliders. Game-wide rule: it does not,
// unless the caller asks (aim rays must not stop at room-sized trigger areas).
enum class QueryTriggers { Ignore, Collide };

// A cast's hit. The pointers stay valid until the end of the frame (destroys are deferred).
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr; // the collider's scene object
    Rigidbody* rigidbody = nullptr;   // the body the collider belongs to, if any
    Vec3 point{0.0f};                 // world space
    Vec3 normal{0.0f};                // surface normal at the point
    float distance = 0; // from the origin along the direction (for a sphere cast: of its centre)
};

} // namespace engine
