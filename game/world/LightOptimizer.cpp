/*
 * Enables or disables each listed light every frame, depending on whether its position projects
 * into the player camera's viewport.
 */
#include "game/world/LightOptimizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/player/PlayerManager.h"

namespace game {

MM_REGISTER_TYPE(LightOptimizer)
void LightOptimizer::reflect(engine::TypeBuilder<LightOptimizer>& t) {
    t.field("AllLight", &LightOptimizer::AllLight);
}

void LightOptimizer::update() {
    const engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    // Without a camera the lights keep their last state.
    if (!camera) return;
    for (const auto& handle : AllLight) {
        engine::GameObject* object = handle.get();
        if (!object) continue;
        engine::Light* light = object->getComponent<engine::Light>();
        if (!light) continue;
        const engine::Vec3 v = camera->worldToViewportPoint(object->transform().position());
        // The z test is needed because points behind the camera can also project between 0 and 1.
        light->setEnabled(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f);
    }
}

} // namespace game
