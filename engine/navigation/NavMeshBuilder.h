#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

// The Recast bake: voxelises the geometry, keeps what an agent of the settings' size can stand
// on and walk between (steps up to the climb, slopes up to the slope, the radius away from
// walls), and turns it into one Detour tile (polygons, their detail triangles and a BV tree).
class NavMeshBuilder {
public:
    // Fewer cells than this in the voxel grid: beyond it a bake would take seconds and
    // hundreds of megabytes (a stray collider far away, or a tiny cell size).
    static constexpr long long kMaxGridCells = 16'000'000;

    // The tile's bytes as Detour reads them; empty with `error` set when nothing walkable came
    // out or the settings cannot be baked.
    static std::vector<uint8_t> bake(const NavMeshInputGeometry& geometry, const NavMeshBuildSettings& settings,
                                     std::string* error = nullptr);
};

} // namespace engine
