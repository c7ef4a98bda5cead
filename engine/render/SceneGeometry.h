#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

// The vertex every 3D draw uses: already in world space (batches are pre-transformed), with
// the renderer's tint baked into the colour and its texture scale into the UV.
struct SceneVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    std::uint8_t color[4];
};
static_assert(sizeof(SceneVertex) == 36, "the GL vertex layout assumes 36-byte vertices");

// A run of geometry the renderer draws ranges of: a static batch or the frame's moving objects.
// The CPU copy stays, so that a lost GPU context can be refilled from it.
struct GeometryBlock {
    std::uint32_t id = 0;
    std::uint64_t version = 0; // bumped whenever the contents change
    bool streamed = false;     // rewritten every frame (moving objects)
    std::vector<SceneVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct IndexRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// How a renderer maps its mesh onto the world.
struct SurfaceMapping {
    Color tint = Color::white;
    Vec2 uvScale{1.0f, 1.0f};
    bool worldUV = false;  // UV from world position along the face's main axis
    bool objectUV = false; // UV from the position in the object's scaled space, likewise
};

class SceneGeometry {
public:
    SceneGeometry() = delete;
    // Appends `mesh` transformed by `world` to `block`; returns its index range there.
    static IndexRange append(GeometryBlock& block, const Mesh& mesh, const Mat4& world,
                             const SurfaceMapping& mapping);
};

} // namespace engine
