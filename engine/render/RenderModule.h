#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Types.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SceneRenderer.h"

#include <functional>
#include <memory>

namespace engine {

// The frame's 3D pass. In endFrame it draws the active scene's cameras into the 2D renderer's
// scene target, sized to the window times the render scale (Renderer2D::setRenderScale is the
// dynamic-resolution control). The application then draws sceneTarget() over the window with
// Renderer2D::drawRenderTarget and the interface on top; add this module before the module that
// opens the back-buffer pass. A scene without an enabled camera draws nothing (hasSceneImage()
// false).
//
// With a GlRenderer2D the GPU scene renderer is used, with anything else (NullRenderer2D) the
// headless one, which keeps the same batching, culling and stats. Headless there is nothing to
// draw into, so a frame prepares nothing for drawing (no batches, light sets or visible lists):
// drawNow() draws on request (the stats command), and setDrawsEveryFrame(true) draws every frame
// (tests of the renderer's front end).
class RenderModule final : public EngineModule {
public:
    // `windowSize`: the window's drawable size in pixels, read every frame.
    RenderModule(Renderer2D& renderer, std::function<Vec2()> windowSize);
    ~RenderModule() override;

    void endFrame(Scene* scene) override;
    void sceneChanged(Scene* scene) override;

    bool drawsEveryFrame() const { return everyFrame_; }
    void setDrawsEveryFrame(bool everyFrame) { everyFrame_ = everyFrame; }
    // Draws the active scene now, between frames, as the frame would; returns hasSceneImage().
    bool drawNow();

    bool hasSceneImage() const { return hasImage_; }
    RenderTargetHandle sceneTarget() const { return target_; }
    TextureHandle sceneTexture() const;
    const SceneRenderStats& stats() const;

    Renderer2D& renderer() { return renderer_; }
    SceneRenderer& sceneRenderer() { return *scene_; }

private:
    // Sizes the scene's image for the window and, with `render`, draws the scene into it.
    void draw(Scene* scene, bool render);

    Renderer2D& renderer_;
    std::function<Vec2()> windowSize_;
    std::unique_ptr<SceneRenderer> scene_;
    RenderTargetHandle target_;
    bool hasImage_ = false;
    bool warnedInPass_ = false;
    bool everyFrame_ = true; // false headless (see the class comment)
};

} // namespace engine
