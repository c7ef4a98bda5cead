/*
 * Turns the colliders of a scene into one world-space triangle list and hashes it, with the bake
 * settings, into the cache key. collect walks the objects, contributes filters each collider, and
 * add picks a converter by the collider's dynamic type. The converters append through a Writer, so
 * vertex indices run on from one collider to the next. The hash covers the arrays in the order
 * they were filled: a change to the walk or to a converter changes the key of an unchanged scene.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Bumped whenever the bake's output changes for the same input (the cache key includes it).
constexpr uint32_t kBakeFormat = 1;

// Round shapes as a latitude-longitude mesh: coarse, as the voxels are coarser still.
constexpr int kRoundSegments = 12;
constexpr int kRoundStacks = 8; // even, so the equator is a ring of its own

class Writer {
public:
    explicit Writer(NavMeshInputGeometry& g) : g_(g) {}

    // Returns the new vertex's index: with 9 floats stored after the insert, 9 / 3 - 1 = 2. Equal
    // positions are not merged, so triangles share a corner only by reusing its index.
    int vertex(const Vec3& v) {
        g_.vertices.insert(g_.vertices.end(), {v.x, v.y, v.z});
        return static_cast<int>(g_.vertices.size() / 3) - 1;
    }
    Vec3 at(int i) const { return Vec3(g_.vertices[3 * i], g_.vertices[3 * i + 1], g_.vertices[3 * i + 2]); }
    // One triangle whose normal points along `outward` (its winding is swapped when needed).
    void triangle(int a, int b, int c, const Vec3& outward) {
        // Reads the three positions back, so the vertices must be added before the triangle. A dot
        // product of zero (no area, or a normal at right angles to `outward`) keeps the order
        // given.
        const Vec3 n = glm::cross(at(b) - at(a), at(c) - at(a));
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        g_.triangles.insert(g_.triangles.end(), {a, b, c});
    }

private:
    NavMeshInputGeometry& g_;
};

Vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

void addBox(const BoxCollider& box, Writer& w) {
    // The full matrix is applied to each corner, so rotation and uneven scale carry over to the
    // triangles.
    const Mat4& m = box.transform().localToWorldMatrix();
    const Vec3 half = glm::abs(box.size()) * 0.5f;
    const Vec3 c = box.center();
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the sign on x, y and z: corner 5 (binary 101) is +x,
        // -y, +z.
        const Vec3 local = c + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        corner[i] = w.vertex(Vec3(m * Vec4(local, 1.0f)));
    }
    const Vec3 centre = Vec3(m * Vec4(c, 1.0f));
    // Each face: the four corners whose bit `axis` equals `side`.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // For axis 0 and side 1 this picks corners 1, 3, 5 and 7, giving the triangles 1-3-7
            // and 1-7-5.
            int quad[4], n = 0;
            for (int i = 0; i < 8; ++i)
                if (((i >> axis) & 1) == side) quad[n++] = corner[i];
            // Corners in bit order form a zig-zag: 0-1-3 and 0-3-2 cover the face.
            const Vec3 faceCentre = (w.at(quad[0]) + w.at(quad[1]) + w.at(quad[2]) + w.at(quad[3])) * 0.25f;
            // Taken from transformed points, so it still points out of the box under a mirroring
            // scale, where a fixed winding would turn inside out.
            const Vec3 outward = faceCentre - centre;
            w.triangle(quad[0], quad[1], quad[3], outward);
            w.triangle(quad[0], quad[3], quad[2], outward);
        }
}

// A sphere (halfSegment 0) or a capsule: two hemispheres of `radius` at ±halfSegment along `axis`.
void addRound(const Vec3& centre, const Vec3& axis, float halfSegment, float radius, Writer& w) {
    // A helper direction parallel to `axis` would give a zero cross product that cannot be
    // normalized, so a nearly vertical axis uses X in place of Y.
    Vec3 u = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Vec3(0, 1, 0)))
                                     : glm::normalize(glm::cross(axis, Vec3(1, 0, 0)));
    const Vec3 v = glm::cross(axis, u);
    // Rings from the +axis pole to the -axis pole; the equator twice (top and bottom caps).
    std::vector<int> rings; // first vertex of each ring
    std::vector<Vec3> ringCentre;
    auto ring = [&](int stack, float offset) {
        // Stack 0 is the pole, where `across` is 0 and the ring's 12 vertices coincide; stack 4 of
        // 8 is the equator, at the full radius.
        const float theta = 3.14159265f * static_cast<float>(stack) / kRoundStacks;
        const float along = std::cos(theta) * radius + offset;
        const float across = std::sin(theta) * radius;
        // The vertex at angle 0 is added outside the loop because its index marks where the ring
        // starts; the others follow it directly.
        rings.push_back(w.vertex(centre + axis * along + u * across));
        for (int s = 1; s < kRoundSegments; ++s) {
            const float phi = 6.2831853f * static_cast<float>(s) / kRoundSegments;
            w.vertex(centre + axis * along + (u * std::cos(phi) + v * std::sin(phi)) * across);
        }
        ringCentre.push_back(centre + axis * offset);
    };
    // Five rings per cap make 10 rings, 120 vertices and 9 bands. The band between the two
    // equators is the capsule's straight side, and has no height for a sphere.
    for (int i = 0; i <= kRoundStacks / 2; ++i) ring(i, halfSegment);
    for (int i = kRoundStacks / 2; i <= kRoundStacks; ++i) ring(i, -halfSegment);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kRoundSegments; ++s) {
            // The last segment joins back to the first: (11 + 1) % 12 = 0.
            const int s1 = (s + 1) % kRoundSegments;
            const int a = rings[r] + s, b = rings[r] + s1, c = rings[r + 1] + s, d = rings[r + 1] + s1;
            const Vec3 mid = (w.at(a) + w.at(d)) * 0.5f;
            // Out from the nearest point of the core segment.
            const float t = std::clamp(glm::dot(mid - centre, axis), -halfSegment, halfSegment);
            const Vec3 outward = mid - (centre + axis * t);
            w.triangle(a, b, d, outward);
            w.triangle(a, d, c, outward);
        }
}

void addSphere(const SphereCollider& sphere, Writer& w) {
    const Vec3 s = absScale(sphere.transform());
    // The shape stays a sphere under uneven scale and takes the largest factor: radius 0.5 with
    // scale (1, 2, 3) gives 1.5.
    const float r = sphere.radius() * std::max({s.x, s.y, s.z});
    addRound(sphere.transform().transformPoint(sphere.center()), Vec3(0, 1, 0), 0.0f, r, w);
}

void addCapsule(const CapsuleCollider& capsule, Writer& w) {
    const Transform& t = capsule.transform();
    const Vec3 s = absScale(t);
    const int axis = std::clamp(capsule.direction(), 0, 2);
    // The two axes other than the capsule's own: for axis 1 these are 2 and 0, z and x.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = capsule.radius() * across;
    // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5. A capsule
    // shorter than its two caps becomes a sphere.
    const float halfSegment = std::max(0.0f, capsule.height() * s[axis] * 0.5f - r);
    Vec3 local(0.0f);
    local[axis] = 1.0f;
    const Vec3 worldAxis = glm::normalize(t.rotation() * local);
    addRound(t.transformPoint(capsule.center()), worldAxis, halfSegment, r, w);
}

void addMesh(const MeshCollider& mesh, Writer& w) {
    const Mat4& m = mesh.transform().localToWorldMatrix();
    const auto& vertices = mesh.vertices();
    const auto& indices = mesh.indices();
    // Leaves before any vertex is added, as vertices without triangles would still change the
    // hash.
    if (indices.empty()) return;
    std::vector<int> mapped(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) mapped[i] = w.vertex(Vec3(m * Vec4(vertices[i], 1.0f)));
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        w.triangle(mapped[indices[i]], mapped[indices[i + 1]], mapped[indices[i + 2]], Vec3(0, 1, 0));
}

// Takes the running hash and returns it updated, so calls chain; a size of zero returns `h`
// unchanged. The product wraps at 64 bits.
uint64_t fnv(uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

uint64_t NavMeshInputGeometry::hash(const NavMeshBuildSettings& s) const {
    uint64_t h = 14695981039346656037ull;
    h = fnv(h, &kBakeFormat, sizeof kBakeFormat);
    // Copied into a plain float array so that no padding bytes are hashed. The layer mask is not
    // here: it affects the key only through the geometry it lets in.
    const float settings[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope,
                              s.cellSize,    s.cellHeight,  s.minRegionArea};
    h = fnv(h, settings, sizeof settings);
    // Chained calls leave no mark where one array ends and the next begins, so the lengths are
    // hashed as well.
    const uint64_t counts[] = {vertices.size(), triangles.size()};
    h = fnv(h, counts, sizeof counts);
    h = fnv(h, vertices.data(), vertices.size() * sizeof(float));
    h = fnv(h, triangles.data(), triangles.size() * sizeof(int));
    return h;
}

bool NavMeshGeometry::contributes(const Collider& c, uint32_t layerMask) {
    if (!c.enabled() || c.isTrigger()) return false;
    const GameObject& object = c.gameObject();
    if (!object.activeInHierarchy()) return false;
    // The range is tested before the shift, because shifting a 32-bit value by a negative amount
    // or by 32 and more is undefined.
    if (object.layer() < 0 || object.layer() > 31 || !(layerMask & (1u << object.layer()))) return false;
    // Climbs from the collider's own object to the root, so a body or modifier on any ancestor
    // excludes it. Disabled ones do not count.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const Rigidbody* body = o.getComponent<Rigidbody>(); body && body->enabled()) return false;
        if (const NavMeshModifier* m = o.getComponent<NavMeshModifier>(); m && m->enabled() && m->IgnoreFromBuild)
            return false;
    }
    return true;
}

void NavMeshGeometry::add(const Collider& collider, NavMeshInputGeometry& into) {
    Writer w(into);
    const std::size_t before = into.triangles.size();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) addBox(*box, w);
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) addSphere(*sphere, w);
    else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) addCapsule(*capsule, w);
    else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) addMesh(*mesh, w);
    // Counted by the triangles gained, so an empty mesh or a collider type not listed above leaves
    // the count alone.
    if (into.triangles.size() > before) ++into.colliders;
}

NavMeshInputGeometry NavMeshGeometry::collect(const Scene& scene, uint32_t layerMask) {
    NavMeshInputGeometry g;
    // An object with several colliders adds each of them, in component order.
    scene.forEachObject([&](const GameObject& object) {
        for (const auto& c : object.components())
            if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && contributes(*collider, layerMask))
                add(*collider, g);
    });
    return g;
}

} // namespace engine
