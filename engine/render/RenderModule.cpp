/*
 * Runs the 3D pass for the application: picks a scene renderer to suit the 2D renderer, passes
 * scene changes on to it, and draws the scene into the 2D renderer's scene target. The end of a
 * frame and a draw on request share one path, which differs only in whether it renders or just
 * updates the screen size and scale.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/NullSceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/RenderAnimation.h"

#include <cmath>

namespace engine {

RenderModule::RenderModule(Renderer2D& renderer, std::function<Vec2()> windowSize)
    : renderer_(renderer), windowSize_(std::move(windowSize)) {
    linkRenderComponents();
    registerRenderAnimatedProperties();
    if (auto* gpu = dynamic_cast<GlRenderer2D*>(&renderer)) scene_ = GlSceneRenderer::create(*gpu);
    if (!scene_) {
        // Only a GPU renderer was expected to give a 3D one, so running headless by choice logs no
        // error.
        if (dynamic_cast<GlRenderer2D*>(&renderer))
            Log::error("Render module: the 3D renderer could not start; the scene is not drawn");
        scene_ = std::make_unique<NullSceneRenderer>(renderer);
        everyFrame_ = false;
    }
}

RenderModule::~RenderModule() = default;

TextureHandle RenderModule::sceneTexture() const {
    return target_ ? renderer_.renderTargetTexture(target_) : TextureHandle{};
}

const SceneRenderStats& RenderModule::stats() const {
    return scene_->stats();
}

void RenderModule::sceneChanged(Scene* scene) {
    // The old scene's state goes first, and also when there is no new scene to prepare.
    scene_->reset();
    if (scene) scene_->prepare(*scene);
}

void RenderModule::endFrame(Scene* scene) { draw(scene, everyFrame_); }

bool RenderModule::drawNow() {
    // Passes true whatever everyFrame_ says, which is how a headless module gets drawn at all.
    draw(SceneManager::activeScene(), true);
    return hasImage_;
}

void RenderModule::draw(Scene* scene, bool render) {
    // Cleared first, so that every early return below reports no image instead of the previous
    // frame's.
    hasImage_ = false;
    const Vec2 size = windowSize_ ? windowSize_() : Vec2(0.0f);
    const PixelSize window{int(std::lround(size.x)), int(std::lround(size.y))};
    if (window.width <= 0 || window.height <= 0 || !scene) return;
    // The game sets a screen resolution; the renderer draws the scene at that fraction of the window.
    Screen::setNativeSize(window.width, window.height);
    // Done before the render check, so size and scale follow the window even in frames that draw
    // nothing.
    renderer_.setRenderScale(Screen::resolutionScale());
    if (!render) return;
    if (renderer_.inPass()) {
        // The 3D pass binds its own framebuffers; inside a 2D pass it would tear that pass apart.
        if (!warnedInPass_) Log::warning("Render module: a 2D pass is open at the end of the frame; add the "
                                         "render module before the back-buffer pass. The scene is not drawn.");
        // Kept for the module's lifetime, so the warning is logged once and not every frame.
        warnedInPass_ = true;
        return;
    }
    target_ = renderer_.sceneTarget(window.width, window.height);
    hasImage_ = scene_->render(*scene, target_, window);
}

} // namespace engine
