/*
 * Polls the joystick, jump button and look field each frame and writes their state into the
 * PlayerBodyController that start found on the same object.
 */
#include "game/player/PlayerJoystickController.h"

#include "engine/core/GameObject.h"

namespace game {

MM_REGISTER_TYPE(PlayerJoystickController)
void PlayerJoystickController::reflect(engine::TypeBuilder<PlayerJoystickController>& t) {
    t.field("MoveJoystick", &PlayerJoystickController::MoveJoystick)
        .field("JumpButtonGet", &PlayerJoystickController::JumpButtonGet)
        .field("TouchField", &PlayerJoystickController::TouchField);
}

void PlayerJoystickController::start() { body_ = gameObject().getComponent<PlayerBodyController>(); }

void PlayerJoystickController::update() {
    PlayerBodyController* body = body_.get();
    if (!body) return;
    // Each input is optional: when its handle resolves to null, the body keeps the last value
    // written rather than going to zero.
    if (engine::FloatingJoystick* j = MoveJoystick.get()) body->RunAxis = j->Direction;
    if (JumpButton* jump = JumpButtonGet.get()) body->JumpAxis = jump->Pressed;
    if (LookTouchField* look = TouchField.get()) body->mouseLook.LookAxis = look->TouchDist;
}

} // namespace game
