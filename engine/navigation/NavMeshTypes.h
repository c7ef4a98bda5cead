#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Types.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete = 0, // reaches the requested end
    PathPartial = 1,  // ends at the reachable point nearest to the requested end
    PathInvalid = 2,  // no path (start or end not on the mesh, or no mesh)
};

// A path over the navigation mesh: its status, its corners from the start to the end (the
// straightened path) and the polygons it crosses, which an agent follows when it is handed the
// path. A path belongs to the mesh it was computed on; an agent refuses one from an older bake.
class NavMeshPath {
public:
    NavMeshPathStatus status() const { return status_; }
    const std::vector<Vec3>& corners() const { return corners_; }
    // Metres along the corners; 0 for an invalid path.
    float length() const;
    void clear();

private:
    friend class NavMeshWorld;
    friend class NavMeshAgent;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<Vec3> corners_;
    std::vector<uint64_t> polygons_;
    uint64_t meshGeneration_ = 0;
};

// The whole mesh as triangles (the detail surface, heights included): three indices per
// triangle into `vertices`.
struct NavMeshTriangulation {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

// What a bake is made from, besides the geometry. Lengths in metres, the slope in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // the mesh keeps this far from walls and obstacles
    float agentHeight = 2.0f;   // free height above a walkable surface
    float maxClimb = 0.4f;      // highest ledge (stair riser) an agent steps up
    float maxSlope = 45.0f;     // steepest walkable slope
    float cellSize = 0.1f;      // horizontal voxel size
    float cellHeight = 0.05f;   // vertical voxel size
    float minRegionArea = 0.5f; // m²: smaller islands (tops of small furniture) are dropped
};

// The state of the active scene's mesh (the `nav` console command).
struct NavMeshInfo {
    bool requested = false; // the scene has a NavMeshSurface
    bool available = false; // a mesh was built or read
    int polygons = 0;
    int vertices = 0;
    double bakeMilliseconds = 0.0; // the bake, or reading the cache on a hit
    bool cacheHit = false;
    std::string cacheFile; // empty when the cache was not used
    std::string problem;   // why there is no mesh, when one was requested
};

} // namespace engine

MM_ENUM_NAMES(engine::NavMeshPathStatus, "PathComplete", "PathPartial", "PathInvalid")
