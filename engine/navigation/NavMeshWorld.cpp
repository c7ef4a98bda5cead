/*
 * Owns the navigation mesh of the active scene and answers position and path queries on it through
 * Detour. One world at a time sits in currentWorld, tied to a scene pointer and a load count, and
 * current() replaces it when either no longer matches. Building is lazy: invalidate sets a flag,
 * and ensureBuilt acts on it at the next query. build takes a tile from the cache or from the
 * baker and passes it to adopt, which makes the Detour mesh and query. Every build takes a new
 * generation number, which is stamped on the paths computed from it.
 */
#include "engine/navigation/NavMeshWorld.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {
namespace {

// Owning pointer: current() and sceneChanged() delete the world it points to.
NavMeshWorld* currentWorld = nullptr;
// Shared by all worlds, so a new world does not repeat an earlier one's number. The first build
// gets 1, so the 0 of a fresh NavMeshPath matches no build.
uint64_t lastGeneration = 0;

// The search nodes one query may open: more than a house's polygons, so a path is never cut
// short for want of nodes.
constexpr int kQueryNodes = 4096;

// Boxes tried before the full radius: a point near the mesh is found among a few polygons
// instead of every polygon within the radius.
constexpr float kSampleSteps[] = {0.5f, 2.5f, 10.0f};

// Detour takes points as three consecutive floats, so this relies on x, y and z lying next to each
// other in Vec3.
const float* f(const Vec3& v) { return &v.x; }
Vec3 v3(const float* p) { return Vec3(p[0], p[1], p[2]); }

// The tile's size as Detour lays it out, from its own header: a file whose counts do not add up
// to its length is never handed to Detour (which trusts them).
bool tileConsistent(const std::vector<uint8_t>& tile) {
    // Tested first, as the copy below reads a whole header.
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.vertCount,      h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // Negative or huge counts are refused before they are multiplied into sizes.
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return false;
    // Each block is rounded up to four bytes, so 6 bytes count as 8. The sum must match exactly: a
    // tile with bytes left over is refused as well as a short one.
    const long long size = dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
                           dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
                           dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                           dtAlign4(sizeof(float) * 3 * h.detailVertCount) +
                           dtAlign4(sizeof(unsigned char) * 4 * h.detailTriCount) +
                           dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
                           dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    return size == static_cast<long long>(tile.size());
}

template <class F> void forEachTile(const dtNavMesh& mesh, F&& fn) {
    // Slots that hold no tile have a null header and are skipped.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) fn(*tile);
}

} // namespace

NavMeshWorld::NavMeshWorld(Scene& scene, uint64_t loadCount)
    : scene_(&scene), loadCount_(loadCount), filter_(std::make_unique<dtQueryFilter>()) {}

NavMeshWorld::~NavMeshWorld() { release(); }

// The query refers to the mesh, so it is freed first. The pointers are cleared because build and
// the destructor both come here. References handed out earlier by triangulation() and debugLines()
// are no longer valid afterwards.
void NavMeshWorld::release() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    triangulation_.reset();
    debugLines_.reset();
}

NavMeshWorld* NavMeshWorld::existing() {
    Scene* active = SceneManager::activeScene();
    // The pointer alone is not enough: a new scene can lie at the address of a deleted one, and
    // the load count tells them apart.
    if (!currentWorld || !active || currentWorld->scene_ != active || currentWorld->loadCount_ != SceneManager::loadCount())
        return nullptr;
    return currentWorld;
}

// Gives null without a live active scene; otherwise a world that is up to date but may still have
// no mesh. The pointer lasts until the world is replaced, so fetch it again after a scene change.
NavMeshWorld* NavMeshWorld::current() {
    NavMeshWorld* w = existing();
    if (!w) {
        Scene* active = SceneManager::activeScene();
        if (!active || !active->isLive()) return nullptr;
        delete currentWorld;
        currentWorld = w = new NavMeshWorld(*active, SceneManager::loadCount());
    }
    w->ensureBuilt();
    return w;
}

void NavMeshWorld::sceneChanged() {
    // A world that still matches the active scene is kept, mesh included.
    if (!currentWorld || existing()) return;
    delete currentWorld;
    currentWorld = nullptr;
}

