/*
 * Queues 2D shapes as vertices and 16-bit indices and hands them to a backend in as few draw calls
 * as painter's order allows. A draw first passes acceptDraw(), then ensureBatch() decides whether
 * the open batch can take it, and flush() sends the batch through passDraw(). Whatever would
 * change how queued quads look, such as another texture, scissor or texture content, flushes
 * first. The queue, the clip stack and the batch texture belong to the pass between begin() and
 * end(). Resource methods check their arguments here and leave the real work to the backend's
 * hooks.
 */
#include "engine/render/Renderer2D.h"

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/render/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// 16-bit indices; a batch closes before it would overflow them.
constexpr std::size_t kMaxBatchVertices = 65535;

// Rectangles that do not overlap give a zero size instead of a negative one: x spans 0..10 and
// 20..30 give x0 = 20 and width max(0, 10 - 20) = 0.
RectF intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

Renderer2D::Renderer2D() {
    // Room for 1024 quads at 4 vertices and 6 indices each. flush() clears the vectors but keeps
    // their capacity, so later batches reuse the memory.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer2D::~Renderer2D() = default;

// ---- resources ----

TextureHandle Renderer2D::createTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                        const TextureOptions& options) {
    if (!validTextureData(width, height, rgba, "createTexture")) return {};
    const TextureHandle handle = doCreateTexture(width, height, rgba, options);
    if (handle) ++stats_.textureUploads;
    return handle;
}

// Shared gate for updateTexture() and replaceTexture(); `what` puts the caller's name in the log
// line.
bool Renderer2D::editableTexture(TextureHandle texture, const char* what) const {
    if (!texture || !textureExists(texture)) {
        Log::warning(std::string("Renderer: ") + what + " on a texture that does not exist");
        return false;
    }
    if (isRenderTargetTexture(texture)) {
        Log::warning(std::string("Renderer: ") + what + " on a render target's texture");
        return false;
    }
    return true;
}

// Only the open batch matters, since earlier ones have already gone to passDraw(). Callers run
// this before they change or destroy a texture, so that quads queued with it are drawn from the
// old content.
void Renderer2D::flushIfUses(TextureHandle texture) {
    if (inPass_ && batchTexture_ == texture) flush();
}

bool Renderer2D::updateTexture(TextureHandle texture, int x, int y, int width, int height,
                               std::span<const std::uint8_t> rgba) {
    if (!editableTexture(texture, "updateTexture")) return false;
    const PixelSize size = textureSize(texture).value_or(PixelSize{});
    // Subtracting x and y from the size, rather than adding them to width and height, keeps huge
    // arguments from overflowing int. A missing size counts as 0x0, which no positive width fits.
    const bool inside =
        x >= 0 && y >= 0 && width > 0 && height > 0 && width <= size.width - x && height <= size.height - y;
    if (!inside) {
        Log::warning("Renderer: texture update rectangle lies outside the texture");
        return false;
    }
    // An empty span is refused here, although createTexture() and replaceTexture() accept one: the
    // rectangle holds at least one pixel, so at least 4 bytes are due.
    if (rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        Log::warning("Renderer: texture update has the wrong number of bytes");
        return false;
    }
    flushIfUses(texture);
    if (!doUpdateTexture(texture, x, y, width, height, rgba)) return false;
    ++stats_.textureUploads;
    return true;
}

bool Renderer2D::replaceTexture(TextureHandle texture, int width, int height,
                                std::span<const std::uint8_t> rgba) {
    if (!editableTexture(texture, "replaceTexture")) return false;
    if (!validTextureData(width, height, rgba, "replaceTexture")) return false;
    // Comes after the checks, so a refused call does not split the batch.
    flushIfUses(texture);
    if (!doReplaceTexture(texture, width, height, rgba)) return false;
    ++stats_.textureUploads;
    return true;
}

void Renderer2D::destroyTexture(TextureHandle texture) {
    if (!texture || !textureExists(texture)) return;
    if (isRenderTargetTexture(texture)) {
        Log::warning("Renderer: a render target's texture goes with its target; use destroyRenderTarget()");
        return;
    }
    flushIfUses(texture);
    doDestroyTexture(texture);
}

RenderTargetHandle Renderer2D::createRenderTarget(int width, int height, TextureFilter filter) {
    if (!validTargetSize(width, height)) return {};
    return doCreateRenderTarget(width, height, filter);
}

