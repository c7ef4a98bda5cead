#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/player/JumpButton.h"
#include "game/player/LookTouchField.h"

namespace game {

class PlayerManager;

// Keyboard, mouse, gamepad and console input fed into the same on-screen controls that touch
// drives: WASD or the left stick push the joystick, the mouse (right button held) or the right
// stick drag the look field, Space/A jump, C/B crouch or stand, F/Y switch the lantern. The
// on-screen controls hide while a keyboard, mouse or gamepad is in use and come back on touch.
class PlayerDeviceInput : public engine::Behaviour {
    MM_COMPONENT(PlayerDeviceInput, engine::Behaviour)

public:
    engine::Handle<engine::FloatingJoystick> MoveJoystick;
    engine::Handle<LookTouchField> TouchField;
    engine::Handle<JumpButton> Jump;
    engine::Handle<PlayerManager> MyPlayerManager;
    engine::Handle<engine::GameObject> OnScreenControls;
    float GamepadLookSpeed = 900.0f; // pixels per second at full deflection

    // The console's held input: `input move X Y` and `input look DX DY` (pixels per frame).
    static inline engine::Vec2 ConsoleMove{0.0f};
    static inline engine::Vec2 ConsoleLook{0.0f};

    void update() override;

private:
    bool deviceJump_ = false;
};

} // namespace game
