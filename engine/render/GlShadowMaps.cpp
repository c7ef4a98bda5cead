/*
 * Draws the depth maps that shadows are looked up in: one for a directional light in slot 0 and up
 * to two for spot lights after it. render() picks the lights, has updateCells() merge the static
 * casters into one buffer per grid cell, and draws the maps through draw(), which adds moving
 * casters for the spots. Fingerprints of the casters decide which cells are uploaded again and
 * whether the directional map is drawn again. The Frame it returns tells which light each slot
 * holds and how to reach its map, and bind() then puts the maps on texture units.
 */
#include "engine/render/GlShadowMaps.h"

#include "engine/core/Mathf.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsQuality.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

constexpr GLuint kPosition = 0;

const char* kDepthVertex = R"(
uniform highp mat4 uViewProjection;
in highp vec3 aPosition;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Empty because only depth is wanted, and the rasteriser writes that by itself.
const char* kDepthFragment = R"(
void main() {}
)";

// The order counts: the same values mixed in another order give another result, so callers must
// feed them in a steady order.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // FNV-1a over the value's bytes: a cheap fingerprint of what a map or a cell shows.
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 0x100000001b3ull;
    }
    return h;
}

// The exact bit pattern, so that even the smallest turn of a light changes the fingerprint.
std::uint64_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A look-at frame for a light: its +Z along the light, in our left-handed convention, and GL's
// eye space after it (as Camera::viewMatrix does).
Mat4 lightView(const Vec3& position, const Vec3& direction) {
    // Normalising a zero direction would fill the matrix with NaN, so such a light looks along +Z.
    const Vec3 f = glm::normalize(glm::length(direction) > 1e-6f ? direction : Vec3(0, 0, 1));
    // For a light pointing almost straight up or down, the cross product with the Y axis would
    // shrink to nothing, so Z serves as up there.
    const Vec3 up = std::abs(f.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 r = glm::normalize(glm::cross(up, f));
    const Vec3 u = glm::cross(f, r);
    const Mat4 pose(Vec4(r, 0.0f), Vec4(u, 0.0f), Vec4(f, 0.0f), Vec4(position, 1.0f));
    // The inverse takes the world into the light's frame, and the flip of z puts what lies ahead
    // at negative z, where GL projections expect it.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

// Clip space to the map's texture coordinates and depth (0..1).
const Mat4 kToTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));

} // namespace

GlShadowMaps::~GlShadowMaps() {
    if (!Gl::loaded()) return;
    for (Map& m : maps_) releaseMap(m);
    for (auto& [key, cell] : cells_) releaseCell(cell);
    if (blank_) gl.DeleteTextures(1, &blank_);
}

