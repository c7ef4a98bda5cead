#pragma once

#include "engine/platform/Image.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// The 2D renderer the interface draws with: coloured and textured quads, images with fills and
// rotation, glyph runs, clip rectangles, in painter's order. Coordinates are pixels of the
// current target, origin top-left, y down. Colours are straight alpha (see ImageDraw).
//
// Consecutive quads with the same texture (solid colours share one built-in white texture)
// go out as one draw call; a texture change, a clip change, clear() and end() close a batch.
//
// The front end — batching, clipping, fills, stats, render scale — is shared; a backend
// (GlRenderer2D on the GPU, NullRenderer2D headless) supplies resources and the passes.
//
// Render-target textures are stored bottom-up like every GL framebuffer; drawing one through
// this API flips it, so a target reads upright wherever it is drawn.
class Renderer2D {
public:
    virtual ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    virtual const char* backendName() const = 0;

    // ---- textures ----
    // `rgba`: width*height*4 bytes, rows top-down, straight alpha; empty for a transparent
    // texture. Sizes up to Png::kMaxDimension. Bad arguments give none and a log line.
    TextureHandle createTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                const TextureOptions& options = {});
    TextureHandle createTexture(const Image& image, const TextureOptions& options = {});
    // Replaces a sub-rectangle (the glyph atlas adds glyphs); `rgba` holds width*height*4 bytes.
    // Quads already drawn this pass with the texture keep its old content (painter's order).
    bool updateTexture(TextureHandle texture, int x, int y, int width, int height,
                       std::span<const std::uint8_t> rgba);
    // New size and content under the same handle (the glyph atlas doubles).
    bool replaceTexture(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba);
    void destroyTexture(TextureHandle texture);
    virtual std::optional<PixelSize> textureSize(TextureHandle texture) const = 0;
    virtual bool textureExists(TextureHandle texture) const = 0;

    // ---- render targets: colour texture + depth, drawn into between begin(target) and end() ----
    RenderTargetHandle createRenderTarget(int width, int height,
                                          TextureFilter filter = TextureFilter::Linear);
    // Contents are undefined after a resize; the texture handle stays the same.
    bool resizeRenderTarget(RenderTargetHandle target, int width, int height);
    void destroyRenderTarget(RenderTargetHandle target);
    virtual TextureHandle renderTargetTexture(RenderTargetHandle target) const = 0;
    virtual std::optional<PixelSize> renderTargetSize(RenderTargetHandle target) const = 0;

    // ---- a pass ----
    // Starts drawing into `target` (none: the back buffer) with a viewport of width x height
    // pixels (for the back buffer: the window's drawable size).
    void begin(RenderTargetHandle target, int width, int height);
    // Clears the whole target, ignoring the clip.
    void clear(const Vec4& color);
    void drawRect(const RectF& rect, const Vec4& color);
    void drawTexture(TextureHandle texture, const RectF& rect, const RectF& uv = {0.0f, 0.0f, 1.0f, 1.0f},
                     const Vec4& tint = Vec4(1.0f));
    void drawImage(const ImageDraw& image);
    void drawQuads(TextureHandle texture, std::span<const TexturedQuad> quads);
    // A render target's texture stretched over `rect` (the scaled scene to the screen).
    void drawRenderTarget(RenderTargetHandle target, const RectF& rect, const Vec4& tint = Vec4(1.0f));
    // Clip rectangles nest: each push intersects with the current clip.
    void pushClip(const RectF& rect);
    void popClip();
    void end();
    bool inPass() const { return inPass_; }
    PixelSize passSize() const { return passSize_; }

    // ---- read back ----
    // The target's pixels (none: the back buffer), rows top-down, as stored (premultiplied
    // alpha). Read the back buffer after drawing and before Window::swapBuffers(). Flushes
    // pending draws first. nullopt (logged) where there is nothing to read (headless).
    std::optional<Image> readPixels(RenderTargetHandle target = {});
    // The back buffer as an opaque PNG, written atomically. The caller owns the path: the
    // console command that takes a name from a player must confine it to a screenshots folder.
    bool screenshot(const std::filesystem::path& path);

    // ---- render scale: the 3D scene renders into a target this fraction of the window ----
    void setRenderScale(float scale); // clamped to 0.1..1
    float renderScale() const { return renderScale_; }
    PixelSize scaledSize(int width, int height) const;
    // The renderer-owned scene target for a window of this drawable size: created on first
    // use, resized when the size or the scale changes. Draw it back with drawRenderTarget().
    RenderTargetHandle sceneTarget(int windowWidth, int windowHeight);

    // ---- GPU context loss (Android) ----
    // Rebuilds every GPU resource for the current (new) context: textures from the copies the
    // renderer keeps, render targets empty. Handles stay valid. Contents of render targets are
    // lost: whoever draws into one redraws when resourceGeneration() changes.
    void recreateResources();
    std::uint32_t resourceGeneration() const { return generation_; }

    // ---- frames ----
    // A new frame begins (the interface module says so first thing in each frame). The headless
    // renderer keeps the draw calls of one frame only, so a long run does not grow.
    void beginFrame() { frameBegun(); }

    // ---- stats ----
    const RenderStats& stats() const { return stats_; }
    // Returns the stats so far and starts counting again (once per frame).
    RenderStats resetStats();

