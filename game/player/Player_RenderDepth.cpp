/*
 * Adds the depth flag to the mode of the camera on the same object when enabled and writes the
 * saved mode back when disabled; an object without a camera is left alone.
 */
#include "game/player/Player_RenderDepth.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

MM_REGISTER_TYPE(Player_RenderDepth)
void Player_RenderDepth::reflect(engine::TypeBuilder<Player_RenderDepth>& t) {
    t.field("defaultMode", &Player_RenderDepth::defaultMode);
}

void Player_RenderDepth::onEnable() {
    engine::Camera* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) return;
    // Saved before the flag is added, so that onDisable restores the mode without it.
    defaultMode = camera->DepthTextureMode;
    // The renderer is forward: the depth image has to be asked for.
    camera->DepthTextureMode |= engine::CameraDepthTexture::Depth;
}

void Player_RenderDepth::onDisable() {
    if (engine::Camera* camera = gameObject().getComponent<engine::Camera>()) camera->DepthTextureMode = defaultMode;
}

} // namespace game
