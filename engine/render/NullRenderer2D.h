#pragma once

#include "engine/render/Renderer2D.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The headless renderer: no GPU. It keeps texture and render-target bookkeeping (sizes,
// validity) under the same rules as the GPU renderer and records the draw calls of the current
// frame (beginFrame() starts afresh), so tests and the stats command can see what would have
// been drawn. There are no pixels to read back.
class NullRenderer2D final : public Renderer2D {
public:
    struct DrawCall {
        TextureHandle texture;     // none: solid colour
        RenderTargetHandle target; // none: the back buffer
        int vertices = 0;
        int triangles = 0;
        bool clipped = false;
    };

    NullRenderer2D();

    const char* backendName() const override { return "null"; }

    std::optional<PixelSize> textureSize(TextureHandle texture) const override;
    bool textureExists(TextureHandle texture) const override { return textures_.count(texture.id) != 0; }
    TextureHandle renderTargetTexture(RenderTargetHandle target) const override;
    std::optional<PixelSize> renderTargetSize(RenderTargetHandle target) const override;

    // Every draw call since the frame began (or the last clearDrawCalls()).
    const std::vector<DrawCall>& drawCalls() const { return drawCalls_; }
    void clearDrawCalls() { drawCalls_.clear(); }
    // The last clear colour (premultiplied).
    const Vec4& lastClearColor() const { return lastClear_; }
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t renderTargetCount() const { return targets_.size(); }

protected:
    TextureHandle doCreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                  const TextureOptions& options) override;
    bool doUpdateTexture(TextureHandle, int, int, int, int, std::span<const std::uint8_t>) override {
        return true;
    }
    bool doReplaceTexture(TextureHandle texture, int width, int height,
                          std::span<const std::uint8_t> rgba) override;
    void doDestroyTexture(TextureHandle texture) override { textures_.erase(texture.id); }
    RenderTargetHandle doCreateRenderTarget(int width, int height, TextureFilter filter) override;
    bool doResizeRenderTarget(RenderTargetHandle target, int width, int height) override;
    void doDestroyRenderTarget(RenderTargetHandle target) override;
    void doRecreateResources() override {}
    bool isRenderTargetTexture(TextureHandle texture) const override;
    bool passBegin(RenderTargetHandle target, int width, int height) override;
    void passClear(const Vec4& premultipliedColor) override { lastClear_ = premultipliedColor; }
    void passScissor(const std::optional<ScissorRect>& scissor) override { clipped_ = scissor.has_value(); }
    void passDraw(TextureHandle texture, std::span<const Vertex2D> vertices,
                  std::span<const std::uint16_t> indices) override;
    void passEnd() override {}
    std::optional<Image> readTarget(RenderTargetHandle target) override;
    void frameBegun() override { drawCalls_.clear(); }

private:
    struct TextureInfo {
        PixelSize size;
        bool renderTarget = false;
    };
    struct TargetInfo {
        PixelSize size;
        TextureHandle color;
    };

    std::unordered_map<std::uint32_t, TextureInfo> textures_;
    std::unordered_map<std::uint32_t, TargetInfo> targets_;
    std::uint32_t nextTexture_ = 1;
    std::uint32_t nextTarget_ = 1;
    std::vector<DrawCall> drawCalls_;
    RenderTargetHandle currentTarget_;
    bool clipped_ = false;
    Vec4 lastClear_{0.0f};
};

} // namespace engine
