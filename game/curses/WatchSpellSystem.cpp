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
    spell::setActive(HorrorActions.get(), false);
    WatchSpellActive = true;
    if (ClockSystem* clock = MyClockSystem.get()) clock->ClockActive = false;
}

void WatchSpellSystem::update() {
    if (!WatchSpellActive) {
        spell::setActive(WatchSpellIceUI.get(), false);
        gameObject().setActive(false);
        return;
    }
    Timer += engine::Time::deltaTime();
    if (Timer < kDuration) {
        spell::setActive(WatchSpellIceUI.get(), true);
        return;
    }
    GameManager::PlayerToolsActive = false;
    spell::setActive(HorrorActions.get(), true);
    if (ClockSystem* clock = MyClockSystem.get()) clock->ClockActive = true;
    spell::setActive(WatchSpellIceUI.get(), false);
    WatchSpellActive = false;
    spell::destroy(gameObject());
}

} // namespace game
