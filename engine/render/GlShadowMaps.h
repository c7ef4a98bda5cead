#pragma once

#include "engine/render/Aabb.h"
#include "engine/render/Gl.h"
#include "engine/render/GlShader.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/SceneLights.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

class GraphicsQuality;

// Depth images seen from the lights whose shadows a frame draws: slot 0 the scene's first
// shadow-casting directional light (the moon, whose light then enters only through windows and
// doors), slots 1 and 2 the strongest shadow-casting spot lights near the camera (the player's
// lantern beam first), as many as the device's quality allows.
//
// Depth needs no material, so static geometry is drawn from caster blocks of its own: per 8 m
// cell, every shadow-casting static surface in one buffer of positions — a few draws per map.
// They are rebuilt only when a batch of the cell changes (a door came to rest). The moon's map
// shows static casters only and is kept while they do not change; spot lights move with the
// player and are drawn every frame, moving objects included (from the scene renderer's own
// buffers through `DrawRange`).
class GlShadowMaps {
public:
    static constexpr int kSlots = 3;

    // What the frame's lit shaders get.
    struct Frame {
        std::array<int, kSlots> light{-1, -1, -1}; // index in the view's light list, -1: slot unused
        std::array<Mat4, kSlots> matrix{};         // world to the map's texture space and depth
        std::array<float, kSlots> texel{};         // 1 / map size
        int maps = 0;                              // maps drawn this frame
        int draws = 0;                             // draw calls made
    };
    // Draws `count` indices from `first` of a scene block with whatever program is bound.
    using DrawRange = std::function<void(const GeometryBlock& block, std::uint32_t first, std::uint32_t count)>;

    GlShadowMaps() = default;
    ~GlShadowMaps();
    GlShadowMaps(const GlShadowMaps&) = delete;
    GlShadowMaps& operator=(const GlShadowMaps&) = delete;

    bool build(std::string* error);
    // The context is gone: forget the names without deleting them.
    void forget();

    // Picks this view's shadow casters among `lights` and draws their maps.
    Frame render(std::span<const SceneLight> lights, const SceneBatcher& batcher, const Vec3& cameraPosition,
                 const GraphicsQuality& quality, const DrawRange& drawRange);
    // Binds the slots' depth images (a lit-everywhere stand-in for unused ones) to texture units
    // firstUnit, firstUnit + 1, firstUnit + 2.
    void bind(int firstUnit) const;

    // The light's view-projection as the maps use it (GL clip space), for tests and tools.
    static Mat4 spotMatrix(const SceneLight& light);
    static Mat4 directionalMatrix(const SceneLight& light, const Aabb& bounds);

private:
    struct Map {
        GLuint texture = 0, framebuffer = 0;
        int size = 0;
        std::uint64_t signature = 0; // what the map shows (moon slot only)
    };
    struct CasterCell {
        GLuint vao = 0, vertices = 0, indices = 0;
        std::uint32_t indexCount = 0;
        Aabb bounds;
        std::uint64_t signature = 0;
        std::uint64_t seen = 0;
    };
    using CellKey = std::tuple<int, int, int>;

    bool ensureMap(Map& map, int size);
    void releaseMap(Map& map);
    void releaseCell(CasterCell& cell);
    // Brings the caster cells up to date with the static batches; returns the scene's static bounds.
    Aabb updateCells(const SceneBatcher& batcher);
    // Draws the casters inside `viewProjection` into `map` (moving objects too if asked);
    // returns the draw calls.
    int draw(Map& map, const Mat4& viewProjection, const SceneBatcher& batcher, const DrawRange& drawRange,
             bool withMoving);

    GlShader program_;
    GLint viewProjection_ = -1;
    std::array<Map, kSlots> maps_{};
    GLuint blank_ = 0; // 1x1 depth image at the far plane: nothing in shadow
    std::map<CellKey, CasterCell> cells_;
    std::uint64_t frame_ = 0;
    std::uint64_t staticSignature_ = 0;
};

} // namespace engine