bool GlShadowMaps::build(std::string* error) {
    if (!program_.build(kDepthVertex, kDepthFragment, {{"aPosition", kPosition}}, error)) return false;
    viewProjection_ = program_.uniform("uViewProjection");
    gl.GenTextures(1, &blank_);
    gl.BindTexture(GL_TEXTURE_2D, blank_);
    // The largest value is depth 1.0, so a comparison against this texel passes everywhere: a slot
    // without a map reads as unshadowed.
    const GLuint far = 0xFFFFFFFFu;
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
    // The default minifying filter wants mipmaps; without this the single-level texture would
    // count as incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// The maps lose their signatures and the cells their buffers, so the next render() uploads and
// draws everything afresh.
void GlShadowMaps::forget() {
    program_.abandon();
    for (Map& m : maps_) m = Map{};
    cells_.clear();
    blank_ = 0;
    staticSignature_ = 0;
}

void GlShadowMaps::releaseMap(Map& map) {
    if (map.framebuffer) gl.DeleteFramebuffers(1, &map.framebuffer);
    if (map.texture) gl.DeleteTextures(1, &map.texture);
    map = Map{};
}

void GlShadowMaps::releaseCell(CasterCell& cell) {
    if (cell.vao) gl.DeleteVertexArrays(1, &cell.vao);
    if (cell.vertices) gl.DeleteBuffers(1, &cell.vertices);
    if (cell.indices) gl.DeleteBuffers(1, &cell.indices);
    cell = CasterCell{};
}

// Keeps a map that already has the wanted size; otherwise remakes it. On failure nothing is left
// behind, and the next call tries again.
bool GlShadowMaps::ensureMap(Map& map, int size) {
    if (map.texture && map.size == size) return true;
    releaseMap(map);
    gl.GenTextures(1, &map.texture);
    gl.BindTexture(GL_TEXTURE_2D, map.texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth image blends the four neighbours' results.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &map.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    // There is no colour attachment, and some desktop GL versions call a framebuffer incomplete if
    // its draw or read buffer names one that is missing.
    const GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        releaseMap(map);
        return false;
    }
    map.size = size;
    return true;
}

// Sorts the static casters into grid cells, uploads the cells whose content changed and drops
// those left empty. Returns the box around all these casters and leaves their joint fingerprint in
// staticSignature_, so it has to run before either is used.
Aabb GlShadowMaps::updateCells(const SceneBatcher& batcher) {
    ++frame_;
    struct Gathered {
        std::vector<const SceneBatcher::Object*> objects;
        std::uint64_t signature = 0xcbf29ce484222325ull;
        Aabb bounds;
    };
    // An ordered map, so that the cells are mixed into the whole fingerprint in the same order
    // each time; a changing order would look like changed casters.
    std::map<CellKey, Gathered> gathered;
    for (const SceneBatcher::Object& o : batcher.objects()) {
        // Streamed blocks are left to draw(), which takes them straight from the scene's buffer.
        if (!o.visible || o.block->streamed || o.range.count == 0 || !o.material->castsShadows()) continue;
        const Vec3 c = o.bounds.center();
        const float cell = SceneBatcher::kCellSize;
        // floor, not a cast: a cast would put -0.5 and 0.5 in the same cell. An object goes whole
        // into the cell of its centre, so the cell's bounds can reach past the grid lines.
        Gathered& g = gathered[{int(std::floor(c.x / cell)), int(std::floor(c.y / cell)), int(std::floor(c.z / cell))}];
        g.objects.push_back(&o);
        // Changed vertices are noticed only through the block's version. The range is packed into
        // one value, first index in the upper half and count in the lower.
        g.signature = mix(mix(mix(g.signature, o.block->id), o.block->version), (std::uint64_t(o.range.first) << 32) | o.range.count);
        g.bounds.add(o.bounds);
    }
    Aabb all;
    std::uint64_t whole = 0xcbf29ce484222325ull;
    for (auto& [key, g] : gathered) {
        CasterCell& cell = cells_[key];
        cell.seen = frame_;
        all.add(g.bounds);
        whole = mix(whole, g.signature);
        if (cell.vao && cell.signature == g.signature) continue;
        // Positions of every block the cell draws from, each block once, and the casters' triangles.
        std::vector<Vec3> positions;
        std::vector<std::uint32_t> indices;
        std::unordered_map<const GeometryBlock*, std::uint32_t> base;
        for (const SceneBatcher::Object* o : g.objects) {
            // The base is the size before the block's vertices are added. If 100 positions are
            // there already, the block's index 5 becomes 105; further objects of that block reuse
            // the base.
            auto [it, fresh] = base.try_emplace(o->block, std::uint32_t(positions.size()));
            if (fresh)
                for (const SceneVertex& v : o->block->vertices) positions.push_back(v.position);
            const auto& src = o->block->indices;
            // The second test stops a range that runs past the block's indices.
            for (std::uint32_t i = o->range.first; i < o->range.first + o->range.count && i < src.size(); ++i)
                indices.push_back(src[i] + it->second);
        }
        if (!cell.vao) {
            gl.GenVertexArrays(1, &cell.vao);
            gl.GenBuffers(1, &cell.vertices);
            gl.GenBuffers(1, &cell.indices);
            // The vertex array has to be bound before the index buffer, because it records that
            // binding.
            gl.BindVertexArray(cell.vao);
            gl.BindBuffer(GL_ARRAY_BUFFER, cell.vertices);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, cell.indices);
            gl.EnableVertexAttribArray(kPosition);
            gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        } else {
            gl.BindVertexArray(cell.vao);
            // The index buffer comes back with the vertex array, but the array buffer binding is
            // not part of it and has to be set again for the upload.
            gl.BindBuffer(GL_ARRAY_BUFFER, cell.vertices);
        }
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(Vec3)), positions.data(), GL_STATIC_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                      GL_STATIC_DRAW);
        cell.indexCount = std::uint32_t(indices.size());
        cell.bounds = g.bounds;
        cell.signature = g.signature;
    }
    // Otherwise a later index buffer binding would end up in the last cell's vertex array.
    gl.BindVertexArray(0);
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->second.seen != frame_) {
            // Released before the erase, since the GL names are gone with the entry.
            releaseCell(it->second);
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    staticSignature_ = whole;
    return all;
}

