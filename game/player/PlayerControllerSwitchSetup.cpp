/*
 * Remembers at start how far this object stands from locController, and on SwitchSetup puts it
 * back at that distance from wherever the locator is then.
 */
#include "game/player/PlayerControllerSwitchSetup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerManager.h"

namespace game {

MM_REGISTER_TYPE(PlayerControllerSwitchSetup)
void PlayerControllerSwitchSetup::reflect(engine::TypeBuilder<PlayerControllerSwitchSetup>& t) {
    t.field("locController", &PlayerControllerSwitchSetup::locController)
        .field("offset", &PlayerControllerSwitchSetup::offset)
        .op("SwitchSetup", &PlayerControllerSwitchSetup::SwitchSetup);
}

void PlayerControllerSwitchSetup::start() {
    // Replaces a loaded offset; without a locator the loaded one stays.
    if (engine::GameObject* loc = locController.get()) offset = transform().position() - loc->transform().position();
}

void PlayerControllerSwitchSetup::SwitchSetup() {
    // With the rig at x 5 and the locator at 2 the offset is 3, so a locator now at 10 puts the
    // rig at 13.
    if (engine::GameObject* loc = locController.get()) transform().setPosition(loc->transform().position() + offset);
    if (engine::Camera* camera = PlayerManager::MyPlayerCamera.get()) camera->FieldOfView = 60.0f;
}

} // namespace game
