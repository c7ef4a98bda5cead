/*
 * Answers static navigation queries by handing them to the current NavMeshWorld, looked up anew on
 * each call. When there is none, the caller gets an empty result instead, and a path passed in is
 * cleared so that no old corners survive. The one state kept here is the debug drawing switch,
 * which ClassState can set back to off.
 */
#include "engine/navigation/NavMesh.h"

#include <glm/geometric.hpp>

#include "engine/core/ClassState.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {
namespace {
bool drawing = false;
// A fresh run (and every test) starts with drawing off.
const bool registered = [] {
    ClassState::add("NavMesh", [] { drawing = false; });
    return true;
}();
} // namespace

float NavMeshPath::length() const {
    float total = 0.0f;
    // Starting at 1 makes a path of no corner or one corner 0 long; corners (0,0,0), (3,0,0),
    // (3,0,4) give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners_.size(); ++i) total += glm::distance(corners_[i - 1], corners_[i]);
    return total;
}

void NavMeshPath::clear() {
    status_ = NavMeshPathStatus::PathInvalid;
    corners_.clear();
    polygons_.clear();
    meshGeneration_ = 0;
}

std::optional<Vec3> NavMesh::samplePosition(const Vec3& point, float maxDistance) {
    NavMeshWorld* w = NavMeshWorld::current();
    return w ? w->samplePosition(point, maxDistance) : std::nullopt;
}

bool NavMesh::calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) {
    NavMeshWorld* w = NavMeshWorld::current();
    if (!w) {
        path.clear();
        return false;
    }
    return w->calculatePath(from, to, path);
}

const NavMeshTriangulation& NavMesh::triangulation() {
    // Static, because the caller receives a reference that must outlive this call.
    static const NavMeshTriangulation none;
    NavMeshWorld* w = NavMeshWorld::current();
    return w ? w->triangulation() : none;
}

NavMeshInfo NavMesh::info() {
    NavMeshWorld* w = NavMeshWorld::current();
    return w ? w->info() : NavMeshInfo{};
}

void NavMesh::setDebugDraw(bool on) { drawing = on; }
bool NavMesh::debugDraw() { return drawing; }

const std::vector<DebugLine>& NavMesh::debugLines() {
    static const std::vector<DebugLine> none;
    NavMeshWorld* w = drawing ? NavMeshWorld::current() : nullptr;
    return w ? w->debugLines() : none;
}

} // namespace engine
