/*
 * Merges the meshes of a scene's enabled renderers into shared geometry blocks, so that many
 * objects can be drawn from few buffers. Still renderers are grouped into chunks by material and
 * grid cell, and a chunk is rebuilt only when its members change. Renderers in motion leave their
 * chunk for one streamed block that is refilled on every update(), and return after enough still
 * frames. update() runs in a fixed order: refresh the tracked state, drop what vanished, rebuild
 * chunks, fill the moving block, then list the objects with their final ranges.
 */
#include "engine/render/SceneBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct SceneBatcher::Chunk {
    ChunkKey key;
    GeometryBlock block;
    std::vector<std::uint64_t> members; // renderer instance ids, in the order they are laid out
    bool dirty = true;
};

// What update() last saw of a renderer, kept to detect changes. After update() an entry is either
// moving, with no chunk, or belongs to exactly one chunk; the object list relies on this when it
// picks a block.
struct SceneBatcher::Tracked {
    const MeshRenderer* renderer = nullptr;
    std::shared_ptr<const Mesh> mesh;
    std::uint64_t meshVersion = 0;
    std::shared_ptr<Material> material;
    SurfaceMapping mapping;
    Mat4 world{1.0f};
    std::uint64_t poseVersion = 0;
    Aabb bounds;
    bool moving = false;
    int stillFrames = 0;
    Chunk* chunk = nullptr;
    IndexRange range;
    std::uint64_t seen = 0;
};

SceneBatcher::SceneBatcher() : moving_(std::make_unique<GeometryBlock>()) {
    moving_->id = newBlockId();
    moving_->streamed = true;
}

SceneBatcher::~SceneBatcher() = default;

void SceneBatcher::join(std::uint64_t id, Tracked& t) {
    const Vec3 c = t.bounds.center();
    // std::floor() keeps the cells around the origin apart: -0.5 cells goes to -1, whereas a plain
    // cast would give 0 and merge it with +0.5.
    const ChunkKey key{t.material->id(), int(std::floor(c.x / kCellSize)), int(std::floor(c.y / kCellSize)),
                       int(std::floor(c.z / kCellSize))};
    auto& slot = chunks_[key];
    if (!slot) {
        slot = std::make_unique<Chunk>();
        slot->key = key;
        slot->block.id = newBlockId();
    }
    slot->members.push_back(id);
    slot->dirty = true;
    t.chunk = slot.get();
}

// An emptied chunk stays in the map until update() sweeps it, so a leave() followed by a join() to
// the same key keeps the block and its id.
void SceneBatcher::leave(std::uint64_t id, Tracked& t) {
    if (!t.chunk) return;
    auto& m = t.chunk->members;
    m.erase(std::remove(m.begin(), m.end(), id), m.end());
    t.chunk->dirty = true;
    t.chunk = nullptr;
}

void SceneBatcher::rebuild(Chunk& chunk) {
    chunk.block.vertices.clear();
    chunk.block.indices.clear();
    for (std::uint64_t id : chunk.members) {
        // Every member must still be tracked, as at() throws otherwise; that is why update() calls
        // leave() before it erases an entry.
        Tracked& t = tracked_.at(id);
        t.range = SceneGeometry::append(chunk.block, *t.mesh, t.world, t.mapping);
    }
    ++chunk.block.version;
    chunk.dirty = false;
    ++stats_.rebuilt;
}