void NavMeshWorld::invalidate(const Scene& scene) {
    // Only sets the flag: the old mesh stays in place until the next ensureBuilt. Without a world
    // for this scene there is nothing to mark.
    if (currentWorld && currentWorld->scene_ == &scene) currentWorld->dirty_ = true;
}

// Does not call ensureBuilt, so after invalidate it still answers for the previous build.
bool NavMeshWorld::hasMesh() const { return mesh_ != nullptr; }

const NavMeshInfo& NavMeshWorld::info() {
    ensureBuilt();
    return info_;
}

uint64_t NavMeshWorld::generation() {
    ensureBuilt();
    return generation_;
}

void NavMeshWorld::ensureBuilt() {
    if (!dirty_) return;
    // Cleared before the build, so a failed bake is not repeated on every query; only another
    // invalidate starts a new attempt.
    dirty_ = false;
    build();
}

// Makes the Detour mesh and query from a tile. The members are set only when everything has
// succeeded, so a false result leaves them as they were.
bool NavMeshWorld::adopt(const std::vector<uint8_t>& tile) {
    if (!tileConsistent(tile)) return false;
    // The mesh will free this memory itself (DT_TILE_FREE_DATA), so it needs its own copy from
    // Detour's allocator. The caller's vector stays intact for writing to the cache.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, tile.data(), tile.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        // A failed init never took the data over.
        dtFreeNavMesh(mesh);
        dtFree(data);
        return false;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
        dtFreeNavMeshQuery(query);
        // Here the mesh already owns the tile data and frees it too; a separate dtFree would free
        // it twice.
        dtFreeNavMesh(mesh);
        return false;
    }
    mesh_ = mesh;
    query_ = query;
    return true;
}

void NavMeshWorld::build() {
    using Clock = std::chrono::steady_clock;
    // The old mesh goes first, so each early return below leaves the world without a mesh rather
    // than with an outdated one.
    release();
    info_ = NavMeshInfo{};
    // Raised even when no mesh results, so that paths from the previous mesh no longer match.
    generation_ = ++lastGeneration;

    std::vector<NavMeshSurface*> surfaces = scene_->findObjectsOfType<NavMeshSurface>();
    std::erase_if(surfaces, [](NavMeshSurface* s) { return !s->enabled(); });
    // With no enabled surface, `requested` stays false and no problem is reported.
    if (surfaces.empty()) return;
    if (surfaces.size() > 1)
        Log::warning("Navigation: scene '" + scene_->name() + "' has " + std::to_string(surfaces.size()) +
                     " navigation surfaces; only the one on '" + surfaces.front()->gameObject().path() + "' is baked");
    NavMeshSurface& surface = *surfaces.front();
    info_.requested = true;
    // Kept after the build because endpointReach derives its search box from the agent's size.
    settings_ = surface.settings();

    const auto started = Clock::now();
    // Collected even when the cache will hit, since the key is the hash of this geometry.
    const NavMeshInputGeometry geometry = NavMeshGeometry::collect(*scene_, surface.layerMask());
    const uint64_t key = geometry.hash(settings_);
    const std::filesystem::path file = NavMeshCache::fileFor(key);
    info_.cacheFile = file.string();

    std::vector<uint8_t> tile;
    std::string problem;
    const NavMeshCache::Result cached = NavMeshCache::read(file, key, tile, &problem);
    // adopt runs only on a hit. A file that passes the cache's checks but not Detour's is handled
    // like a damaged one.
    bool fromCache = cached == NavMeshCache::Result::Hit && adopt(tile);
    if (cached == NavMeshCache::Result::Hit && !fromCache) problem = "Detour cannot read its tile";
    if (cached == NavMeshCache::Result::Damaged || (cached == NavMeshCache::Result::Hit && !fromCache))
        Log::warning("Navigation: the cached mesh " + Log::printable(file.string()) + " is damaged (" + problem +
                     "); baking it again");

    if (!fromCache) {
        std::string error;
        tile = NavMeshBuilder::bake(geometry, settings_, &error);
        // An empty tile means the bake failed and `error` says why; otherwise Detour rejected what
        // was baked.
        if (tile.empty() || !adopt(tile)) {
            info_.problem = tile.empty() ? error : "Detour refused the baked tile";
            info_.cacheFile.clear();
            Log::warning("Navigation: no mesh for scene '" + scene_->name() + "': " + info_.problem);
            return;
        }
        std::string writeError;
        // Written only after adopt has accepted the tile. A failed write costs just a bake at the
        // next load, so the mesh is used regardless.
        if (!NavMeshCache::write(file, key, tile, &writeError))
            Log::warning("Navigation: the baked mesh was not cached: " + writeError);
    }
    info_.available = true;
    info_.cacheHit = fromCache;
    // Covers collecting and hashing the geometry too, and on a miss also writing the cache file.
    info_.bakeMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    forEachTile(*mesh_, [&](const dtMeshTile& t) {
        info_.polygons += t.header->polyCount;
        info_.vertices += t.header->vertCount;
    });
    // Each build that leaves a query reaches this line, so calculatePath can use the buffer once
    // it has seen that query_ is set.
    pathBuffer_.resize(kMaxPathPolygons);
}

