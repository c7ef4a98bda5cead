#pragma once

#include "engine/render/Aabb.h"
#include "engine/render/Material.h"
#include "engine/render/SceneGeometry.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace engine {

class MeshRenderer;
class Scene;

// Keeps the scene's renderers as pre-transformed geometry, ready to draw in ranges.
//
// Renderers that stay put live in static batches, one per material and 8 m cell of the world,
// rebuilt only when a member joins, leaves or changes. A renderer whose transform moves leaves
// its batch and is re-transformed every frame into the shared moving-objects block until it
// has rested for kSettleFrames, then rejoins — so an opening door costs two batch rebuilds, not
// one per frame.
class SceneBatcher {
public:
    static constexpr int kSettleFrames = 30;
    static constexpr float kCellSize = 8.0f;

    // One drawable renderer this frame.
    struct Object {
        const MeshRenderer* renderer = nullptr;
        const Material* material = nullptr;
        const GeometryBlock* block = nullptr;
        IndexRange range;
        Aabb bounds;
        int layer = 0;
        bool visible = true; // the renderer's Visible flag
        std::uint64_t order = 0; // stable tie-break (the renderer's instance id)
    };

    struct Stats {
        int batches = 0;        // static batches alive
        int rebuilt = 0;        // static batches rebuilt this frame
        int moving = 0;         // renderers drawn from the moving-objects block
    };

    SceneBatcher();
    ~SceneBatcher();
    SceneBatcher(const SceneBatcher&) = delete;
    SceneBatcher& operator=(const SceneBatcher&) = delete;

    // Brings everything up to date with the scene's enabled renderers; once per frame.
    void update(const Scene& scene);
    const std::vector<Object>& objects() const { return objects_; }
    const Stats& stats() const { return stats_; }

    // Ids of blocks that no longer exist (the GPU side frees them); cleared by the call.
    std::vector<std::uint32_t> takeReleasedBlocks();
    // Every block alive, for a GPU context loss (all must be uploaded again).
    std::vector<const GeometryBlock*> blocks() const;
    // Drops everything (another scene).
    void clear();

private:
    struct Chunk;
    struct Tracked;
    using ChunkKey = std::tuple<std::uint64_t, int, int, int>;

    void join(std::uint64_t id, Tracked& t);
    void leave(std::uint64_t id, Tracked& t);
    void rebuild(Chunk& chunk);
    std::uint32_t newBlockId() { return nextBlockId_++; }

    std::map<std::uint64_t, Tracked> tracked_;
    std::map<ChunkKey, std::unique_ptr<Chunk>> chunks_;
    std::unique_ptr<GeometryBlock> moving_;
    std::vector<Object> objects_;
    std::vector<std::uint32_t> released_;
    Stats stats_;
    std::uint64_t frame_ = 0;
    std::uint32_t nextBlockId_ = 1;
};

} // namespace engine
