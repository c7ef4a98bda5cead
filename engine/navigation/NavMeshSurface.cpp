/*
 * Exposes the bake settings of a surface, keeps them in range and marks the scene's mesh as stale.
 * onEnable and BuildNavMesh do not bake themselves: they set a flag through
 * NavMeshWorld::invalidate, and the work happens at the next call there that needs the mesh.
 * Changing a field does not by itself set that flag.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

MM_REGISTER_TYPE(NavMeshSurface)
void NavMeshSurface::reflect(TypeBuilder<NavMeshSurface>& t) {
    t.field("AgentRadius", &NavMeshSurface::AgentRadius)
        .field("AgentHeight", &NavMeshSurface::AgentHeight)
        .field("MaxClimb", &NavMeshSurface::MaxClimb)
        .field("MaxSlope", &NavMeshSurface::MaxSlope)
        .field("CellSize", &NavMeshSurface::CellSize)
        .field("CellHeight", &NavMeshSurface::CellHeight)
        .field("MinRegionArea", &NavMeshSurface::MinRegionArea)
        .field("IncludeLayers", &NavMeshSurface::IncludeLayers)
        .op("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

NavMeshBuildSettings NavMeshSurface::settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = AgentRadius;
    s.agentHeight = AgentHeight;
    s.maxClimb = MaxClimb;
    s.maxSlope = MaxSlope;
    s.cellSize = CellSize;
    s.cellHeight = CellHeight;
    s.minRegionArea = MinRegionArea;
    return s;
}

void NavMeshSurface::onValidate() {
    struct Limit {
        const char* name;
        float* value;
        float min, max, fallback;
    };
    // A voxel under 1 cm would make even a small room a grid of millions of cells.
    const Limit limits[] = {
        {"AgentRadius", &AgentRadius, 0.0f, 5.0f, 0.5f},   {"AgentHeight", &AgentHeight, 0.1f, 10.0f, 2.0f},
        {"MaxClimb", &MaxClimb, 0.0f, 5.0f, 0.4f},         {"MaxSlope", &MaxSlope, 0.0f, 89.0f, 45.0f},
        {"CellSize", &CellSize, 0.01f, 2.0f, 0.1f},        {"CellHeight", &CellHeight, 0.01f, 2.0f, 0.05f},
        {"MinRegionArea", &MinRegionArea, 0.0f, 1000.0f, 0.5f},
    };
    for (const Limit& l : limits) {
        const float v = *l.value;
        // Clamping NaN would give NaN back, so values that are not finite take the fallback: a
        // CellSize of 0 becomes 0.01, but NaN becomes 0.1.
        const float fixed = std::isfinite(v) ? std::clamp(v, l.min, l.max) : l.fallback;
        // NaN compares unequal to everything, so it does not skip the warning and the repair.
        if (fixed == v) continue;
        Log::warning("NavMeshSurface of '" + gameObject().path() + "': " + l.name + " " + std::to_string(v) +
                     " is outside " + std::to_string(l.min) + ".." + std::to_string(l.max) + "; using " +
                     std::to_string(fixed));
        *l.value = fixed;
    }
}

void NavMeshSurface::onEnable() {
    if (Scene* s = scene()) NavMeshWorld::invalidate(*s);
}

void NavMeshSurface::BuildNavMesh() {
    // Code may have set the fields directly, so they are brought into range before the next build
    // copies them through settings().
    onValidate();
    if (Scene* s = scene()) NavMeshWorld::invalidate(*s);
}

} // namespace engine
