/*
 * WatchSpellStart() puts the game into the spell's state, and update() reverses each part of it
 * once Timer has run out: the player tools flag, the horror actions and the clock. The static
 * WatchSpellActive links the two and is shared by all instances.
 */
#include "game/curses/WatchSpellSystem.h"

#include "engine/core/Time.h"
#include "game/curses/SpellEffects.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(WatchSpellSystem)
void WatchSpellSystem::reflect(engine::TypeBuilder<WatchSpellSystem>& t) {
    t.staticField("WatchSpellActive", &WatchSpellSystem::WatchSpellActive)
        .field("MyClockSystem", &WatchSpellSystem::MyClockSystem)
        .field("Timer", &WatchSpellSystem::Timer)
        .field("HorrorActions", &WatchSpellSystem::HorrorActions)
        .field("MyEffect", &WatchSpellSystem::MyEffect)
        .field("WatchSpellIceUI", &WatchSpellSystem::WatchSpellIceUI)
        .op("WatchSpellStart", &WatchSpellSystem::WatchSpellStart);
}

void WatchSpellSystem::WatchSpellStart() {
    GameManager::PlayerToolsActive = true;
    engine::setActiveIfAlive(HorrorActions.get(), false);
    WatchSpellActive = true;
    if (ClockSystem* clock = MyClockSystem.get()) clock->ClockActive = false;
}

void WatchSpellSystem::update() {
    // With no spell running, the object hides the overlay and switches itself off, so the flag has
    // to be set before the first update.
    if (!WatchSpellActive) {
        engine::setActiveIfAlive(WatchSpellIceUI.get(), false);
        gameObject().setActive(false);
        return;
    }
    Timer += engine::Time::deltaTime();
    if (Timer < kDuration) {
        engine::setActiveIfAlive(WatchSpellIceUI.get(), true);
        return;
    }
    // Reached on the frame that brings Timer to 61 s or more. These steps run once, since clearing
    // the flag sends any later update into the branch at the top.
    GameManager::PlayerToolsActive = false;
    engine::setActiveIfAlive(HorrorActions.get(), true);
    if (ClockSystem* clock = MyClockSystem.get()) clock->ClockActive = true;
    engine::setActiveIfAlive(WatchSpellIceUI.get(), false);
    WatchSpellActive = false;
    spell::destroy(gameObject());
}

} // namespace game
