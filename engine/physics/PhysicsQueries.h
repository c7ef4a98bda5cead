#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;

namespace engine {

class Collider;
struct BulletWorld;

// Casts and shape overlap tests against a world's Bullet objects, mapped back to our colliders
// and filtered by layer mask and trigger choice. Callers bring the Bullet objects up to date
// first (PhysicsWorld::syncTransforms).
//  - Rays and sweeps never report a collider that contains the start (a ray from inside a
//    convex shape, a sphere that starts overlapping): the eye ray starts inside the player's own
//    capsule, the ground check sphere too.
//  - Overlaps are Bullet's contact tests run once (real shapes, not their boxes), with no need
//    for either side to be awake.
class PhysicsQueries {
public:
    explicit PhysicsQueries(BulletWorld& bullet) : bt_(bullet) {}

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      uint32_t layerMask, QueryTriggers triggers) const;
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggers triggers) const;
    std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance, uint32_t layerMask, QueryTriggers triggers) const;
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                         QueryTriggers triggers) const;

    // Our objects whose boxes overlap the probe's box (into `out`, emptied first: the physics
    // step asks for every trigger, so it keeps one vector).
    std::vector<const btCollisionObject*> candidatesNear(const btCollisionObject& probe) const;
    void candidatesNear(const btCollisionObject& probe, std::vector<const btCollisionObject*>& out) const;
    // Adds to `out` (once each) the colliders of `other` whose shapes overlap the probe's.
    void shapeOverlaps(const btCollisionObject& probe, const btCollisionObject& other,
                       std::vector<Collider*>& out) const;

private:
    BulletWorld& bt_;
};

} // namespace engine
