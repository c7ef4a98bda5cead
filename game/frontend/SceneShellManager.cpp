/*
 * Resets time and sound when a scene starts, and sends both ways out through Leave(), which mutes
 * the game, shows the loading panel if there is one, and then loads the scene.
 */
#include "game/frontend/SceneShellManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(SceneShellManager)
void SceneShellManager::reflect(engine::TypeBuilder<SceneShellManager>& t) {
    t.field("Loading", &SceneShellManager::Loading)
        .op("ReturnToMenu", &SceneShellManager::ReturnToMenu)
        .op("Restart", &SceneShellManager::Restart);
}

void SceneShellManager::start() {
    // Both values are engine-wide and Leave() ends with the volume at 0, so they are set again
    // here.
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(1.0f);
    if (Loading) Loading->setActive(false);
}

void SceneShellManager::ReturnToMenu() { Leave("Menu"); }

void SceneShellManager::Restart() { Leave(engine::SceneManager::activeSceneName()); }

void SceneShellManager::Leave(const std::string& scene) {
    engine::AudioSystem::setMasterVolume(0.0f);
    if (Loading) Loading->setActive(true);
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene(scene);
}

} // namespace game
