#include "game/frontend/GameOverSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(GameOverSystem)
void GameOverSystem::reflect(engine::TypeBuilder<GameOverSystem>&) {}

void GameOverSystem::onEnable() { engine::Time::setTimeScale(0.0f); }

void GameOverSystem::onDisable() {
    // A scene being unloaded disables its objects while they still count as shown; that is not
    // the panel going away, and must not send a resume request into the next scene.
    if (gameObject().activeInHierarchy()) return;
    GameManager::ResumeRemote = true;
    engine::Time::setTimeScale(1.0f);
}

} // namespace game
