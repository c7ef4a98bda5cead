/*
 * Merges console, keyboard, mouse and gamepad input each frame into one move, one look and one
 * jump state, and feeds them to the on-screen joystick, look field and jump button. Crouch and
 * flashlight presses go straight to the PlayerManager as toggles. deviceJump_ keeps the last
 * frame's jump state, from which presses and releases are told.
 */
#include "game/player/PlayerDeviceInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/platform/ActiveInput.h"
#include "engine/platform/InputState.h"
#include "game/player/PlayerManager.h"

namespace game {

using engine::Key;
using engine::Vec2;

MM_REGISTER_TYPE(PlayerDeviceInput)
void PlayerDeviceInput::reflect(engine::TypeBuilder<PlayerDeviceInput>& t) {
    t.field("MoveJoystick", &PlayerDeviceInput::MoveJoystick)
        .field("TouchField", &PlayerDeviceInput::TouchField)
        .field("Jump", &PlayerDeviceInput::Jump)
        .field("MyPlayerManager", &PlayerDeviceInput::MyPlayerManager)
        .field("OnScreenControls", &PlayerDeviceInput::OnScreenControls)
        .field("GamepadLookSpeed", &PlayerDeviceInput::GamepadLookSpeed)
        .staticField("ConsoleMove", &PlayerDeviceInput::ConsoleMove)
        .staticField("ConsoleLook", &PlayerDeviceInput::ConsoleLook);
}

void PlayerDeviceInput::update() {
    // The console's values are the starting point and devices add to them, so console input works
    // even without an input state.
    Vec2 move = ConsoleMove;
    Vec2 look = ConsoleLook;
    bool jump = false;
    const engine::InputState* in = engine::ActiveInput::state();
    PlayerManager* player = MyPlayerManager.get();
    if (in) {
        auto held = [in](Key a, Key b) { return in->keyHeld(a) || in->keyHeld(b); };
        if (held(Key::W, Key::Up)) move.y += 1.0f;
        if (held(Key::S, Key::Down)) move.y -= 1.0f;
        if (held(Key::D, Key::Right)) move.x += 1.0f;
        if (held(Key::A, Key::Left)) move.x -= 1.0f;
        move += in->gamepadLeftStick();
        if (in->mouseHeld(engine::MouseButton::Right)) look += Vec2(in->mouseDelta().x, -in->mouseDelta().y);
        // A stick gives a rate, so it is multiplied by the frame time, while the mouse delta is
        // already a distance per frame. Unscaled time keeps the turning speed the same in slow
        // motion.
        look += in->gamepadRightStick() * GamepadLookSpeed * engine::Time::unscaledDeltaTime();
        jump = in->keyHeld(Key::Space) || in->gamepadHeld(engine::GamepadButton::A);
        if (player) {
            if (in->keyPressed(Key::C) || in->gamepadPressed(engine::GamepadButton::B)) {
                if (player->PlayerCrouchActive) player->PlayerStand();
                else player->PlayerCrouch();
            }
            if (in->keyPressed(Key::F) || in->gamepadPressed(engine::GamepadButton::Y)) {
                if (PlayerManager::FlashlightActive) player->FlashlightOff();
                else player->FlashlightOn();
            }
        }
        // Touches the controls only when the device changes, so their state is left alone in
        // between.
        if (engine::GameObject* controls = OnScreenControls.get(); controls && in->lastDeviceChanged())
            controls->setActive(in->lastDevice() == engine::InputDevice::Touch ||
                                in->lastDevice() == engine::InputDevice::None);
    }
    // W and D together give (1, 1), shortened to about (0.71, 0.71), so diagonals are no faster. A
    // half-pushed stick keeps its smaller length.
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
    // Sent even when zero, so that the joystick learns that the devices let go.
    if (engine::FloatingJoystick* j = MoveJoystick.get()) j->setDeviceDirection(move);
    if (LookTouchField* field = TouchField.get(); field && look != Vec2(0.0f)) field->addDeviceLook(look);
    if (JumpButton* button = Jump.get()) {
        // Only release what a device pressed; a finger on the button keeps it down.
        if (jump) button->Pressed = true;
        else if (deviceJump_) button->Pressed = false;
        // Only the first frame of a press jumps; holding the key does not repeat the call.
        if (jump && !deviceJump_ && player) player->PlayerJump();
    }
    // Stored last, since the release and press tests above need the previous frame's value.
    deviceJump_ = jump;
}

} // namespace game