void SceneBatcher::update(const Scene& scene) {
    ++frame_;
    stats_.rebuilt = 0;
    stats_.moving = 0;
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (r->scene() != &scene || !r->isActiveAndEnabled()) continue;
        std::shared_ptr<const Mesh> mesh = r->mesh();
        if (!mesh || !mesh->valid() || mesh->indices.empty()) continue;
        std::shared_ptr<Material> material = r->drawnMaterial();
        const std::uint64_t id = r->instanceId();
        auto [it, inserted] = tracked_.try_emplace(id);
        Tracked& t = it->second;
        t.seen = frame_;
        t.renderer = r;
        const Transform& transform = r->transform();
        bool moved = false;
        // A new renderer does not count as moved, so it joins a chunk at once.
        if (inserted) {
            t.world = transform.localToWorldMatrix();
            t.poseVersion = transform.poseVersion();
        } else if (transform.poseVersion() != t.poseVersion) {
            // Something touched the transform; only a real change of pose counts as moving.
            t.poseVersion = transform.poseVersion();
            const Mat4& world = transform.localToWorldMatrix();
            if (world != t.world) {
                t.world = world;
                moved = true;
            }
        }
        const SurfaceMapping mapping{r->Tint, r->TextureScale * material->tiling(), r->WorldUV, r->ObjectUV};
        // The mesh version catches edits made inside the same mesh object, which comparing
        // pointers would miss.
        const bool changed = inserted || t.mesh != mesh || t.meshVersion != mesh->version() ||
                             t.material != material || !(t.mapping.tint == mapping.tint) ||
                             t.mapping.uvScale != mapping.uvScale || t.mapping.worldUV != mapping.worldUV ||
                             t.mapping.objectUV != mapping.objectUV;
        if (changed) {
            t.mesh = std::move(mesh);
            t.meshVersion = t.mesh->version();
            t.material = std::move(material);
            t.mapping = mapping;
        }
        if (moved || changed) t.bounds = t.mesh->bounds().transformed(t.world);

        if (moved) {
            t.stillFrames = 0;
            if (!t.moving) {
                leave(id, t);
                t.moving = true;
            }
        } else if (t.moving) {
            // Waiting several frames keeps an object that stops and starts from rebuilding its
            // chunk each time. A changed material or mesh needs no extra step here, since the
            // moving block is refilled anyway.
            if (++t.stillFrames >= kSettleFrames) {
                t.moving = false;
                join(id, t);
            }
        } else if (inserted) {
            join(id, t);
        } else if (changed) {
            leave(id, t); // the material (and so the batch) may be another one now
            join(id, t);
        }
    }
    // Renderers that went away (destroyed, disabled, mesh gone).
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        // Renderers skipped at the top of the loop kept an older frame stamp, which marks them as
        // gone.
        if (it->second.seen != frame_) {
            leave(it->first, it->second);
            it = tracked_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        Chunk& c = *it->second;
        if (c.members.empty()) {
            // The id is noted before the block is destroyed, so that the owner of its buffers can
            // learn of it through takeReleasedBlocks().
            released_.push_back(c.block.id);
            it = chunks_.erase(it);
            continue;
        }
        if (c.dirty) rebuild(c);
        ++it;
    }
    moving_->vertices.clear();
    moving_->indices.clear();
    for (auto& [id, t] : tracked_)
        if (t.moving) {
            t.range = SceneGeometry::append(*moving_, *t.mesh, t.world, t.mapping);
            ++stats_.moving;
        }
    // With nothing moving, no object refers to this block, so its version can stay as it is.
    if (stats_.moving > 0) ++moving_->version;

    objects_.clear();
    objects_.reserve(tracked_.size());
    // Runs last because rebuild() and the moving pass have only now settled the ranges.
    for (const auto& [id, t] : tracked_) {
        Object o;
        o.renderer = t.renderer;
        o.material = t.material.get();
        o.block = t.moving ? moving_.get() : &t.chunk->block;
        o.range = t.range;
        o.bounds = t.bounds;
        o.layer = t.renderer->gameObject().layer();
        o.visible = t.renderer->Visible;
        o.order = id;
        objects_.push_back(o);
    }
    stats_.batches = int(chunks_.size());
}

std::vector<std::uint32_t> SceneBatcher::takeReleasedBlocks() {
    // Hands over the ids and leaves the list empty, so each release is reported once.
    return std::exchange(released_, {});
}

// The pointers hold only until the next update() or clear(), which may destroy chunks. The moving
// block is included even when empty.
std::vector<const GeometryBlock*> SceneBatcher::blocks() const {
    std::vector<const GeometryBlock*> out;
    for (const auto& [key, c] : chunks_) out.push_back(&c->block);
    out.push_back(moving_.get());
    return out;
}

void SceneBatcher::clear() {
    for (const auto& [key, c] : chunks_) released_.push_back(c->block.id);
    chunks_.clear();
    // Must go together with the chunks, since tracked entries point into them.
    tracked_.clear();
    objects_.clear();
    moving_->vertices.clear();
    moving_->indices.clear();
    ++moving_->version;
}

} // namespace engine
