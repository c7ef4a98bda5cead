#pragma once

#include "engine/core/Reflect.h"
#include "game/curses/ClockSystem.h"

namespace game {

// The Watch spell: stops the night clock (and with it the health drain after 6:00) and rests
// the horror events for 61 s, with an ice overlay over the view meanwhile.
class WatchSpellSystem : public engine::Behaviour {
    MM_COMPONENT(WatchSpellSystem, engine::Behaviour)

public:
    static inline bool WatchSpellActive = false;
    engine::Handle<ClockSystem> MyClockSystem;
    float Timer = 0.0f; // s
    engine::Handle<engine::GameObject> HorrorActions;
    engine::Handle<engine::GameObject> MyEffect; // not read
    engine::Handle<engine::GameObject> WatchSpellIceUI;

    static constexpr float kDuration = 61.0f; // s

    void WatchSpellStart();

    void update() override;
};

} // namespace game
