#pragma once

#include "engine/core/Reflect.h"

namespace game {

class PlayerManager;

// Keeps the on-screen posture and lantern buttons in step with the player's state, however it
// changed (a tap, the keyboard's C and F, a gamepad, the console): "Crouch" while standing and
// "Stand" while crouching; the lit lantern button while the lantern is on and the dark one
// while it is off.
class ControlButtonsSystem : public engine::Behaviour {
    MM_COMPONENT(ControlButtonsSystem, engine::Behaviour)

public:
    engine::Handle<PlayerManager> MyPlayerManager;
    engine::Handle<engine::GameObject> CrouchButton;   // shown while standing
    engine::Handle<engine::GameObject> StandButton;    // shown while crouching
    engine::Handle<engine::GameObject> LanternOnButton;  // shown while the lantern is on (a tap puts it out)
    engine::Handle<engine::GameObject> LanternOffButton; // shown while it is off (a tap lights it)

    void update() override;
};

} // namespace game