// Null when there is no mesh. The next rebuild frees the query, so the pointer must not be stored.
dtNavMeshQuery* NavMeshWorld::query() {
    ensureBuilt();
    return query_;
}

Vec3 NavMeshWorld::endpointReach() const {
    // How far a path's end may lie from the mesh, at least 1 m each way: radius 0.5 and height 2
    // give (1, 2, 1), radius 0.8 gives 1.6 sideways.
    return Vec3(std::max(1.0f, settings_.agentRadius * 2.0f), std::max(1.0f, settings_.agentHeight),
                std::max(1.0f, settings_.agentRadius * 2.0f));
}

// Returns 0 without a mesh, on a failed search and when the box holds no polygon; `onMesh` is
// written only when a polygon is found.
dtPolyRef NavMeshWorld::nearestPolygon(const Vec3& point, const Vec3& halfExtents, Vec3* onMesh) {
    ensureBuilt();
    if (!query_) return 0;
    dtPolyRef ref = 0;
    Vec3 nearest(0.0f);
    if (dtStatusFailed(query_->findNearestPoly(f(point), f(halfExtents), filter_.get(), &ref, &nearest.x))) return 0;
    if (ref && onMesh) *onMesh = nearest;
    return ref;
}

std::optional<Vec3> NavMeshWorld::samplePosition(const Vec3& point, float maxDistance) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z))
        return std::nullopt;
    auto within = [&](float reach) -> std::optional<Vec3> {
        Vec3 nearest;
        if (!nearestPolygon(point, Vec3(reach), &nearest)) return std::nullopt;
        // The search area is a box, whose corners lie beyond `reach`: with a reach of 2.5, an
        // offset of (2, 2, 2) is inside the box but about 3.46 away.
        if (glm::distance(nearest, point) > reach) return std::nullopt;
        return nearest;
    };
    // A maxDistance of 5 tries 0.5, then 2.5, then 5; one of 0.3 goes straight to the last call.
    for (float step : kSampleSteps) {
        if (step >= maxDistance) break;
        // A point within `step` is nearer than anything outside the box of `step`.
        if (auto p = within(step)) return p;
    }
    return within(maxDistance);
}

bool NavMeshWorld::calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) {
    path.clear();
    // Must come before the stamp below, so that the generation belongs to the mesh that is
    // searched.
    ensureBuilt();
    path.meshGeneration_ = generation_;
    if (!query_) return false;
    Vec3 start, end;
    const dtPolyRef startRef = nearestPolygon(from, endpointReach(), &start);
    const dtPolyRef endRef = nearestPolygon(to, endpointReach(), &end);
    if (!startRef || !endRef) return false;
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, f(start), f(end), filter_.get(), pathBuffer_.data(),
                                             &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    // When the end cannot be reached, Detour returns the way to the polygon nearest to it. The
    // first test also catches a path cut off by a full buffer.
    const bool partial = pathBuffer_[count - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (partial) {
        // `end` receives the result, so the target is copied to keep input and output apart. The
        // path then ends on the last polygon it reached.
        const Vec3 wanted = end;
        query_->closestPointOnPoly(pathBuffer_[count - 1], f(wanted), &end.x, nullptr);
    }

    float straight[kMaxCorners * 3];
    int corners = 0;
    if (dtStatusFailed(query_->findStraightPath(f(start), f(end), pathBuffer_.data(), count, straight, nullptr,
                                                nullptr, &corners, kMaxCorners)) ||
        corners == 0)
        return false;
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    path.corners_.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) path.corners_.push_back(v3(straight + 3 * i));
    // Copied out because the next call overwrites the shared buffer.
    path.polygons_.assign(pathBuffer_.begin(), pathBuffer_.begin() + count);
    return true;
}

