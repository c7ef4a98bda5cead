/*
 * Brings a scene change about in two ways that meet in ChangeLevel: update adds up frame time
 * while SetAutoChange is on, and Clicked, registered as an operation in reflect, goes there at
 * once. The "Story First Run" mark is stored before the load is requested, and MenuManager reads
 * it when the menu starts.
 */
#include "game/frontend/ClickToChangeLevelSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"

namespace game {

MM_REGISTER_TYPE(ClickToChangeLevelSystem)
void ClickToChangeLevelSystem::reflect(engine::TypeBuilder<ClickToChangeLevelSystem>& t) {
    t.field("LevelName", &ClickToChangeLevelSystem::LevelName)
        .field("SetAutoChange", &ClickToChangeLevelSystem::SetAutoChange)
        .field("AutoChangeTime", &ClickToChangeLevelSystem::AutoChangeTime)
        .field("AutoChangeTimer", &ClickToChangeLevelSystem::AutoChangeTimer)
        .field("Loading", &ClickToChangeLevelSystem::Loading)
        .op("Clicked", &ClickToChangeLevelSystem::Clicked);
}

void ClickToChangeLevelSystem::update() {
    if (!SetAutoChange) return;
    AutoChangeTimer += engine::Time::deltaTime();
    // The negated comparison also fires when both are equal: with AutoChangeTime at 0 the change
    // comes on the first update.
    if (!(AutoChangeTime > AutoChangeTimer)) ChangeLevel();
}

void ClickToChangeLevelSystem::Clicked() {
    engine::Log::info("Pressed left-click.");
    ChangeLevel();
}

void ClickToChangeLevelSystem::ChangeLevel() {
    engine::setActiveIfAlive(Loading, true);
    GameDataManager::SetString("Story First Run", "Done");
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene(LevelName);
}

} // namespace game
