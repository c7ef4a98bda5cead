#pragma once

#include <optional>
#include <vector>

#include "engine/core/Types.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace engine {

// The navigation queries behaviours use, on the active scene's mesh (see NavMeshSurface).
// Without a mesh every query finds nothing: no point, an invalid path, an empty triangulation.
class NavMesh {
public:
    // The nearest point of the mesh within `maxDistance` of `point` (a box query, then the true
    // distance checked against the radius); none when the mesh is farther or there is no mesh.
    static std::optional<Vec3> samplePosition(const Vec3& point, float maxDistance);
    // A path from the mesh point nearest `from` to the one nearest `to`. True for a complete or
    // a partial path (the path then ends at the reachable point nearest `to`); false, with an
    // invalid path, when either end is not on the mesh.
    static bool calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path);
    // The whole mesh as triangles (computed once per bake).
    static const NavMeshTriangulation& triangulation();
    static NavMeshInfo info();

    // Polygon edges for the overlay in the window; empty while drawing is off (the default).
    static void setDebugDraw(bool on);
    static bool debugDraw();
    static const std::vector<DebugLine>& debugLines();
};

} // namespace engine