const NavMeshTriangulation& NavMeshWorld::triangulation() {
    ensureBuilt();
    if (triangulation_) return *triangulation_;
    // Created before the mesh test, so a world without a mesh keeps an empty result until the next
    // build.
    NavMeshTriangulation& out = triangulation_.emplace();
    if (!mesh_) return out;
    forEachTile(*mesh_, [&](const dtMeshTile& tile) {
        // The tile's polygon vertices are shared; each polygon's detail vertices are its own.
        const int base = static_cast<int>(out.vertices.size());
        for (int i = 0; i < tile.header->vertCount; ++i) out.vertices.push_back(v3(tile.verts + 3 * i));
        for (int i = 0; i < tile.header->polyCount; ++i) {
            const dtPoly& poly = tile.polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& d = tile.detailMeshes[i];
            const int detailBase = static_cast<int>(out.vertices.size());
            for (int j = 0; j < d.vertCount; ++j)
                out.vertices.push_back(v3(tile.detailVerts + 3 * (d.vertBase + static_cast<unsigned>(j))));
            for (int j = 0; j < d.triCount; ++j) {
                const unsigned char* t = &tile.detailTris[(d.triBase + static_cast<unsigned>(j)) * 4];
                // Indices below the polygon's vertex count name its own corners, higher ones its
                // detail vertices: with 4 corners, 2 is poly.verts[2] and 5 is detail vertex 1.
                for (int k = 0; k < 3; ++k)
                    out.indices.push_back(t[k] < poly.vertCount ? base + poly.verts[t[k]]
                                                                : detailBase + (t[k] - poly.vertCount));
            }
        }
    });
    return out;
}

// Built on the first call and kept until release, like the triangulation.
const std::vector<DebugLine>& NavMeshWorld::debugLines() {
    ensureBuilt();
    if (debugLines_) return *debugLines_;
    std::vector<DebugLine>& out = debugLines_.emplace();
    if (!mesh_) return out;
    const Color edge{0.1f, 0.95f, 1.0f, 1.0f};
    const Color inner{0.1f, 0.5f, 0.6f, 1.0f};
    const Vec3 lift(0.0f, 0.05f, 0.0f); // drawn just above the surface
    // The detail triangles carry the surface's true heights (the stairs); their edges on a
    // polygon's rim are drawn bright, the ones inside a polygon dim and once.
    forEachTile(*mesh_, [&](const dtMeshTile& tile) {
        for (int i = 0; i < tile.header->polyCount; ++i) {
            const dtPoly& poly = tile.polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& d = tile.detailMeshes[i];
            auto vertex = [&](unsigned char k) {
                return k < poly.vertCount ? v3(tile.verts + 3 * poly.verts[k])
                                          : v3(tile.detailVerts + 3 * (d.vertBase + (k - poly.vertCount)));
            };
            for (int j = 0; j < d.triCount; ++j) {
                const unsigned char* t = &tile.detailTris[(d.triBase + static_cast<unsigned>(j)) * 4];
                for (int k = 0; k < 3; ++k) {
                    const unsigned char a = t[k], b = t[(k + 1) % 3];
                    // The fourth byte of a detail triangle holds the flags of its three edges.
                    const bool rim = dtGetDetailTriEdgeFlags(t[3], k) & DT_DETAIL_EDGE_BOUNDARY;
                    // The neighbour runs the same edge the other way, so 2-5 is drawn and 5-2
                    // skipped. A rim edge has no second triangle in its polygon and is drawn in
                    // either direction.
                    if (!rim && a > b) continue; // an inner edge is shared by two triangles
                    out.push_back({vertex(a) + lift, vertex(b) + lift, rim ? edge : inner});
                }
            }
        }
    });
    return out;
}

} // namespace engine
