/*
 * Shows one button of each pair by switching the objects on and off every frame straight from the
 * player's flags; nothing is remembered here, so code that changes a flag need not report it.
 */
#include "game/player/ControlButtonsSystem.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerManager.h"

namespace game {

MM_REGISTER_TYPE(ControlButtonsSystem)
void ControlButtonsSystem::reflect(engine::TypeBuilder<ControlButtonsSystem>& t) {
    t.field("MyPlayerManager", &ControlButtonsSystem::MyPlayerManager)
        .field("CrouchButton", &ControlButtonsSystem::CrouchButton)
        .field("StandButton", &ControlButtonsSystem::StandButton)
        .field("LanternOnButton", &ControlButtonsSystem::LanternOnButton)
        .field("LanternOffButton", &ControlButtonsSystem::LanternOffButton);
}

void ControlButtonsSystem::update() {
    // Without a player manager the posture buttons stay as they are.
    if (const PlayerManager* player = MyPlayerManager.get()) {
        engine::setActiveIfAlive(CrouchButton, !player->PlayerCrouchActive);
        engine::setActiveIfAlive(StandButton, player->PlayerCrouchActive);
    }
    // FlashlightActive is static, so this pair needs no manager.
    engine::setActiveIfAlive(LanternOnButton, PlayerManager::FlashlightActive);
    engine::setActiveIfAlive(LanternOffButton, !PlayerManager::FlashlightActive);
}

} // namespace game