protected:
    Renderer2D();

    // Backend hooks. Scissor rectangles are whole pixels of the current target, top-left origin.
    struct ScissorRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    virtual TextureHandle doCreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                          const TextureOptions& options) = 0;
    virtual bool doUpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                                 std::span<const std::uint8_t> rgba) = 0;
    virtual bool doReplaceTexture(TextureHandle texture, int width, int height,
                                  std::span<const std::uint8_t> rgba) = 0;
    virtual void doDestroyTexture(TextureHandle texture) = 0;
    virtual RenderTargetHandle doCreateRenderTarget(int width, int height, TextureFilter filter) = 0;
    virtual bool doResizeRenderTarget(RenderTargetHandle target, int width, int height) = 0;
    virtual void doDestroyRenderTarget(RenderTargetHandle target) = 0;
    virtual void doRecreateResources() = 0;
    // Render-target colour textures (bottom-up; not updated or destroyed on their own).
    virtual bool isRenderTargetTexture(TextureHandle texture) const = 0;
    virtual bool passBegin(RenderTargetHandle target, int width, int height) = 0;
    virtual void passClear(const Vec4& premultipliedColor) = 0;
    virtual void passScissor(const std::optional<ScissorRect>& scissor) = 0;
    virtual void passDraw(TextureHandle texture, std::span<const Vertex2D> vertices,
                          std::span<const std::uint16_t> indices) = 0;
    virtual void passEnd() = 0;
    virtual std::optional<Image> readTarget(RenderTargetHandle target) = 0;
    virtual void frameBegun() {}

private:
    static bool validTextureData(int width, int height, std::span<const std::uint8_t> rgba, const char* what);
    static bool validTargetSize(int width, int height);
    bool editableTexture(TextureHandle texture, const char* what) const;
    void flushIfUses(TextureHandle texture);
    bool acceptDraw(TextureHandle texture);
    void ensureBatch(TextureHandle texture, std::size_t extraVertices);
    void flush();
    void applyClip();
    static Vec4 premultiply(const Vec4& color);
    RectF flippedUv(TextureHandle texture, const RectF& uv) const;

    bool inPass_ = false;
    RenderTargetHandle passTarget_;
    PixelSize passSize_;
    std::vector<RectF> clips_;
    TextureHandle batchTexture_;
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint16_t> indices_;
    RenderStats stats_;
    std::uint32_t generation_ = 0;
    float renderScale_ = 1.0f;
    RenderTargetHandle sceneTarget_;
    bool warnedOutsidePass_ = false;
    std::vector<std::uint32_t> warnedMissing_;
};

} // namespace engine
