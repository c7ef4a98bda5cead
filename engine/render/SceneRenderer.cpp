/*
 * Turns a scene into sorted lists of draw items, camera by camera, and feeds them to the backend
 * through virtual hooks. render brings the batcher up to date once, then calls renderCamera for
 * each camera with a usable target; that culls, picks lights, sorts, merges neighbouring ranges
 * and only then opens the view. The item, hole, outline and particle lists are members refilled
 * for each camera, so their contents hold for one view only. Stats are cleared at the start of a
 * frame and summed over its cameras.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenBlur.h"
#include "engine/core/Time.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The object pointer leads into the batcher's own list, so a Visible must not outlive the next
// batcher update or clear.
struct SceneRenderer::Visible {
    const SceneBatcher::Object* object = nullptr;
    LightSet lights;
    float distance = 0.0f; // squared, to the camera (transparent sorting)
};

SceneRenderer::SceneRenderer(Renderer2D& renderer) : renderer_(renderer) {}

SceneRenderer::~SceneRenderer() = default;

// Clearing the batcher only queues the ids of its dead blocks; they must be taken here and passed
// on, or the backend would keep its copies until the next render.
void SceneRenderer::reset() {
    batcher_.clear();
    for (std::uint32_t id : batcher_.takeReleasedBlocks()) releaseBlock(id);
}

// Compares materials by id, so one shared by many renderers reaches the backend once.
void SceneRenderer::prepare(const Scene& scene) {
    std::vector<std::uint64_t> seen;
    scene.forEachObject([&](const GameObject& o) {
        for (const MeshRenderer* r : o.getComponents<MeshRenderer>()) {
            const auto m = r->drawnMaterial();
            if (!m || std::find(seen.begin(), seen.end(), m->id()) != seen.end()) continue;
            seen.push_back(m->id());
            prepareMaterial(*m);
        }
    });
}

// The blur is read before the settings lookup, so it also applies to a scene without
// RenderSettings. Such a scene gets the default ambient from above and below, and the struct's
// defaults for the rest.
ViewEnvironment SceneRenderer::environmentOf(const Scene& scene) {
    ViewEnvironment e;
    e.blur = ScreenBlur::strengthFor(&scene);
    const RenderSettings* s = RenderSettings::forScene(&scene);
    if (!s) {
        const Color& a = RenderSettings::kDefaultAmbient;
        e.ambient = e.groundAmbient = Vec3(a.r, a.g, a.b);
        return e;
    }
    e.ambient = Vec3(s->AmbientColor.r, s->AmbientColor.g, s->AmbientColor.b);
    const Color& g = s->HemisphereAmbient ? s->AmbientGroundColor : s->AmbientColor;
    e.groundAmbient = Vec3(g.r, g.g, g.b);
    // Clamps a finite value and replaces NaN or infinity with the fallback, since clamping alone
    // would let NaN through. An Exposure of 20 becomes 8, a NaN one becomes 1.
    auto finite = [](float v, float lo, float hi, float fallback) {
        return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    };
    e.exposure = finite(s->Exposure, 0.1f, 8.0f, 1.0f);
    e.bloomStrength = finite(s->BloomStrength, 0.0f, 2.0f, 0.0f);
    e.bloomThreshold = finite(s->BloomThreshold, 0.1f, 16.0f, 1.0f);
    e.vignette = finite(s->Vignette, 0.0f, 1.0f, 0.0f);
    e.grain = finite(s->Grain, 0.0f, 0.2f, 0.0f);
    e.fog = s->Fog;
    e.fogMode = s->FogMode;
    e.fogColor = Vec3(s->FogColor.r, s->FogColor.g, s->FogColor.b);
    e.fogDensity = std::isfinite(s->FogDensity) ? std::max(0.0f, s->FogDensity) : 0.0f;
    e.fogStart = s->FogStartDistance;
    // Keeps the fog's end beyond its start even when they are set equal or swapped: start 10 and
    // end 5 give an end of 10.001.
    e.fogEnd = std::max(s->FogEndDistance, s->FogStartDistance + 1e-3f);
    return e;
}

// The order matters: the screen size is set before any camera matrix is read, and the batcher is
// updated before cameras are drawn because they all share its object list. Blocks that died in the
// update are released before the backend's frame begins.
bool SceneRenderer::render(const Scene& scene, RenderTargetHandle sceneTarget, PixelSize screen) {
    stats_ = SceneRenderStats{};
    Camera::setScreenSize(screen);
    batcher_.update(scene);
    for (std::uint32_t id : batcher_.takeReleasedBlocks()) releaseBlock(id);
    stats_.batches = batcher_.stats().batches;
    stats_.batchesRebuilt = batcher_.stats().rebuilt;
    stats_.moving = batcher_.stats().moving;

    std::vector<Camera*> cameras = Camera::camerasOf(&scene);
    // A stable sort, so cameras of equal Depth keep the order in which camerasOf returned them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });

    // Done outside the camera loop, so that a second camera does not advance the particles twice
    // in one frame.
    if (drawsParticles()) ParticleSystem::simulateAll(scene, Time::deltaTime());
    beginFrame();
    const ViewEnvironment environment = environmentOf(scene);
    stats_.blur = environment.blur;
    bool drewScene = false;
    for (Camera* camera : cameras) {
        const RenderTargetHandle own = camera->targetTexture();
        const RenderTargetHandle target = own ? own : sceneTarget;
        if (!target) continue;
        const auto size = renderer_.renderTargetSize(target);
        if (!size) {
            // Remembers the target's id, so a missing target is logged once and not again on each
            // frame.
            if (std::find(warnedTargets_.begin(), warnedTargets_.end(), target.id) == warnedTargets_.end()) {
                warnedTargets_.push_back(target.id);
                Log::warning("Camera on " + camera->gameObject().path() +
                             " draws into a render target that does not exist; skipped");
            }
            continue;
        }
        // The camera learns its target's size before renderCamera asks it for the view-projection
        // matrix.
        if (own) camera->setRenderedTargetSize(*size);
        renderCamera(scene, *camera, target, !own, *size, environment);
        if (!own) drewScene = true;
    }
    endFrame();
    return drewScene;
}

// Adds to the totals, so a backend may call it several times a frame. The number of shadow maps
// stays out of drawCalls, which takes in the draws made into them instead.
void SceneRenderer::countPassDraws(int shadowMaps, int shadowDraws, int postDraws, int particleDraws) {
    stats_.shadowMaps += shadowMaps;
    stats_.shadowDrawCalls += shadowDraws;
    stats_.postDrawCalls += postDraws;
    stats_.particleDrawCalls += particleDraws;
    stats_.drawCalls += shadowDraws + postDraws + particleDraws;
}

// Builds all lists for the view before beginView, so a backend that refuses the view has nothing
// to undo; culling and light counts are in the stats by then.
void SceneRenderer::renderCamera(const Scene& scene, Camera& camera, RenderTargetHandle target, bool sceneImage,
                                 PixelSize size, const ViewEnvironment& environment) {
    ++stats_.cameras;
    ViewSetup view;
    view.target = target;
    view.sceneImage = sceneImage;
    view.size = size;
    view.clearFlags = camera.ClearFlags;
    const Color& bg = camera.BackgroundColor;
    const float alpha = std::clamp(bg.a, 0.0f, 1.0f);
    // Colour is clamped first and then multiplied by alpha: (1, 0.5, 0) at alpha 0.5 clears to
    // (0.5, 0.25, 0, 0.5).
    view.clearColor = Vec4(Vec3(glm::clamp(Vec3(bg.r, bg.g, bg.b), Vec3(0.0f), Vec3(1.0f))) * alpha, alpha);
    view.viewProjection = camera.viewProjectionMatrix();
    view.cameraPosition = camera.transform().position();
    view.cameraRight = camera.transform().right();
    view.cameraUp = camera.transform().up();
    view.environment = environment;

    const Frustum frustum(view.viewProjection);
    const SceneLights::Gathered gathered = SceneLights::gather(scene, frustum);
    stats_.lights += int(gathered.lights.size());
    stats_.lightsCulled += gathered.culled;

    std::vector<Visible> opaque, transparent;
    for (const SceneBatcher::Object& o : batcher_.objects()) {
        // Tested ahead of the frustum, so hidden renderers and unseen layers do not count as
        // culled.
        if (!o.visible || !camera.drawsLayer(o.layer) || o.range.count == 0) continue;
        if (!frustum.intersects(o.bounds)) {
            ++stats_.culled;
            continue;
        }
        Visible v;
        v.object = &o;
        // Unlit objects keep an empty set, so the light limit never stops their ranges from
        // merging.
        if (!o.material->unlit()) v.lights = SceneLights::pick(gathered.lights, o.bounds);
        if (o.material->transparent()) {
            const Vec3 d = o.bounds.center() - view.cameraPosition;
            v.distance = glm::dot(d, d);
            transparent.push_back(v);
        } else {
            opaque.push_back(v);
        }
    }
    stats_.objects += int(opaque.size() + transparent.size());

    // emit compares a range only with the last item, so ranges of one material and block have to
    // be adjacent and ascending by first index for merging to work.
    std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) {
        const auto* x = a.object;
        const auto* y = b.object;
        if (x->material->id() != y->material->id()) return x->material->id() < y->material->id();
        if (x->block->id != y->block->id) return x->block->id < y->block->id;
        return x->range.first < y->range.first;
    });
    // Equal distances fall back to the object's order value, so they do not swap places from frame
    // to frame and flicker.
    std::sort(transparent.begin(), transparent.end(), [](const Visible& a, const Visible& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.object->order < b.object->order;
    });

    // Ranges this camera must not draw (hidden renderers, layers it does not see), per block:
    // an opaque draw may run on over culled neighbours in its batch, never over these.
    holes_.clear();
    for (const SceneBatcher::Object& o : batcher_.objects())
        if (o.range.count && (!o.visible || !camera.drawsLayer(o.layer))) holes_.push_back({o.block, o.range});
    std::sort(holes_.begin(), holes_.end(), [](const Hole& a, const Hole& b) {
        return a.block != b.block ? a.block < b.block : a.range.first < b.range.first;
    });
    // Holes are sorted by block and first index, so the first one at or after `from` decides.
    // Between 300 and 900 a hole at 600 blocks the gap, while one starting at 900 lies past it and
    // does not.
    auto clearBetween = [this](const GeometryBlock* block, std::uint32_t from, std::uint32_t to) {
        auto it = std::lower_bound(holes_.begin(), holes_.end(), Hole{block, {from, 0}}, [](const Hole& a, const Hole& b) {
            return a.block != b.block ? a.block < b.block : a.range.first < b.range.first;
        });
        return it == holes_.end() || it->block != block || it->range.first >= to;
    };

    items_.clear();
    // Extends the last item when material and block match, the new range follows on and the joint
    // lights fit; otherwise starts a new item. Bridging is left off for transparent ranges, which
    // join only when they touch and are also neighbours in the distance order.
    auto emit = [&](const std::vector<Visible>& list, bool bridge) {
        for (const Visible& v : list) {
            const SceneBatcher::Object& o = *v.object;
            if (!items_.empty()) {
                DrawItem& last = items_.back();
                // Merging is tried on a copy, so the last item keeps its own lights if the range
                // cannot join.
                LightSet merged = last.lights;
                const std::uint32_t end = last.firstIndex + last.indexCount;
                const bool next = end == o.range.first ||
                                  (bridge && o.range.first > end && o.range.first - end <= kBridgeIndices &&
                                   clearBetween(o.block, end, o.range.first));
                if (last.material == o.material && last.block == o.block && next && merged.merge(v.lights)) {
                    // Measured from the item's start, so a bridged gap is included: an item
                    // covering 0 to 300 joined by 60 indices at 900 grows to 960.
                    last.indexCount = o.range.first + o.range.count - last.firstIndex;
                    last.lights = merged;
                    continue;
                }
            }
            items_.push_back(DrawItem{o.material, o.block, o.range.first, o.range.count, v.lights});
        }
    };
    // Has to run before the inserts below, which read the two skinned lists it fills.
    gatherSkinned(scene, camera, frustum, gathered.lights, view.cameraPosition);
    emit(opaque, true);
    // Characters after the static opaque geometry (which hides most of them), before anything see-through.
    items_.insert(items_.end(), skinnedOpaque_.begin(), skinnedOpaque_.end());
    emit(transparent, false);
    for (const auto& [distance, item] : skinnedTransparent_) items_.push_back(item);

    gatherOutlines(scene, camera, frustum, size);

    // When beginView fails, endView is not called either.
    if (!beginView(view, gathered.lights)) return;
    for (const DrawItem& item : items_) {
        draw(item);
        ++stats_.drawCalls;
        // Counts the indices submitted, so triangles in bridged gaps are included.
        stats_.triangles += int(item.indexCount / 3);
    }
    if (drawsParticles()) {
        particles_.clear();
        for (const ParticleSystem* p : ParticleSystem::enabledSystems()) {
            if (p->scene() != &scene || !p->isActiveAndEnabled() || p->aliveCount() == 0) continue;
            if (!camera.drawsLayer(p->gameObject().layer())) continue;
            const Aabb box = p->bounds();
            if (box.empty() || !frustum.intersects(box)) continue;
            const Vec3 d = box.center() - view.cameraPosition;
            // Squared distance to the centre of the bounds is enough for ordering and saves the
            // root.
            particles_.push_back({p, glm::dot(d, d)});
        }
        std::sort(particles_.begin(), particles_.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        // The backend takes a plain span of pointers, so the distances are dropped once the order
        // is settled.
        systems_.clear();
        for (const auto& [system, distance] : particles_) systems_.push_back(system);
        if (!systems_.empty()) drawParticles(systems_);
    }
    if (!outlines_.empty()) {
        drawOutlines(outlines_);
        stats_.outlined += int(outlines_.size());
    }
    endView();
}

// Skinned renderers do not come from the batcher, so visibility, layer and frustum are tested
// again here. The whole renderer is culled by one box, and a renderer with no asset is skipped
// before it is counted.
void SceneRenderer::gatherSkinned(const Scene& scene, const Camera& camera, const Frustum& frustum,
                                  std::span<const SceneLight> lights, const Vec3& cameraPosition) {
    skinnedOpaque_.clear();
    skinnedTransparent_.clear();
    for (const SkinnedMeshRenderer* r : SkinnedMeshRenderer::enabledRenderers()) {
        if (r->scene() != &scene || !r->Visible || !camera.drawsLayer(r->gameObject().layer())) continue;
        const auto asset = r->asset();
        if (!asset) continue;
        const Aabb bounds = r->bounds();
        if (!frustum.intersects(bounds)) {
            ++stats_.culled;
            continue;
        }
        ++stats_.objects;
        ++stats_.skinned;
        // Picked once from the whole renderer's bounds and shared by its submeshes, so lighting
        // does not change from one part to the next.
        const LightSet picked = SceneLights::pick(lights, bounds);
        const Vec3 d = bounds.center() - cameraPosition;
        for (std::size_t i = 0; i < asset->submeshes().size(); ++i) {
            const auto& sub = asset->submeshes()[i];
            const Material* m = r->submeshMaterial(i).get();
            if (sub.indexCount == 0) continue;
            // The null block marks the item as skinned and also keeps emit from joining a batch
            // range to it.
            DrawItem item{m, nullptr, sub.firstIndex, sub.indexCount, m->unlit() ? LightSet{} : picked, r};
            if (m->transparent()) skinnedTransparent_.emplace_back(glm::dot(d, d), item);
            else skinnedOpaque_.push_back(item);
        }
    }
    // Submeshes of one renderer share a distance, so the stable sort keeps them in asset order.
    std::stable_sort(skinnedTransparent_.begin(), skinnedTransparent_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
}

// Works in two passes for each highlight: the first collects the drawable parts and their joint
// bounds, the second writes one item per part. They cannot be combined, as each item carries the
// centre of the finished bounds.
void SceneRenderer::gatherOutlines(const Scene& scene, const Camera& camera, const Frustum& frustum, PixelSize size) {
    outlines_.clear();
    const auto& highlights = OutlineHighlight::enabledHighlights();
    if (highlights.empty()) return;
    // Widths are given for 1080 lines so that a lowered resolution keeps the look.
    const float pixelScale = float(size.height) / 1080.0f;
    std::vector<const SceneBatcher::Object*> found;
    for (const OutlineHighlight* h : highlights) {
        if (h->scene() != &scene || !h->drawn()) continue;
        const std::vector<const MeshRenderer*> renderers = h->renderers();
        if (renderers.empty()) continue;
        found.clear();
        Aabb bounds;
        for (const SceneBatcher::Object& o : batcher_.objects()) {
            if (!o.visible || o.range.count == 0 || !camera.drawsLayer(o.layer)) continue;
            if (std::find(renderers.begin(), renderers.end(), o.renderer) == renderers.end()) continue;
            // Parts outside the view are left out of the bounds too, so the centre is that of the
            // parts in view.
            if (!frustum.intersects(o.bounds)) continue;
            found.push_back(&o);
            bounds.add(o.bounds);
        }
        if (found.empty()) continue;
        const Color& c = h->Color;
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        const Vec3 rgb = glm::clamp(Vec3(c.r, c.g, c.b), Vec3(0.0f), Vec3(1.0f));
        // The fill's opacity is scaled by the outline's own: alpha 0.5 with FillAlpha 0.4 fills at
        // 0.2, so fading the highlight's colour fades both.
        const float fillAlpha = a * std::clamp(h->FillAlpha, 0.0f, 1.0f);
        for (const SceneBatcher::Object* o : found) {
            OutlineItem item;
            item.block = o->block;
            item.firstIndex = o->range.first;
            item.indexCount = o->range.count;
            item.center = bounds.center();
            item.color = Vec4(rgb * a, a);
            item.fill = Vec4(rgb * fillAlpha, fillAlpha);
            item.width = std::max(0.0f, h->Width) * pixelScale;
            outlines_.push_back(item);
        }
    }
}

} // namespace engine
