#pragma once

#include "engine/core/Reflect.h"

namespace game {

// What the timed horror events have in common: the event timer and the player's presence in
// the event's own trigger volume (a collider tagged "Player" entering or staying sets Action,
// leaving clears it; other colliders are ignored). Each event runs its own table on them.
class TimedHorrorAction : public engine::Behaviour {
    MM_COMPONENT(TimedHorrorAction, engine::Behaviour)

public:
    float Timer = 0.0f;  // s, the event timer
    bool Action = false; // the player counts as inside

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace game