bool Renderer2D::resizeRenderTarget(RenderTargetHandle target, int width, int height) {
    if (!renderTargetSize(target)) {
        Log::warning("Renderer: resizeRenderTarget on a target that does not exist");
        return false;
    }
    if (!validTargetSize(width, height)) return false;
    if (inPass_ && passTarget_ == target) {
        Log::warning("Renderer: a render target cannot be resized while it is drawn into");
        return false;
    }
    // Queued quads may still sample this target, and its contents do not survive the resize.
    flushIfUses(renderTargetTexture(target));
    return doResizeRenderTarget(target, width, height);
}

void Renderer2D::destroyRenderTarget(RenderTargetHandle target) {
    if (!target || !renderTargetSize(target)) return;
    if (inPass_ && passTarget_ == target) {
        Log::warning("Renderer: a render target cannot be destroyed while it is drawn into");
        return;
    }
    flushIfUses(renderTargetTexture(target));
    // Forgetting the handle makes the next sceneTarget() call create a new target.
    if (sceneTarget_ == target) sceneTarget_ = {};
    doDestroyRenderTarget(target);
}

// An open pass is dropped without passEnd(), so the caller has to begin() again; a late end() then
// does nothing. The generation goes up only after the backend has rebuilt, so whoever sees the new
// number can already draw into the targets.
void Renderer2D::recreateResources() {
    if (inPass_) { // whatever was queued belongs to the lost context
        vertices_.clear();
        indices_.clear();
        clips_.clear();
        inPass_ = false;
    }
    doRecreateResources();
    ++generation_;
}

TextureHandle Renderer2D::createTexture(const Image& image, const TextureOptions& options) {
    if (!image.valid()) {
        Log::warning("Renderer: cannot make a texture from an empty or inconsistent image");
        return {};
    }
    return createTexture(image.width, image.height, image.rgba, options);
}

// Clamps before multiplying, so no colour channel ends up above its alpha. Straight (1, 0.5, 0,
// 0.5) becomes (0.5, 0.25, 0, 0.5).
Vec4 Renderer2D::premultiply(const Vec4& color) {
    const Vec4 c = glm::clamp(color, Vec4(0.0f), Vec4(1.0f));
    return Vec4(Vec3(c) * c.a, c.a);
}

// Mirrors v for bottom-up textures by moving the start and negating the height. With v = 0.25 and
// height 0.5 the result starts at 0.75 with height -0.5, so it runs down to 0.25.
RectF Renderer2D::flippedUv(TextureHandle texture, const RectF& uv) const {
    if (!texture || !isRenderTargetTexture(texture)) return uv;
    return RectF{uv.x, 1.0f - uv.y, uv.width, -uv.height};
}

// ---- passes ----

void Renderer2D::begin(RenderTargetHandle target, int width, int height) {
    if (inPass_) {
        Log::warning("Renderer: begin() while a pass is open; ending it first");
        end();
    }
    // After this return, as after a failed passBegin(), no pass is open, and the draws that follow
    // are ignored until a begin() succeeds.
    if (width <= 0 || height <= 0) {
        Log::warning("Renderer: begin() with an empty viewport");
        return;
    }
    if (!passBegin(target, width, height)) return; // the backend logged why
    inPass_ = true;
    passTarget_ = target;
    passSize_ = {width, height};
    clips_.clear();
    batchTexture_ = {};
    vertices_.clear();
    indices_.clear();
    passScissor(std::nullopt);
    ++stats_.passes;
}

void Renderer2D::end() {
    if (!inPass_) return;
    // Must run before the scissor is reset, or the last quads would be drawn without their clip.
    flush();
    if (!clips_.empty()) {
        Log::warning("Renderer: a pass ended with " + std::to_string(clips_.size()) +
                     " clip(s) still pushed");
        clips_.clear();
    }
    passScissor(std::nullopt);
    passEnd();
    inPass_ = false;
}

void Renderer2D::clear(const Vec4& color) {
    // The empty handle skips the texture check, so this only asks whether a pass is open.
    if (!acceptDraw({})) return;
    // Quads queued earlier have to reach the target before the clear; flushed later, they would
    // show on top of it.
    flush();
    passClear(premultiply(color));
}

// ---- clipping ----

void Renderer2D::pushClip(const RectF& rect) {
    if (!acceptDraw({})) return;
    // The queued quads were drawn under the previous clip, so they go out before the scissor
    // changes.
    flush();
    const RectF full{0.0f, 0.0f, float(passSize_.width), float(passSize_.height)};
    // Each entry is already the intersection of everything below it, so applyClip() needs only the
    // top one and popClip() restores the outer clip by dropping it. The first push is cut to the
    // pass area.
    clips_.push_back(intersect(clips_.empty() ? full : clips_.back(), rect));
    applyClip();
}

