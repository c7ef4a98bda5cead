#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class Collider;
class Scene;

// The triangles a bake is made from: the solid static colliders of a scene in world space.
// Triangles are wound so that the face normal cross(b - a, c - a) points out of the shape, which
// is how the voxeliser tells a floor (walkable) from a ceiling. Mesh colliders are two-sided
// (casts hit both faces), so their triangles are turned to face up.
struct NavMeshInputGeometry {
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices per triangle
    int colliders = 0;           // how many colliders contributed

    bool empty() const { return triangles.empty(); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // The cache key: the geometry, the settings and the bake's format, hashed (FNV-1a, 64 bits).
    uint64_t hash(const NavMeshBuildSettings& settings) const;
};

class NavMeshGeometry {
public:
    // Every collider that counts, in the scene's object order (the same file gives the same hash).
    static NavMeshInputGeometry collect(const Scene& scene, uint32_t layerMask);
    // Enabled on an active object, solid, not moving with a Rigidbody, not under an ignoring
    // NavMeshModifier, on a layer of the mask.
    static bool contributes(const Collider& collider, uint32_t layerMask);
    static void add(const Collider& collider, NavMeshInputGeometry& into);
};

} // namespace engine
