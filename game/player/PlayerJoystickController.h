#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/player/JumpButton.h"
#include "game/player/LookTouchField.h"
#include "game/player/PlayerBodyController.h"

namespace game {

// Copies the three on-screen inputs into the body controller and its look each frame.
class PlayerJoystickController : public engine::Behaviour {
    MM_COMPONENT(PlayerJoystickController, engine::Behaviour)

public:
    engine::Handle<engine::FloatingJoystick> MoveJoystick;
    engine::Handle<JumpButton> JumpButtonGet;
    engine::Handle<LookTouchField> TouchField;

    void start() override;
    void update() override;

private:
    engine::Handle<PlayerBodyController> body_;
};

} // namespace game
