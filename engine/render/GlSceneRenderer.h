#pragma once

#include "engine/render/GlParticleRenderer.h"
#include "engine/render/GlPostProcess.h"
#include "engine/render/GlRenderer2D.h"
#include "engine/render/GlScreenBlur.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlShadowMaps.h"
#include "engine/render/GlSkinnedMeshes.h"
#include "engine/render/SceneRenderer.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The 3D renderer on OpenGL ES 3.0 / desktop GL 3.3, drawing into the 2D renderer's render
// targets. Textures are the 2D renderer's (mipmapped, repeating), so they survive a context
// loss with it; geometry is uploaded again from the batches' CPU copies and the programs are
// rebuilt when the 2D renderer's resource generation moves on.
//
// Light adds up in linear space. On the high quality level the cameras that draw the frame's
// scene image draw into a float image that the post passes (GlPostProcess) then finish into the
// scene target; textures that cameras draw into, and the low level, are finished by the surface
// shaders themselves. The first view of the scene image also draws the frame's shadow maps
// (GlShadowMaps).
//
// After a frame the GL state is back to defaults (window framebuffer, the viewport found at
// the start, no blending, depth test or culling, counter-clockwise front faces, depth writes on,
// program and vertex array 0), so the 2D passes that follow start clean.
class GlSceneRenderer final : public SceneRenderer {
public:
    // nullptr and a reason (logged) when the shaders do not build.
    static std::unique_ptr<GlSceneRenderer> create(GlRenderer2D& renderer, std::string* error = nullptr);
    ~GlSceneRenderer() override;

    const char* backendName() const override { return "gl"; }

    // The texture a material's name stands for (made on first use), for tests and tools.
    TextureHandle namedTexture(const std::string& name, std::uint32_t seed);

protected:
    void beginFrame() override;
    bool beginView(const ViewSetup& view, std::span<const SceneLight> lights) override;
    void draw(const DrawItem& item) override;
    void drawOutlines(std::span<const OutlineItem> items) override;
    void endView() override;
    void endFrame() override;
    void releaseBlock(std::uint32_t id) override;
    void prepareMaterial(const Material& material) override;
    bool drawsParticles() const override { return programsReady_; }
    void drawParticles(std::span<const ParticleSystem* const> systems) override;

private:
    struct Program {
        GlShader shader;
        GLint viewProjection = -1, cameraPosition = -1, fog = -1, fogColor = -1, texture = -1;
        GLint color = -1, emission = -1, flipV = -1, opaque = -1, additive = -1;
        GLint ambient = -1, specular = -1, lightCount = -1, lightPosition = -1, lightColor = -1;
        GLint lightDirection = -1, lightParams = -1;
        GLint finish = -1, groundAmbient = -1, shadowLight = -1, shadowMatrix = -1, shadowTexel = -1;
        GLint tint = -1, uvScale = -1; // skinned programs only
        GLint decal = -1;              // decal programs only
        LightSet lights; // what its light uniforms hold in this view
        bool lightsValid = false;
    };
    struct OutlineProgram {
        GlShader shader;
        GLint viewProjection = -1, center = -1, pixel = -1, width = -1, depth = -1, color = -1;
    };
    struct GpuBlock {
        GLuint vao = 0, vertices = 0, indices = 0;
        std::uint64_t version = 0;
        bool uploaded = false;
    };

    explicit GlSceneRenderer(GlRenderer2D& renderer);
    bool buildPrograms(std::string* error);
    static bool buildProgram(Program& p, const std::string& fragment, std::string* error);
    static bool buildSkinnedProgram(Program& p, const std::string& fragment, std::string* error);
    static void findUniforms(Program& p);
    void drawSkinned(const DrawItem& item);
    static bool buildOutlineProgram(OutlineProgram& p, std::string* error);
    void forgetGpuObjects();
    GpuBlock& upload(const GeometryBlock& block);
    void applyMaterial(Program& p, const Material& m);
    void applyLights(Program& p, const LightSet& set);
    void drawBlockRange(const GeometryBlock& block, std::uint32_t first, std::uint32_t count);
    void drawOutlinesNow(std::span<const OutlineItem> items, const Mat4& viewProjection, PixelSize size);
    GLuint textureFor(const Material& m, bool& bottomUp);
    Program& programFor(const Material& m);

    GlRenderer2D& gl2d_;
    Program lit_;
    Program unlit_;
    Program skinnedLit_;
    Program skinnedUnlit_;
    Program pool_; // the blood decals' lit programs (GlDecalShaders)
    Program drip_;
    GlSkinnedMeshes skinned_;
    std::uint64_t frame_ = 0;
    OutlineProgram outline_;
    GlShadowMaps shadows_;
    GlPostProcess post_;
    GlScreenBlur blur_;
    GlParticleRenderer particles_;
    std::unordered_map<std::uint32_t, GpuBlock> blocks_;
    std::unordered_map<std::string, TextureHandle> textures_;
    std::vector<std::string> failedTextures_;
    std::uint32_t generation_ = 0;
    bool programsReady_ = false;
    GLint savedViewport_[4] = {0, 0, 0, 0};

    // Per frame: the scene image drawn into the float image, to be finished in endFrame.
    bool postPending_ = false;
    bool shadowsDrawn_ = false;
    RenderTargetHandle sceneTarget_;
    PixelSize sceneSize_;
    PostLook look_;
    // The scene image and how strongly it is blurred once finished (0: not at all).
    RenderTargetHandle blurTarget_;
    PixelSize blurSize_;
    float blurScale_ = 0.0f;
    // Outlines of the scene image, drawn over the finished picture (in screen colours).
    std::vector<OutlineItem> pendingOutlines_;
    Mat4 outlineViewProjection_{1.0f};

    // Per view.
    GlShadowMaps::Frame shadowFrame_;
    ParticleView particleView_;
    bool linearOutput_ = false;
    Mat4 viewProjection_{1.0f};
    PixelSize viewSize_;
    std::vector<SceneLight> lights_;
    Program* program_ = nullptr;
    std::uint64_t material_ = 0;
    std::uint32_t boundBlock_ = 0;
};

} // namespace engine