Mat4 GlShadowMaps::spotMatrix(const SceneLight& light) {
    // Rounding can carry a cosine just past 1, where acos gives NaN.
    const float half = std::acos(std::clamp(light.cosOuter, -1.0f, 1.0f));
    // Four degrees more than the cone keep its rim inside the map: a half angle of 30 gives 64.
    // The cap holds the angle below 180, where a perspective has no finite size.
    const float fov = std::min(2.0f * half + 4.0f * mathf::Deg2Rad, 170.0f * mathf::Deg2Rad);
    const float far = std::max(light.range, 0.2f);
    return glm::perspective(fov, 1.0f, std::min(0.08f, far * 0.5f), far) * lightView(light.position, light.direction);
}

Mat4 GlShadowMaps::directionalMatrix(const SceneLight& light, const Aabb& bounds) {
    // With no casters a small box stands in, as an empty one would give the projection no valid
    // extent.
    const Aabb box = bounds.empty() ? Aabb::fromCenterExtents(Vec3(0.0f), Vec3(1.0f)) : bounds;
    const Mat4 view = lightView(box.center(), light.direction);
    Aabb seen;
    // The three bits of i choose min or max per axis: 5 is max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                          (i & 4) ? box.max.z : box.min.z);
        seen.add(Vec3(view * Vec4(corner, 1.0f)));
    }
    // GL eye space looks down -Z: what lies ahead has negative z.
    const float margin = 0.5f;
    // The eye sits at the box's centre, so with z from -5 to 5 the planes are -5.5 and 5.5; a
    // negative near plane is fine in an orthographic projection. The margin keeps casters at the
    // very edge from being clipped.
    return glm::ortho(seen.min.x, seen.max.x, seen.min.y, seen.max.y, -seen.max.z - margin, -seen.min.z + margin) *
           view;
}

// Returns the number of draw calls. The map must have been made by ensureMap(), and the cells
// brought up to date by updateCells().
int GlShadowMaps::draw(Map& map, const Mat4& viewProjection, const SceneBatcher& batcher, const DrawRange& drawRange,
                       bool withMoving) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    gl.Viewport(0, 0, map.size, map.size);
    // Scissor and depth mask act on glClear too, so both have to be set before it or old depth
    // could remain.
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    gl.ClearDepthf(1.0f);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE); // thin walls and open planes cast from both sides
    gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(2.0f, 4.0f); // pushes the depth back by the surface's slope: no self-shadow acne
    program_.use();
    gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    const Frustum frustum(viewProjection);
    int draws = 0;
    for (auto& [key, cell] : cells_) {
        if (cell.indexCount == 0 || !frustum.intersects(cell.bounds)) continue;
        gl.BindVertexArray(cell.vao);
        gl.DrawElements(GL_TRIANGLES, GLsizei(cell.indexCount), GL_UNSIGNED_INT, nullptr);
        ++draws;
    }
    // Moving objects (a door on its swing) from the scene's own buffer, neighbours merged.
    const GeometryBlock* block = nullptr;
    std::uint32_t first = 0, count = 0;
    // Draws the run collected so far. Ranges 0 to 36 and 36 to 48 of one block become a single
    // draw of 48 indices; a gap, a culled object between them or another block starts a new run.
    auto flush = [&] {
        if (block && count) {
            drawRange(*block, first, count);
            ++draws;
        }
        count = 0;
    };
    for (const SceneBatcher::Object& o : batcher.objects()) {
        if (!withMoving) break;
        if (!o.visible || !o.block->streamed || o.range.count == 0 || !o.material->castsShadows()) continue;
        if (!frustum.intersects(o.bounds)) continue;
        if (block == o.block && first + count == o.range.first) {
            count += o.range.count;
            continue;
        }
        flush();
        // Only after flush(), which still needs the old run's block and start.
        block = o.block;
        first = o.range.first;
        count = o.range.count;
    }
    flush();
    // Culling stays off and the map's framebuffer and viewport stay set, so the caller has to set
    // its own before drawing on.
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.BindVertexArray(0);
    return draws;
}

