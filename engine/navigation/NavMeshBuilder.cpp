/*
 * Turns collider triangles into the bytes of one Detour tile. The triangles are voxelised, the
 * voxels filtered and eroded to where the agent's centre can stand, and that area is split into
 * regions, contours, polygons and detail triangles. The stages build on each other's results, so
 * their order matters. A stage that fails ends the bake through fail, which returns empty bytes
 * and adds the messages Recast logged on the way.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {
namespace {

// Keeps Recast's own complaints so that a failed bake says why.
class BakeContext final : public rcContext {
public:
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string messages;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Progress lines are dropped so that fail shows only warnings and errors.
        if (category == RC_LOG_PROGRESS) return;
        if (!messages.empty()) messages += "; ";
        messages.append(msg, static_cast<std::size_t>(len));
    }
};

// Pairs unique_ptr with Recast's own free functions, so an early return in bake releases what was
// allocated so far.
template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Polygon flag every walkable polygon carries (Detour's default filter wants a non-zero flag).
constexpr unsigned short kWalkableFlag = 1;
// How far above a whole multiple of the cell height each level of the voxel grid lies (metres).
constexpr float kLevelLift = 0.001f;

std::vector<uint8_t> fail(std::string* error, const std::string& why, const BakeContext& ctx) {
    if (error) *error = ctx.messages.empty() ? why : why + " (" + ctx.messages + ")";
    return {};
}

} // namespace

std::vector<uint8_t> NavMeshBuilder::bake(const NavMeshInputGeometry& geometry, const NavMeshBuildSettings& s,
                                          std::string* error) {
    BakeContext ctx;
    if (geometry.empty()) return fail(error, "no solid static collider to bake from", ctx);
    // Written as conditions that must hold, so a NaN setting, for which these comparisons are
    // false, is refused as well.
    const bool positive = s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
                          s.maxClimb >= 0.0f && s.maxSlope >= 0.0f && s.maxSlope < 90.0f && s.minRegionArea >= 0.0f;
    if (!positive) return fail(error, "the bake settings are out of range", ctx);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Each size is rounded to the stricter side. With cells 0.3 m wide and 0.2 m high, a height of
    // 1.9 m needs 10 levels, a climb of 0.5 m allows 2, and a radius of 0.5 m keeps 2 cells from
    // walls.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // From square metres to cells: 2 m² at a cell size of 0.5 m is 8 cells. mergeRegionArea is
    // given in cells directly, so its real area changes with the cell size.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;

    const int nv = geometry.vertexCount();
    const int nt = geometry.triangleCount();
    // These are the raw bounds. With a lowest point of 0 and a cell height of 0.2, the step below
    // moves the bottom to -0.199, so the next level is at 0.001, just above a floor at 0.
    rcCalcBounds(geometry.vertices.data(), nv, cfg.bmin, cfg.bmax);
    // A voxel's top rounds up to the next level of the grid: levels just above whole multiples
    // of the cell height put floors built at such heights (0, 3, 6 m) at their true height
    // instead of a cell above it.
    cfg.bmin[1] = std::floor((cfg.bmin[1] - kLevelLift) / cfg.ch) * cfg.ch + kLevelLift;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened first, as the product of two ints could overflow. 4000 x 4000 cells, 1000 m a side
    // at 0.25 m, is exactly kMaxGridCells and still passes.
    const long long cells = static_cast<long long>(cfg.width) * cfg.height;
    if (cfg.width <= 0 || cfg.height <= 0 || cells > kMaxGridCells || cfg.width > 0xFFFE || cfg.height > 0xFFFE ||
        (cfg.bmax[1] - cfg.bmin[1]) / cfg.ch > 0xFFFE)
        return fail(error,
                    "the geometry spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                        " cells of " + std::to_string(cfg.cs) + " m; raise CellSize or leave far colliders out",
                    ctx);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail(error, "out of memory for the height field", ctx);
    // Zero is Recast's null area. Triangles that are too steep keep it but are still voxelised, so
    // they block the way instead of vanishing.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), nv, geometry.triangles.data(),
                            nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nv, geometry.triangles.data(), areas.data(), nt,
                              *solid, cfg.walkableClimb))
        return fail(error, "could not voxelise the geometry", ctx);
    // Runs first because it makes low obstacles within the climb walkable; after the other two
    // filters it could give back spans they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail(error, "could not build the compact height field", ctx);
    // The compact field holds its own data, so the voxel grid is released before the later stages
    // allocate.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail(error, "could not erode by the radius", ctx);
    if (!rcBuildDistanceField(&ctx, *chf)) return fail(error, "could not build the distance field", ctx);
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail(error, "could not build regions", ctx);

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail(error, "could not trace contours", ctx);
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh))
        return fail(error, "could not build polygons", ctx);
    if (mesh->npolys == 0) return fail(error, "nothing walkable for an agent of this size", ctx);
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail(error, "could not build the detail mesh", ctx);
    // Freed only now because the detail mesh samples its heights from this field.
    chf.reset();
    contours.reset();

    for (int i = 0; i < mesh->npolys; ++i) {
        if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->areas[i] = 0;
        mesh->flags[i] = kWalkableFlag;
    }

    // The arrays are only pointed to, so mesh and detail must live until dtCreateNavMeshData
    // returns. The walkable sizes are in metres here, unlike the cell counts in cfg.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return fail(error, "Detour refused the polygons (" + std::to_string(mesh->nverts) + " vertices)", ctx);
    // Copied out because the buffer comes from Detour's allocator and must go back through dtFree.
    std::vector<uint8_t> out(data, data + size);
    dtFree(data);
    return out;
}

} // namespace engine
