/*
 * Runs a timed spell behind a static flag that other code can read. CrossShieldSpellStart raises
 * the flag and marks the player's tools as busy; update then counts the time, sinks the effect
 * near the end, and finally lowers both flags and destroys the object.
 */
#include "game/curses/CrossShieldSpellSystem.h"

#include "engine/core/Time.h"
#include "game/curses/SpellEffects.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(CrossShieldSpellSystem)
void CrossShieldSpellSystem::reflect(engine::TypeBuilder<CrossShieldSpellSystem>& t) {
    t.staticField("CrossShieldSpellActive", &CrossShieldSpellSystem::CrossShieldSpellActive)
        .field("Timer", &CrossShieldSpellSystem::Timer)
        .field("MyEffect", &CrossShieldSpellSystem::MyEffect)
        .op("CrossShieldSpellStart", &CrossShieldSpellSystem::CrossShieldSpellStart);
}

void CrossShieldSpellSystem::CrossShieldSpellStart() {
    GameManager::PlayerToolsActive = true;
    CrossShieldSpellActive = true;
}

void CrossShieldSpellSystem::update() {
    // The flag must be up before the first update, or the object switches itself off here.
    if (!CrossShieldSpellActive) {
        gameObject().setActive(false);
        return;
    }
    Timer += engine::Time::deltaTime();
    if (Timer >= kSinkFrom) spell::sink(MyEffect.get());
    if (Timer >= kDuration) {
        CrossShieldSpellActive = false;
        GameManager::PlayerToolsActive = false;
        spell::destroy(gameObject());
    }
}

} // namespace game