// The first shadowed directional light gets slot 0; the two highest scoring spot lights at most
// get slots 1 and 2. A quality that allows no maps turns off the directional one as well.
GlShadowMaps::Frame GlShadowMaps::render(std::span<const SceneLight> lights, const SceneBatcher& batcher,
                                         const Vec3& cameraPosition, const GraphicsQuality& quality,
                                         const DrawRange& drawRange) {
    Frame out;
    const int spots = quality.maxShadowMaps();
    if (spots <= 0 || !program_.valid()) return out;
    int sun = -1;
    std::vector<std::pair<float, int>> candidates;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const SceneLight& l = lights[i];
        if (!l.shadows) continue;
        if (l.type == LightType::Directional) {
            if (sun < 0) sun = int(i);
        } else if (l.type == LightType::Spot) {
            // The beams that fall nearest the camera matter most; the player's own comes first.
            const float d = glm::length(l.position - cameraPosition);
            const float score = l.strength * SceneLights::attenuation(d, l.range + 1.0f);
            if (score > 0.0f) candidates.emplace_back(score, int(i));
        }
    }
    // Leaves before the cells are touched, so they keep their buffers while no light needs them.
    if (sun < 0 && candidates.empty()) return out;
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const Aabb bounds = updateCells(batcher);
    const int size = quality.shadowMapSize();

    // Twice the spot maps' size, because this one map spans all static casters.
    if (sun >= 0 && ensureMap(maps_[0], size * 2)) {
        const SceneLight& l = lights[std::size_t(sun)];
        const Mat4 vp = directionalMatrix(l, bounds);
        // Static casters only: a door on its swing shows in the moon's shadow once it rests (a
        // fraction of a second later), and the player's own lantern never costs a redraw.
        const std::uint64_t signature =
            mix(mix(mix(mix(staticSignature_, bits(l.direction.x)), bits(l.direction.y)), bits(l.direction.z)),
                std::uint64_t(maps_[0].size));
        // The light's position is not mixed in, as the matrix depends only on its direction and
        // the casters' box.
        if (signature != maps_[0].signature) {
            out.draws += draw(maps_[0], vp, batcher, drawRange, false);
            ++out.maps;
            maps_[0].signature = signature;
        }
        // Filled in even when the old map is reused, since the Frame starts empty on each call.
        out.light[0] = sun;
        out.matrix[0] = kToTexture * vp;
        out.texel[0] = 1.0f / float(maps_[0].size);
    }
    // Slot n takes candidate n - 1, so with a single spot light slot 2 stays unused.
    for (int slot = 1; slot <= std::min(spots, 2) && slot - 1 < int(candidates.size()); ++slot) {
        Map& map = maps_[std::size_t(slot)];
        if (!ensureMap(map, size)) break;
        const SceneLight& l = lights[std::size_t(candidates[std::size_t(slot - 1)].second)];
        const Mat4 vp = spotMatrix(l);
        // Drawn on each call without a signature, since the moving casters are part of it.
        out.draws += draw(map, vp, batcher, drawRange, true);
        ++out.maps;
        out.light[std::size_t(slot)] = candidates[std::size_t(slot - 1)].second;
        out.matrix[std::size_t(slot)] = kToTexture * vp;
        out.texel[std::size_t(slot)] = 1.0f / float(map.size);
    }
    return out;
}

// Each slot gets a texture, the blank one if it has no map, so the units from firstUnit on always
// hold something that can be compared.
void GlShadowMaps::bind(int firstUnit) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        gl.ActiveTexture(GLenum(GL_TEXTURE0 + firstUnit + slot));
        const GLuint t = maps_[std::size_t(slot)].texture;
        gl.BindTexture(GL_TEXTURE_2D, t ? t : blank_);
    }
    // Back to unit 0, so that later texture binds do not replace a shadow map.
    gl.ActiveTexture(GL_TEXTURE0);
}

} // namespace engine
