/*
 * Runs a timed protection behind a static flag. JohnWakeUpStart raises it together with the tools
 * flag, and update counts up to kDuration, then lowers both and destroys the object.
 */
#include "game/curses/JohnWakeUpSystem.h"

#include "engine/core/Time.h"
#include "game/curses/SpellEffects.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(JohnWakeUpSystem)
void JohnWakeUpSystem::reflect(engine::TypeBuilder<JohnWakeUpSystem>& t) {
    t.staticField("JohnWakeUpActive", &JohnWakeUpSystem::JohnWakeUpActive)
        .field("Timer", &JohnWakeUpSystem::Timer)
        .field("MyEffect", &JohnWakeUpSystem::MyEffect)
        .op("JohnWakeUpStart", &JohnWakeUpSystem::JohnWakeUpStart);
}

void JohnWakeUpSystem::JohnWakeUpStart() {
    GameManager::PlayerToolsActive = true;
    JohnWakeUpActive = true;
}

void JohnWakeUpSystem::update() {
    // The start must come before the first update, or the object switches itself off again.
    if (!JohnWakeUpActive) {
        gameObject().setActive(false);
        return;
    }
    Timer += engine::Time::deltaTime();
    if (Timer >= kSinkFrom) spell::sink(MyEffect.get());
    if (Timer >= kDuration) {
        JohnWakeUpActive = false;
        GameManager::PlayerToolsActive = false;
        spell::destroy(gameObject());
    }
}

} // namespace game
