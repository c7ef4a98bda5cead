#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <DetourNavMesh.h>

#include "engine/core/Types.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/physics/PhysicsDebugDraw.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Scene;

// The navigation mesh of one loaded scene and the Detour query every agent and query shares
// (one thread). Made on first use, or by NavigationModule as soon as a scene is swapped in; a
// scene without a NavMeshSurface gets an empty one. The bake reads the cache first
// (NavMeshCache) and writes it after baking.
class NavMeshWorld {
public:
    NavMeshWorld(Scene& scene, uint64_t loadCount);
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    // The active scene's world, built on first use; null when no scene is live.
    static NavMeshWorld* current();
    // Drops the world unless it still belongs to the active scene.
    static void sceneChanged();
    // A surface of `scene` was enabled or asked to bake again: its world bakes on next use.
    static void invalidate(const Scene& scene);

    Scene& scene() const { return *scene_; }
    bool hasMesh() const;
    const NavMeshInfo& info();
    // Changes with every bake (paths and agents of an older one are re-planned).
    uint64_t generation();
    const NavMeshBuildSettings& settings() const { return settings_; }

    // The polygon nearest to `point` among those overlapping the box of `halfExtents` around
    // it, and the nearest point on it. Null reference when none.
    dtPolyRef nearestPolygon(const Vec3& point, const Vec3& halfExtents, Vec3* onMesh = nullptr);
    // The nearest mesh point within `maxDistance` (a true distance, not the box's corner).
    std::optional<Vec3> samplePosition(const Vec3& point, float maxDistance);
    // From the nearest mesh points of `from` and `to` (within kEndpointReach); false for an
    // invalid path (no mesh, an end off the mesh).
    bool calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path);
    const NavMeshTriangulation& triangulation();
    // The mesh's triangle edges for the debug overlay: polygon rims bright, the rest dim.
    const std::vector<DebugLine>& debugLines();

    // Engine side (agents).
    dtNavMeshQuery* query();
    const dtQueryFilter& filter() const { return *filter_; }
    // How far (box half extents) the ends of a path and an agent's position look for the mesh.
    Vec3 endpointReach() const;
    // Polygons along a planned path, at most.
    static constexpr int kMaxPathPolygons = 512;
    static constexpr int kMaxCorners = 256;

private:
    static NavMeshWorld* existing();
    void ensureBuilt();
    void build();
    bool adopt(const std::vector<uint8_t>& tile);
    void release();

    Scene* scene_;
    uint64_t loadCount_;
    bool dirty_ = true;
    uint64_t generation_ = 0;
    NavMeshBuildSettings settings_;
    NavMeshInfo info_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::optional<NavMeshTriangulation> triangulation_;
    std::optional<std::vector<DebugLine>> debugLines_;
    std::vector<dtPolyRef> pathBuffer_; // findPath's polygons (no allocation per query)
};

} // namespace engine