void Renderer2D::popClip() {
    if (!inPass_) return;
    if (clips_.empty()) {
        Log::warning("Renderer: popClip() without a matching pushClip()");
        return;
    }
    flush();
    clips_.pop_back();
    applyClip();
}

void Renderer2D::applyClip() {
    if (clips_.empty()) {
        passScissor(std::nullopt);
        return;
    }
    const RectF& c = clips_.back();
    // Whole pixels whose centres lie inside the clip.
    const int x0 = int(std::lround(c.x)), y0 = int(std::lround(c.y));
    // The edges are rounded, not the size, so clips that share an edge meet without gap or
    // overlap. A clip from 10.4 to 20.6 covers 10 to 21, 11 pixels; rounding its width of 10.2
    // would give 10.
    const int x1 = int(std::lround(c.right())), y1 = int(std::lround(c.bottom()));
    passScissor(ScissorRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

// ---- drawing ----

bool Renderer2D::acceptDraw(TextureHandle texture) {
    if (!inPass_) {
        if (!warnedOutsidePass_) Log::warning("Renderer: drawing outside begin()/end() is ignored");
        warnedOutsidePass_ = true;
        return false;
    }
    // An empty handle passes, as it stands for a solid colour. A missing texture counts as skipped
    // on every attempt but is logged once per id, so a draw repeated each frame does not flood the
    // log.
    if (texture && !textureExists(texture)) {
        ++stats_.skippedDraws;
        if (std::find(warnedMissing_.begin(), warnedMissing_.end(), texture.id) == warnedMissing_.end()) {
            warnedMissing_.push_back(texture.id);
            Log::warning("Renderer: texture " + std::to_string(texture.id) + " does not exist; not drawn");
        }
        return false;
    }
    return true;
}

void Renderer2D::ensureBatch(TextureHandle texture, std::size_t extraVertices) {
    // `extraVertices` is the most the caller may append, so the check holds for the whole shape. A
    // batch of quads alone stops at 16383 of them, 65532 vertices, because 4 more would pass
    // 65535.
    if (batchTexture_ != texture || vertices_.size() + extraVertices > kMaxBatchVertices) flush();
    batchTexture_ = texture;
}

void Renderer2D::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    passDraw(batchTexture_, vertices_, indices_);
    ++stats_.drawCalls;
    vertices_.clear();
    indices_.clear();
}

void Renderer2D::drawRect(const RectF& rect, const Vec4& color) {
    ImageDraw d;
    d.rect = rect;
    d.color = color;
    drawImage(d);
}

void Renderer2D::drawTexture(TextureHandle texture, const RectF& rect, const RectF& uv, const Vec4& tint) {
    ImageDraw d;
    d.rect = rect;
    d.texture = texture;
    d.uv = uv;
    d.color = tint;
    drawImage(d);
}

void Renderer2D::drawImage(const ImageDraw& image) {
    if (!acceptDraw(image.texture)) return;
    if (image.rect.empty()) return;
    // The final point count is known only after build(), so room is reserved for the largest fan.
    // This must precede build(), which appends to the queue directly.
    ensureBatch(image.texture, ImageGeometry::kMaxFanPoints);
    ImageDraw d = image;
    d.uv = flippedUv(image.texture, image.uv);
    const int triangles = ImageGeometry::build(d, premultiply(image.color), vertices_, indices_);
    if (triangles > 0) {
        // One image counts as one quad, however many triangles its fill needs; a fill that yields
        // none is not counted.
        ++stats_.quads;
        stats_.triangles += triangles;
    }
}

void Renderer2D::drawQuads(TextureHandle texture, std::span<const TexturedQuad> quads) {
    if (quads.empty() || !acceptDraw(texture)) return;
    // Looked up once, since all quads in the span share the texture.
    const bool flip = texture && isRenderTargetTexture(texture);
    for (const TexturedQuad& q : quads) {
        if (q.rect.empty()) continue;
        ensureBatch(texture, 4);
        const RectF uv = flip ? RectF{q.uv.x, 1.0f - q.uv.y, q.uv.width, -q.uv.height} : q.uv;
        const Vec4 c = premultiply(q.color);
        // Taken after ensureBatch(), which may have emptied the queue and so restarted the
        // numbering at 0. Its limit also makes the cast to 16 bits lossless.
        const auto base = static_cast<std::uint16_t>(vertices_.size());
        vertices_.push_back({{q.rect.x, q.rect.y}, {uv.x, uv.y}, c});
        vertices_.push_back({{q.rect.right(), q.rect.y}, {uv.right(), uv.y}, c});
        vertices_.push_back({{q.rect.right(), q.rect.bottom()}, {uv.right(), uv.bottom()}, c});
        vertices_.push_back({{q.rect.x, q.rect.bottom()}, {uv.x, uv.bottom()}, c});
        // Corners run top-left, top-right, bottom-right, bottom-left, so the two triangles share
        // the diagonal from 0 to 2.
        for (std::uint16_t i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(static_cast<std::uint16_t>(base + i));
        ++stats_.quads;
        stats_.triangles += 2;
    }
}

void Renderer2D::drawRenderTarget(RenderTargetHandle target, const RectF& rect, const Vec4& tint) {
    const TextureHandle texture = renderTargetTexture(target);
    if (!texture) {
        if (inPass_) ++stats_.skippedDraws;
        return;
    }
    // passTarget_ keeps its value after end(), so it says something only while a pass is open.
    if (target == passTarget_ && inPass_) {
        Log::warning("Renderer: a render target cannot be drawn into itself");
        return;
    }
    drawTexture(texture, rect, RectF{0.0f, 0.0f, 1.0f, 1.0f}, tint);
}

// ---- read back ----

std::optional<Image> Renderer2D::readPixels(RenderTargetHandle target) {
    // Quads still in the queue would otherwise be missing from the image.
    if (inPass_) flush();
    return readTarget(target);
}

bool Renderer2D::screenshot(const std::filesystem::path& path) {
    auto image = readPixels({});
    if (!image) return false;
    // Alpha is the fourth byte of each RGBA pixel, at offsets 3, 7, 11 and so on.
    for (std::size_t i = 3; i < image->rgba.size(); i += 4)
        image->rgba[i] = 255; // the screen is opaque
    std::string error;
    if (!Png::writeFile(path, *image, &error)) {
        Log::error("Screenshot " + path.string() + " could not be written: " + error);
        return false;
    }
    Log::info("Screenshot written to " + path.string());
    return true;
}

// ---- render scale ----

void Renderer2D::setRenderScale(float scale) {
    // NaN and infinity fall back to full size, since std::clamp() would let NaN through.
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.1f, 1.0f) : 1.0f;
}

PixelSize Renderer2D::scaledSize(int width, int height) const {
    // At least one pixel is kept: a width of 3 at scale 0.1 rounds to 0 and becomes 1.
    return {std::max(1, int(std::lround(float(width) * renderScale_))),
            std::max(1, int(std::lround(float(height) * renderScale_)))};
}

RenderTargetHandle Renderer2D::sceneTarget(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const PixelSize want = scaledSize(windowWidth, windowHeight);
    if (sceneTarget_) {
        const auto have = renderTargetSize(sceneTarget_);
        if (have && *have == want) return sceneTarget_;
        if (have && resizeRenderTarget(sceneTarget_, want.width, want.height)) return sceneTarget_;
        destroyRenderTarget(sceneTarget_);
        sceneTarget_ = {};
    }
    // If creation fails and gives an empty handle, that is what is stored, so the next call tries
    // again.
    sceneTarget_ = createRenderTarget(want.width, want.height, TextureFilter::Linear);
    return sceneTarget_;
}

bool Renderer2D::validTextureData(int width, int height, std::span<const std::uint8_t> rgba,
                                  const char* what) {
    if (width <= 0 || height <= 0 || width > Png::kMaxDimension || height > Png::kMaxDimension) {
        Log::warning(std::string("Renderer: ") + what + ": size " + std::to_string(width) + "x" +
                     std::to_string(height) + " is out of range");
        return false;
    }
    const std::size_t expected = std::size_t(width) * std::size_t(height) * 4;
    // Empty data passes and stands for a transparent texture; otherwise the byte count must match
    // exactly, for example 16 bytes for 2x2.
    if (!rgba.empty() && rgba.size() != expected) {
        Log::warning(std::string("Renderer: ") + what + ": " + std::to_string(rgba.size()) +
                     " bytes of pixels for " + std::to_string(width) + "x" + std::to_string(height) +
                     " RGBA");
        return false;
    }
    return true;
}

bool Renderer2D::validTargetSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > Png::kMaxDimension || height > Png::kMaxDimension) {
        Log::warning("Renderer: render target size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is out of range");
        return false;
    }
    return true;
}

RenderStats Renderer2D::resetStats() {
    RenderStats s = stats_;
    stats_ = RenderStats{};
    return s;
}

} // namespace engine
