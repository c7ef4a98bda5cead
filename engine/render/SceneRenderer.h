#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/SceneLights.h"

#include <span>
#include <vector>

namespace engine {

class Scene;
class Frustum;
class ParticleSystem;
class SkinnedMeshRenderer;

// What the 3D renderer did in its last frame, summed over the cameras.
struct SceneRenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int objects = 0;      // renderers drawn
    int culled = 0;       // renderers outside a camera's view
    int lights = 0;       // lights reaching into a view
    int lightsCulled = 0; // lights whose range lies outside a view
    int batches = 0;      // static batches alive
    int batchesRebuilt = 0;
    int moving = 0;       // renderers drawn outside the static batches
    int outlined = 0;     // renderers drawn with an outline highlight
    int shadowMaps = 0;   // shadow maps drawn (GPU only)
    int shadowDrawCalls = 0; // of drawCalls: the shadow maps' (GPU only)
    int postDrawCalls = 0;   // of drawCalls: the post passes' (GPU only)
    int particleDrawCalls = 0; // of drawCalls: particle systems drawn (GPU only)
    int skinned = 0;      // skinned renderers drawn (each is also counted in objects)
    float blur = 0.0f;    // the screen blur's strength over the scene's picture (ScreenBlur)
};

// The fog, ambient light and camera look of a view, resolved from the scene's RenderSettings
// (colours as picked, sRGB).
struct ViewEnvironment {
    Vec3 ambient{0.0f};
    Vec3 groundAmbient{0.0f}; // the ambient from below (the same as `ambient` unless hemispheric)
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Vec3 fogColor{0.0f};
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    float exposure = 1.0f;
    float bloomStrength = 0.0f;
    float bloomThreshold = 1.0f;
    float vignette = 0.0f;
    float grain = 0.0f;
    float blur = 0.0f; // the scene's ScreenBlur strength, for the frame's picture of the scene
};

// One camera's pass as the backend sees it.
struct ViewSetup {
    RenderTargetHandle target; // always a target: the camera's or the frame's scene target
    bool sceneImage = false;   // the frame's scene target (post passes may follow), not a camera's texture
    PixelSize size;
    CameraClearFlags clearFlags = CameraClearFlags::Color;
    Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f}; // premultiplied
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraRight{1.0f, 0.0f, 0.0f}; // world directions of the screen's right and up
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    ViewEnvironment environment;
};

// A range of one geometry block drawn with one material and one set of lights. A skinned item has
// no block: it is a submesh of `skinned`'s mesh asset (firstIndex and indexCount within it), drawn
// with the renderer's bone matrices.
struct DrawItem {
    const Material* material = nullptr;
    const GeometryBlock* block = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    LightSet lights;
    const SkinnedMeshRenderer* skinned = nullptr;
};

// One renderer's range drawn as an outline (OutlineHighlight), after everything else of a view.
struct OutlineItem {
    const GeometryBlock* block = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Vec3 center{0.0f};           // the highlighted renderers' common centre: the outline grows away from it
    Vec4 color{1.0f};            // premultiplied
    Vec4 fill{0.0f};             // premultiplied; zero alpha draws no fill
    float width = 0.0f;          // pixels in this view
};

// Draws a scene's cameras. The front end — batching, culling, light choice, sorting, stats —
// is shared; a backend (GlSceneRenderer on the GPU, NullSceneRenderer headless) turns views
// and draw items into passes.
//
// Per camera: renderers outside the view or its culling mask are skipped; opaque ones are
// drawn sorted by material and batch, ranges of one batch merged into one call while their
// lights fit in one set — across the ranges of culled neighbours too (up to kBridgeIndices of
// them: a few off-screen triangles cost less than a draw call), never across hidden ones; transparent ones follow, farthest first. Outlines of the
// renderers under a highlighted OutlineHighlight come last, over everything (through walls).
class SceneRenderer {
public:
    virtual ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    virtual const char* backendName() const = 0;

    // Draws every enabled camera of `scene`, lowest Depth first (ties in enabling order).
    // Cameras with a target texture draw into it; the others into `sceneTarget`, whose aspect
    // is the window's (`screen`, window pixels). Returns whether anything went into sceneTarget.
    bool render(const Scene& scene, RenderTargetHandle sceneTarget, PixelSize screen);

    const SceneRenderStats& stats() const { return stats_; }
    // Forgets all batches (a new scene).
    void reset();
    // Makes what the scene's renderers will need (their textures), inactive objects included, so
    // that the cost falls on the scene load rather than on the frame that first sees a room.
    void prepare(const Scene& scene);

    Renderer2D& renderer() { return renderer_; }

    static ViewEnvironment environmentOf(const Scene& scene);

    // How many indices of culled renderers an opaque draw may run on over to join the next range.
    static constexpr std::uint32_t kBridgeIndices = 3000;

protected:
    explicit SceneRenderer(Renderer2D& renderer);

    const SceneBatcher& batcher() const { return batcher_; }

    // Backend hooks, in call order per frame: beginFrame, then per camera beginView, draw...,
    // endView, then endFrame. A view whose beginView fails is skipped.
    virtual void beginFrame() {}
    virtual bool beginView(const ViewSetup& view, std::span<const SceneLight> lights) = 0;
    virtual void draw(const DrawItem& item) = 0;
    // After the view's draws: the outlines, all of them at once (a shape's parts must not
    // outline each other). Not called when there are none.
    virtual void drawOutlines(std::span<const OutlineItem> items) {}
    virtual void endView() = 0;
    virtual void endFrame() {}
    // Draw calls a backend makes besides the draw items (shadow maps, post passes, particles),
    // for the stats.
    void countPassDraws(int shadowMaps, int shadowDraws, int postDraws, int particleDraws = 0);
    // Particles exist only where they are drawn: a backend that draws them has the front end
    // advance them once a frame and hand it each view's visible systems, farthest first, after
    // the transparent surfaces.
    virtual bool drawsParticles() const { return false; }
    virtual void drawParticles(std::span<const ParticleSystem* const> systems) {}
    // A geometry block is gone; its GPU copy can go too.
    virtual void releaseBlock(std::uint32_t id) {}
    // Ahead of drawing: a material that the scene uses (see prepare()).
    virtual void prepareMaterial(const Material& material) {}

private:
    struct Visible;
    void renderCamera(const Scene& scene, Camera& camera, RenderTargetHandle target, bool sceneImage,
                      PixelSize size, const ViewEnvironment& environment);
    void gatherOutlines(const Scene& scene, const Camera& camera, const Frustum& frustum, PixelSize size);
    // Skinned renderers in view: their submeshes, opaque and transparent apart.
    void gatherSkinned(const Scene& scene, const Camera& camera, const Frustum& frustum,
                       std::span<const SceneLight> lights, const Vec3& cameraPosition);

    Renderer2D& renderer_;
    SceneBatcher batcher_;
    SceneRenderStats stats_;
    std::vector<std::uint32_t> warnedTargets_;
    struct Hole {
        const GeometryBlock* block = nullptr;
        IndexRange range;
    };
    std::vector<Hole> holes_;
    std::vector<std::pair<const ParticleSystem*, float>> particles_; // with their squared distance
    std::vector<const ParticleSystem*> systems_;
    std::vector<DrawItem> items_;
    std::vector<OutlineItem> outlines_;
    std::vector<DrawItem> skinnedOpaque_;
    std::vector<std::pair<float, DrawItem>> skinnedTransparent_; // squared distance to the camera
};

} // namespace engine
