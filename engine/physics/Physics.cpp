/*
 * Forwards the static queries to the physics world and holds the settings that do not belong to
 * any one world: gravity, the layer matrix and the debug drawing flag. With no world, a query
 * returns an empty result and a change to a pair does nothing. A change to the layer matrix is
 * followed by refreshAllPairs on the world, if there is one; gravity and the drawing flag are only
 * stored here. A reset hook registered at start-up puts all settings back to their defaults.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <cmath>

#include "engine/core/ClassState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

struct Settings {
    Vec3 gravity = kDefaultGravity;
    // Bit b of row a set: layers a and b do not collide.
    std::array<uint32_t, 32> ignoredLayers{};
    bool debugDraw = false;
};

// Built on the first call, so it is ready even when static initialisers of other files ask for it.
Settings& settings() {
    static Settings s;
    return s;
}

const bool registered = [] {
    ClassState::add("Physics", [] {
        // Compared before the reset wipes the matrix. The refresh comes after the reset, so pairs
        // are judged by the cleared matrix, and it is skipped when the matrix was clear already.
        const bool matrixChanged = settings().ignoredLayers != std::array<uint32_t, 32>{};
        settings() = Settings{};
        if (matrixChanged)
            if (PhysicsWorld* w = PhysicsWorld::existing()) w->refreshAllPairs();
    });
    return true;
}();

bool validLayer(int layer) {
    return layer >= 0 && layer < 32;
}

} // namespace

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->raycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->sphereCast(origin, radius, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->overlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

bool Physics::checkSphere(const Vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    return !overlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->ignoreCollision(a, b, ignore);
}

bool Physics::isCollisionIgnored(const Collider& a, const Collider& b) {
    PhysicsWorld* w = PhysicsWorld::existing();
    return w && w->collisionIgnored(a, b);
}

// The matrix is kept symmetric, so a lookup needs one row only. Ignoring layers 3 and 5 sets bit 5
// of row 3 (0x20) and bit 3 of row 5 (0x08). A call that names a layer outside 0..31 or changes
// nothing returns before the refresh.
void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!validLayer(layerA) || !validLayer(layerB) || isLayerCollisionIgnored(layerA, layerB) == ignore)
        return;
    auto& m = settings().ignoredLayers;
    if (ignore) {
        m[layerA] |= 1u << layerB;
        m[layerB] |= 1u << layerA;
    } else {
        m[layerA] &= ~(1u << layerB);
        m[layerB] &= ~(1u << layerA);
    }
    if (PhysicsWorld* w = PhysicsWorld::existing()) w->refreshAllPairs();
}

bool Physics::isLayerCollisionIgnored(int layerA, int layerB) {
    // Keeps the array index in bounds and the shift below 32, the width of a row.
    if (!validLayer(layerA) || !validLayer(layerB)) return false;
    return (settings().ignoredLayers[layerA] >> layerB) & 1u;
}

Vec3 Physics::gravity() {
    return settings().gravity;
}

// A vector with a NaN or infinite component is dropped silently and the earlier gravity stays.
void Physics::setGravity(const Vec3& gravity) {
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z))
        settings().gravity = gravity;
}

void Physics::setDebugDraw(bool on) {
    settings().debugDraw = on;
}

bool Physics::debugDraw() {
    return settings().debugDraw;
}

std::vector<DebugLine> Physics::debugLines() {
    if (!settings().debugDraw) return {};
    PhysicsWorld* w = PhysicsWorld::existing();
    return w ? w->debugLines() : std::vector<DebugLine>{};
}

PhysicsStats Physics::stats() {
    PhysicsWorld* w = PhysicsWorld::existing();
    return w ? w->stats() : PhysicsStats{};
}

} // namespace engine
