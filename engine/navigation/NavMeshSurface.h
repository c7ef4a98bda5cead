#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

// Asks for a navigation mesh in its scene and holds the bake settings. The mesh is baked from
// every solid static collider of the scene (triggers, colliders moving with a Rigidbody and
// anything under a NavMeshModifier that ignores it are left out) when the scene loads, or read
// from the cache of an earlier bake of the same geometry. One surface per scene; a second one
// is ignored with a warning.
//
// Designer fields: AgentRadius, AgentHeight, MaxClimb, CellSize, CellHeight (metres), MaxSlope
// (degrees), MinRegionArea (m²), IncludeLayers (bit mask over the objects' layers; -1 = all).
// Values out of range are brought into range with a warning naming the object.
class NavMeshSurface final : public Component {
    MM_COMPONENT(NavMeshSurface, Component)

public:
    float AgentRadius = 0.5f;
    float AgentHeight = 2.0f;
    float MaxClimb = 0.4f;
    float MaxSlope = 45.0f;
    float CellSize = 0.1f;
    float CellHeight = 0.05f;
    float MinRegionArea = 0.5f;
    int IncludeLayers = -1;

    NavMeshBuildSettings settings() const;
    uint32_t layerMask() const { return static_cast<uint32_t>(IncludeLayers); }

    // Bakes again from the scene as it is now (after geometry was built by code).
    void BuildNavMesh();

    void onEnable() override;
    void onValidate() override;
};

} // namespace engine
