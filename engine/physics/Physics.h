#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Counts of the active scene's physics world.
struct PhysicsStats {
    int bodies = 0;       // rigid bodies in the world
    int colliders = 0;    // colliders in the world (triggers included)
    int triggers = 0;     // trigger colliders
    int contacts = 0;     // solid collider pairs touching after the last step
    int triggerPairs = 0; // trigger overlaps after the last step
    uint64_t steps = 0;   // physics steps of this world
};

// The physics queries and settings behaviours use. Queries run against the active scene's world
// (nothing hits when no scene is live) and see transform changes made since the last step.
// Layer masks are bit masks over GameObject::layer() (0..31). Casts and overlaps ignore trigger
// colliders unless asked (QueryTriggers::Collide), and never report a collider that contains the
// ray's origin or that the cast sphere overlaps at its start.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Stands in for an unbounded distance.
    static constexpr float kMaxDistance = 10000.0f;

    static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = kMaxDistance,
                                             uint32_t layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kMaxDistance,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // A sphere of `radius` swept from `origin`; the hit's distance is how far its centre travelled.
    static std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                float maxDistance = kMaxDistance,
                                                uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders overlapping the sphere (each once).
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                                uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    static bool checkSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Ignore);

    // Contacts and trigger events between the two colliders stop (or resume). Kept while either is
    // disabled; forgotten when either is destroyed or the scene is unloaded. Solid colliders of
    // one body are filtered together (bodies collide as a whole).
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool isCollisionIgnored(const Collider& a, const Collider& b);

    // The layer collision matrix (class-level, kept across scene loads). Applies to contacts,
    // triggers and pairs between bodies by their objects' layers; casts use layer masks instead.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool isLayerCollisionIgnored(int layerA, int layerB);

    // Class-level, kept across scene loads; default (0, -9.81, 0).
    static Vec3 gravity();
    static void setGravity(const Vec3& gravity);

    // Collider wireframes for the renderer; empty while drawing is off (the default).
    static void setDebugDraw(bool on);
    static bool debugDraw();
    static std::vector<DebugLine> debugLines();

    static PhysicsStats stats();
};

} // namespace engine
