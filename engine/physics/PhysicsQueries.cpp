/*
 * Answers casts and overlap queries against the Bullet world and translates the results into
 * colliders. A cast is first turned into a checked, clamped segment; Bullet then runs it with a
 * callback that filters objects before the shape test and single colliders after it, and makeHit
 * converts what is left. Overlaps take two stages: candidatesNear gathers objects by bounding box,
 * then shapeOverlaps runs Bullet's contact algorithm on each one. Filtering happens twice because
 * a body can hold several colliders, and which one was touched is known only from the part numbers
 * of a hit.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletSupport.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::toBt;
using bullet::toVec3;

namespace {

// A sweep that hits within this distance of its start began inside the shape: not a hit.
constexpr float kStartOverlap = 1e-5f;

// The collision world stores each object as the client of its broadphase proxy, which makes this
// cast valid for proxies of that world.
const btCollisionObject* clientOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

bool usable(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Before any shape test: a static or trigger collider by its own settings; a body always (its
// parts are told apart by the hit).
bool worthTesting(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
    const btCollisionObject* o = clientOf(proxy);
    // The user pointer may be read as a Collider only under this mark. Objects with neither mark
    // are skipped altogether.
    if (o->getUserIndex() == bullet::kColliderObject)
        return PhysicsWorld::accepts(*static_cast<const Collider*>(o->getUserPointer()), mask, triggers);
    return o->getUserIndex() == bullet::kBodyObject;
}

// Collects ray hits, either the nearest one or one per collider. Bullet ignores anything beyond
// the fraction that addSingleResult returns, so returning m_closestHitFraction unchanged means
// "carry on as if this hit had not happened".
class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    RayQuery(uint32_t mask, QueryTriggers triggers, bool all) : mask_(mask), triggers_(triggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return worthTesting(proxy, mask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // -1 stands for no part or index, when Bullet gives no shape info with the hit.
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, part, index);
        // A refused collider does not shorten the ray, so whatever lies behind it can still be
        // hit.
        if (!c || !PhysicsWorld::accepts(*c, mask_, triggers_)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        if (all_) {
            // Keep the ray full length; one entry per collider, the nearest (meshes report each triangle).
            auto it = std::find_if(hits.begin(), hits.end(), [c](const Hit& h) { return h.collider == c; });
            // A mesh crossed at 0.6, 0.4 and 0.7 ends up as one entry at 0.4.
            if (it == hits.end())
                hits.push_back({c, r.m_hitFraction, normal});
            else if (r.m_hitFraction < it->fraction)
                *it = {c, r.m_hitFraction, normal};
            return m_closestHitFraction;
        }
        // The closest fraction starts at 1, so a first hit exactly at the ray's end would fail the
        // comparison; the empty test lets it count. Later ties keep the earlier hit.
        if (r.m_hitFraction >= m_closestHitFraction && !hits.empty()) return m_closestHitFraction;
        hits.assign(1, {c, r.m_hitFraction, normal});
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }

    std::vector<Hit> hits;

private:
    uint32_t mask_;
    QueryTriggers triggers_;
    bool all_;
};

// Whether a sphere at `center` sinks at least 1 cm into a body made of one sphere or capsule
// (a character's own body, which its ground check starts inside). Such a sweep cannot hit it:
// it starts overlapping, and Bullet's penetration solver would only say so at great cost.
// Anything shallower, or any other shape, is left to Bullet.
bool startsDeepInside(const btCollisionObject& body, const btVector3& center, float radius) {
    const btCollisionShape* shape = body.getCollisionShape();
    // Only a compound with a single child can qualify; with more parts the sweep might still
    // properly hit another one.
    if (!shape || shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (compound->getNumChildShapes() != 1) return false;
    constexpr btScalar kDepth = 0.01f;
    const btCollisionShape* part = compound->getChildShape(0);
    // The centre in the part's own space, where the sphere or capsule sits at the origin and the
    // test is a plain distance.
    const btVector3 local =
        (body.getWorldTransform() * compound->getChildTransform(0)).invXform(center);
    if (part->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // With radii 0.5 and 0.3 the reach is 0.79: a centre 0.7 away is deep inside, one 0.795
        // away is left to Bullet.
        const btScalar reach = static_cast<const btSphereShape*>(part)->getRadius() + radius - kDepth;
        // Two tiny radii can make the reach negative, and its square would then wrongly match
        // nearby centres; hence the sign test.
        return reach > 0 && local.length2() < reach * reach;
    }
    if (part->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(part);
        const int up = capsule->getUpAxis();
        btVector3 nearest(0, 0, 0);
        // The closest point on the capsule's axis. The half height leaves out the round caps: with
        // a half height of 0.5, a centre at 0.8 along the axis is measured from 0.5.
        nearest[up] = std::clamp(local[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
        const btScalar reach = capsule->getRadius() + radius - kDepth;
        return reach > 0 && (local - nearest).length2() < reach * reach;
    }
    return false;
}

// Keeps the nearest hit of a sphere sweep. Hits at the very start are dropped by distance, not by
// fraction, so the limit is the same for short and long sweeps: over a length of 10, a fraction of
// 1e-7 is a distance of 1e-6 and is ignored.
class SweepQuery final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepQuery(uint32_t mask, QueryTriggers triggers, float length, const btVector3& from, float radius)
        : mask_(mask), triggers_(triggers), length_(length), from_(from), radius_(radius) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!worthTesting(proxy, mask_, triggers_)) return false;
        const btCollisionObject* o = clientOf(proxy);
        // The deep overlap test reads a body's compound shape, so it is asked for bodies only; a
        // static collider goes straight to Bullet.
        return !(o->getUserIndex() == bullet::kBodyObject && startsDeepInside(*o, from_, radius_));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A sphere that starts overlapping a collider does not hit it (Bullet reports it at 0).
        if (r.m_hitFraction * length_ <= kStartOverlap) return m_closestHitFraction;
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::colliderOf(r.m_hitCollisionObject, part, index);
        if (!c || !PhysicsWorld::accepts(*c, mask_, triggers_)) return m_closestHitFraction;
        // As with rays, a first hit at the full length counts, and a later one must be strictly
        // nearer.
        if (hit && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        hit = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal; // Bullet gives it in world space
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }

    Collider* hit = nullptr;
    btVector3 normal;
    btVector3 point;

private:
    uint32_t mask_;
    QueryTriggers triggers_;
    float length_;
    btVector3 from_;
    float radius_;
};

// The contact test of a probe (a trigger, a query sphere) against one object: which parts of
// it the probe's shape overlaps. Bullet's contact algorithms, run once and thrown away.
class ProbeResult final : public btManifoldResult {
public:
    // The order matters: the probe is body 0 and the tested object body 1, which is where
    // addContactPoint looks for part numbers.
    ProbeResult(const btCollisionObjectWrapper* probe, const btCollisionObjectWrapper* other)
        : btManifoldResult(probe, other) {}
    // Only part numbers are noted, and no contact point is stored. A depth of exactly 0, surfaces
    // just touching, counts as an overlap.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth > 0.0f) return; // near, not overlapping
        // The algorithms name the parts relative to this result's bodies: the other is body 1.
        const std::pair<int, int> part{m_partId1, m_index1};
        // One part usually yields several contact points, but it needs to be listed once.
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
    }
    std::vector<std::pair<int, int>> parts;
};

struct Segment {
    btVector3 from;
    btVector3 to;
    float length;
};

// A cast's segment; none for a direction of zero length or numbers that are not finite.
std::optional<Segment> segment(const Vec3& origin, const Vec3& direction, float maxDistance) {
    // Written as "not greater than" so that zero and negative distances are refused together. An
    // infinite distance passes and is clamped below.
    if (!usable(origin) || !usable(direction) || std::isnan(maxDistance) || !(maxDistance > 0.0f))
        return std::nullopt;
    const float n = glm::length(direction);
    if (!(n > 1e-12f)) return std::nullopt;
    const float length = std::min(maxDistance, Physics::kMaxDistance);
    // The direction need not be of unit length: from the origin along (0, 0, 4) with a distance of
    // 10, n is 4 and the segment ends at (0, 0, 10).
    return Segment{toBt(origin), toBt(origin + direction / n * length), length};
}

// Turns a fraction of the segment into a distance: 0.25 of a length of 20 is 5. For a sphere sweep
// that is the travel of the centre, while `point` is where the surfaces meet.
RaycastHit makeHit(Collider& c, float fraction, const btVector3& normal, const btVector3& point,
                   float length) {
    RaycastHit h;
    h.collider = &c;
    h.gameObject = &c.gameObject();
    h.rigidbody = c.attachedRigidbody();
    h.point = toVec3(point);
    const Vec3 n = toVec3(normal);
    // A zero normal is passed on as it is, since normalising it would divide by zero.
    h.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : n;
    h.distance = fraction * length;
    return h;
}

} // namespace

std::optional<RaycastHit> PhysicsQueries::raycast(const Vec3& origin, const Vec3& direction,
                                                  float maxDistance, uint32_t layerMask,
                                                  QueryTriggers triggers) const {
    const auto seg = segment(origin, direction, maxDistance);
    if (!seg) return std::nullopt;
    RayQuery q(layerMask, triggers, false);
    bt_.world.rayTest(seg->from, seg->to, q);
    if (q.hits.empty()) return std::nullopt;
    const auto& h = q.hits.front();
    // RayQuery keeps only the fraction, so the point is worked out along the segment.
    return makeHit(*h.collider, h.fraction, h.normal, seg->from.lerp(seg->to, h.fraction), seg->length);
}

std::vector<RaycastHit> PhysicsQueries::raycastAll(const Vec3& origin, const Vec3& direction,
                                                   float maxDistance, uint32_t layerMask,
                                                   QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    const auto seg = segment(origin, direction, maxDistance);
    if (!seg) return out;
    RayQuery q(layerMask, triggers, true);
    bt_.world.rayTest(seg->from, seg->to, q);
    for (const auto& h : q.hits)
        out.push_back(
            makeHit(*h.collider, h.fraction, h.normal, seg->from.lerp(seg->to, h.fraction), seg->length));
    // Hits arrive in the order Bullet visits objects, not by distance. The stable sort keeps that
    // order between equal distances.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::optional<RaycastHit> PhysicsQueries::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                     float maxDistance, uint32_t layerMask,
                                                     QueryTriggers triggers) const {
    // Without a usable radius (zero, negative, NaN or infinite) the sweep becomes a plain ray.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return raycast(origin, direction, maxDistance, layerMask, triggers);
    const auto seg = segment(origin, direction, maxDistance);
    if (!seg) return std::nullopt;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), seg->from);
    const btTransform to(btQuaternion::getIdentity(), seg->to);
    SweepQuery q(layerMask, triggers, seg->length, seg->from, radius);
    bt_.world.convexSweepTest(&sphere, from, to, q, 0.0f);
    if (!q.hit) return std::nullopt;
    // The fraction changes only together with `hit`, so the two describe the same contact.
    return makeHit(*q.hit, q.m_closestHitFraction, q.normal, q.point, seg->length);
}

// The probe is a temporary object that is never added to the world, so the query leaves no trace
// there. A centre that is not finite or an unusable radius gives an empty list.
std::vector<Collider*> PhysicsQueries::overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                     QueryTriggers triggers) const {
    if (!usable(center) || !(radius > 0.0f) || !std::isfinite(radius)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    std::vector<Collider*> found;
    for (const btCollisionObject* o : candidatesNear(probe)) {
        // An object that is a single collider can be refused before the costly shape test. The
        // parts of a body cannot be told apart yet, so they are filtered after the loop.
        if (o->getUserIndex() == bullet::kColliderObject &&
            !PhysicsWorld::accepts(*static_cast<const Collider*>(o->getUserPointer()), layerMask, triggers))
            continue;
        shapeOverlaps(probe, *o, found);
    }
    std::erase_if(found, [&](const Collider* c) { return !PhysicsWorld::accepts(*c, layerMask, triggers); });
    return found;
}

std::vector<const btCollisionObject*> PhysicsQueries::candidatesNear(const btCollisionObject& probe) const {
    std::vector<const btCollisionObject*> found;
    candidatesNear(probe, found);
    return found;
}

// Replaces the contents of `out`, so a caller can reuse one vector across calls. The result is
// coarse: boxes that overlap, not shapes.
void PhysicsQueries::candidatesNear(const btCollisionObject& probe, std::vector<const btCollisionObject*>& out) const {
    struct Gather final : btBroadphaseAabbCallback {
        Gather(const btCollisionObject& p, std::vector<const btCollisionObject*>& f) : probe(p), found(f) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const btCollisionObject* o = clientOf(proxy);
            const int kind = o->getUserIndex();
            // The probe may itself be in the world, as a trigger is, and would otherwise find
            // itself.
            if (o != &probe && (kind == bullet::kColliderObject || kind == bullet::kBodyObject))
                found.push_back(o);
            // True tells Bullet to go on to the next proxy.
            return true;
        }
        const btCollisionObject& probe;
        std::vector<const btCollisionObject*>& found;
    } gather(probe, out);
    out.clear();
    btVector3 min, max;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), min, max);
    bt_.broadphase.aabbTest(min, max, gather);
}

// Appends to `out` the colliders of `other` that the probe really overlaps. Entries already there
// are not repeated, so results for several objects can be gathered in one vector.
void PhysicsQueries::shapeOverlaps(const btCollisionObject& probe, const btCollisionObject& other,
                                   std::vector<Collider*>& out) const {
    btCollisionObjectWrapper probeWrap(nullptr, probe.getCollisionShape(), &probe, probe.getWorldTransform(),
                                       -1, -1);
    btCollisionObjectWrapper otherWrap(nullptr, other.getCollisionShape(), &other, other.getWorldTransform(),
                                       -1, -1);
    btCollisionAlgorithm* algorithm =
        bt_.dispatcher.findAlgorithm(&probeWrap, &otherWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return; // two meshes: nothing tests them against each other
    ProbeResult result(&probeWrap, &otherWrap);
    algorithm->processCollision(&probeWrap, &otherWrap, bt_.world.getDispatchInfo(), &result);
    // The dispatcher builds the algorithm in memory of its own, so plain delete would be wrong:
    // the destructor runs first, giving back what the algorithm holds, and then the memory is
    // returned to the dispatcher.
    algorithm->~btCollisionAlgorithm();
    bt_.dispatcher.freeCollisionAlgorithm(algorithm);
    // Different parts can lead to the same collider, such as the triangles of one mesh, so each is
    // looked up in `out` before it is added.
    for (const auto& [part, index] : result.parts)
        if (Collider* c = PhysicsWorld::colliderOf(&other, part, index);
            c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
}

} // namespace engine
