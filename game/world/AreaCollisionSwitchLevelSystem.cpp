/*
 * Counts how long a tagged object stays in the trigger and then loads LevelName. The trigger
 * callbacks only set or clear Alert; update does the timing, shows the loading panel and requests
 * the scene.
 */
#include "game/world/AreaCollisionSwitchLevelSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

MM_REGISTER_TYPE(AreaCollisionSwitchLevelSystem)
void AreaCollisionSwitchLevelSystem::reflect(engine::TypeBuilder<AreaCollisionSwitchLevelSystem>& t) {
    t.field("TargetTag", &AreaCollisionSwitchLevelSystem::TargetTag)
        .field("LevelName", &AreaCollisionSwitchLevelSystem::LevelName)
        .field("Alert", &AreaCollisionSwitchLevelSystem::Alert)
        .field("Loading", &AreaCollisionSwitchLevelSystem::Loading)
        .field("Timer", &AreaCollisionSwitchLevelSystem::Timer)
        .field("TimerEnd", &AreaCollisionSwitchLevelSystem::TimerEnd);
}

// Alert is a reflected field, so a value stored as true is dropped before the first update.
void AreaCollisionSwitchLevelSystem::start() { Alert = false; }

void AreaCollisionSwitchLevelSystem::update() {
    if (!Alert) {
        Timer = 0.0f;
        return;
    }
    Timer += engine::Time::deltaTime();
    // With TimerEnd at 0 the switch happens on the first update that sees Alert.
    if (!(Timer >= TimerEnd)) return;
    if (LevelName.empty()) {
        // Designer data: without a scene name there is nothing to load; say so once.
        if (!warnedNoLevel_)
            engine::Log::warning("AreaCollisionSwitchLevelSystem on '" + gameObject().path() +
                                 "': LevelName is empty; no scene is loaded");
        // Not reset when the object leaves, so later visits stay silent too.
        warnedNoLevel_ = true;
        return;
    }
    engine::setActiveIfAlive(Loading, true);
    engine::Application::setTargetFrameRate(30);
    // Asked again every frame until the new scene replaces this one; the manager keeps one request.
    engine::SceneManager::loadScene(LevelName);
}

void AreaCollisionSwitchLevelSystem::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(TargetTag)) Alert = true;
}

// Sets Alert again after another tagged object's exit cleared it; otherwise the next update would
// restart the timer from zero.
void AreaCollisionSwitchLevelSystem::onTriggerStay(engine::Collider& other) {
    if (other.gameObject().compareTag(TargetTag)) Alert = true;
}

void AreaCollisionSwitchLevelSystem::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag(TargetTag)) Alert = false;
}

} // namespace game
