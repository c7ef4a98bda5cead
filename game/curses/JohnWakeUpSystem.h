#pragma once

#include "engine/core/Reflect.h"

namespace game {

// John's wake-up, granted once a game by the settings panel: 16 s in which no enemy hurts the
// player (they read JohnWakeUpActive); its effect sinks away over the last 3 s.
class JohnWakeUpSystem : public engine::Behaviour {
    MM_COMPONENT(JohnWakeUpSystem, engine::Behaviour)

public:
    static inline bool JohnWakeUpActive = false;
    float Timer = 0.0f; // s since the start, counted while the flag is raised
    engine::Handle<engine::GameObject> MyEffect;

    static constexpr float kSinkFrom = 13.0f; // s
    static constexpr float kDuration = 16.0f; // s

    // Called by the settings panel, which then activates this object.
    void JohnWakeUpStart();

    void update() override;
};

} // namespace game
