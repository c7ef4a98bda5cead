#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btTransform;

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Scene;
struct BulletWorld;

// The Bullet world of one loaded scene. Colliders and bodies join it when enabled and leave
// when disabled; a new scene gets a fresh one. Stepped by PhysicsModule once per fixed step:
//   1. transforms changed since the last step move their colliders and bodies (static and
//      kinematic ones follow; a dynamic body moved from outside is teleported, velocity kept);
//   2. one Bullet step of the fixed delta time;
//   3. dynamic bodies write their poses back to their transforms (and the colliders riding on
//      them follow);
//   4. trigger overlaps (real shape tests, static and trigger pairs included) and new solid
//      contacts are found, then the callbacks delivered (ContactTracker).
class PhysicsWorld {
public:
    enum class Notify { Yes, No };

    PhysicsWorld(Scene& scene, uint64_t loadCount);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The active scene's world, made on first use; null when no scene is live.
    static PhysicsWorld* current();
    // The active scene's world if it has one already.
    static PhysicsWorld* existing();
    // The world a component of `c`'s scene joins (null, with a warning, for a scene not active).
    static PhysicsWorld* forComponent(const Component& c);
    // Drops the world unless it still belongs to the active scene.
    static void sceneChanged();

    Scene& scene() const { return *scene_; }
    void step(float dt);
    // Brings the Bullet objects to the transforms' current poses (queries and steps do this).
    void syncTransforms();

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      uint32_t layerMask, QueryTriggers triggers);
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggers triggers);
    std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance, uint32_t layerMask, QueryTriggers triggers);
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                         QueryTriggers triggers);

    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool collisionIgnored(const Collider& a, const Collider& b) const;
    // The layer collision matrix changed: every pair is decided again.
    void refreshAllPairs();
    std::vector<DebugLine> debugLines();
    PhysicsStats stats() const;

    // Component side.
    void addCollider(Collider& c);
    void removeCollider(Collider& c, Notify notify);
    void colliderChanged(Collider& c); // shape, size or trigger flag
    void colliderMoved(Collider& c);   // centre
    // Ignored pairs naming it go (it never comes back). Safe at any time, even at exit.
    static void colliderDestroyed(uint64_t colliderId);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyModeChanged(Rigidbody& b); // kinematic <-> dynamic
    btTransform colliderPose(const Collider& c) const;

    // Broadphase pair filter (Bullet calls it).
    bool pairAllowed(const btCollisionObject& a, const btCollisionObject& b) const;
    // The collider behind a Bullet object and the part of it that a hit or contact names.
    static Collider* colliderOf(const btCollisionObject* object, int partId, int index);
    // Whether a query with this mask and trigger choice reports the collider.
    static bool accepts(const Collider& c, uint32_t layerMask, QueryTriggers triggers);

private:
    Rigidbody* nearestBody(const Collider& c) const;
    btCollisionObject* bulletObjectOf(const Collider& c) const;
    void place(Collider& c);                          // into its standalone object or its body's compound
    void unplace(Collider& c);                        // out of either
    void wakeAround(const btCollisionObject& object); // bodies near it
    void rebuildShape(Collider& c);
    void rebuildCompound(Rigidbody& b);
    void addToBullet(Rigidbody& b);
    void readdToBullet(btCollisionObject& object);
    void syncBody(Rigidbody& b);
    void syncStandalone(Collider& c);
    void beforeStep(float dt);
    void afterStep();
    void findTriggerOverlaps();
    void findContacts();
    Vec3 velocityBeforeStep(const Collider& c) const;
    void detachEverything();

    Scene* scene_;
    uint64_t loadCount_;
    std::unique_ptr<BulletWorld> bt_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::set<ContactTracker::PairKey> ignored_;
    Vec3 gravity_;
    uint64_t steps_ = 0;
    uint64_t changeClock_ = 0; // counts changes of static colliders (their overlaps are cached)
    bool torn_ = false;        // set when the world is dropped; a dispatch under way stops
    // The trigger search's working lists, kept so a step allocates nothing.
    std::vector<Collider*> found_;
    std::vector<const btCollisionObject*> candidates_;
    std::vector<Collider::KnownOverlap> known_;
    ContactTracker tracker_{torn_};
};

} // namespace engine
