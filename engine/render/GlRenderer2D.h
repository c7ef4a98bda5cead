#pragma once

#include "engine/platform/GraphicsApi.h"
#include "engine/render/Gl.h"
#include "engine/render/GlShader.h"
#include "engine/render/Renderer2D.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The 2D renderer on OpenGL ES 3.0 / desktop GL 3.3 core. Create it with the window's context
// current. Blending is premultiplied (ONE, ONE_MINUS_SRC_ALPHA): textures are premultiplied on
// upload and tints in the vertices.
//
// For context loss it keeps a copy of every texture's pixels (as uploaded) and each render
// target's size and filter; recreateResources() rebuilds them all in the new context.
class GlRenderer2D final : public Renderer2D {
public:
    // Loads the GL entry points and builds the shader; nullptr and a reason (logged) on failure.
    static std::unique_ptr<GlRenderer2D> create(GraphicsApi api, std::string* error = nullptr);
    ~GlRenderer2D() override;

    const char* backendName() const override { return "gl"; }

    std::optional<PixelSize> textureSize(TextureHandle texture) const override;
    bool textureExists(TextureHandle texture) const override { return textures_.count(texture.id) != 0; }
    TextureHandle renderTargetTexture(RenderTargetHandle target) const override;
    std::optional<PixelSize> renderTargetSize(RenderTargetHandle target) const override;

    int maxTextureSize() const { return maxTextureSize_; }
    // The GL texture name behind a handle (0 if none): the 3D part binds targets as textures.
    GLuint glTexture(TextureHandle texture) const;
    // The framebuffer behind a render target (none: the window's), for the 3D passes.
    GLuint glFramebuffer(RenderTargetHandle target) const { return framebufferOf(target); }

protected:
    TextureHandle doCreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                  const TextureOptions& options) override;
    bool doUpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                         std::span<const std::uint8_t> rgba) override;
    bool doReplaceTexture(TextureHandle texture, int width, int height,
                          std::span<const std::uint8_t> rgba) override;
    void doDestroyTexture(TextureHandle texture) override;
    RenderTargetHandle doCreateRenderTarget(int width, int height, TextureFilter filter) override;
    bool doResizeRenderTarget(RenderTargetHandle target, int width, int height) override;
    void doDestroyRenderTarget(RenderTargetHandle target) override;
    void doRecreateResources() override;
    bool isRenderTargetTexture(TextureHandle texture) const override;
    bool passBegin(RenderTargetHandle target, int width, int height) override;
    void passClear(const Vec4& premultipliedColor) override;
    void passScissor(const std::optional<ScissorRect>& scissor) override;
    void passDraw(TextureHandle texture, std::span<const Vertex2D> vertices,
                  std::span<const std::uint16_t> indices) override;
    void passEnd() override;
    std::optional<Image> readTarget(RenderTargetHandle target) override;

private:
    struct TextureRecord {
        GLuint name = 0;
        PixelSize size;
        TextureOptions options;
        std::vector<std::uint8_t> pixels; // premultiplied copy for re-creation; empty for targets
        bool renderTarget = false;
    };
    struct TargetRecord {
        GLuint framebuffer = 0;
        GLuint depth = 0;
        TextureHandle color;
        PixelSize size;
    };

    GlRenderer2D() = default;
    bool createDeviceObjects(std::string* error);
    void uploadTexture(TextureRecord& record);
    bool buildTarget(TargetRecord& target);
    void releaseTarget(TargetRecord& target);
    GLuint framebufferOf(RenderTargetHandle target) const;

    GraphicsApi api_ = GraphicsApi::GLES3;
    GlShader shader_;
    GLint viewportUniform_ = -1;
    GLint textureUniform_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    GLint defaultFramebuffer_ = 0;
    int maxTextureSize_ = 2048;
    std::unordered_map<std::uint32_t, TextureRecord> textures_;
    std::unordered_map<std::uint32_t, TargetRecord> targets_;
    std::uint32_t nextTexture_ = 1;
    std::uint32_t nextTarget_ = 1;
    RenderTargetHandle passTarget_;
    PixelSize passSize_;
    PixelSize lastBackBufferSize_; // what a back-buffer read covers
};

} // namespace engine
