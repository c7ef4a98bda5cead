/*
 * Turns contact with the trigger into a negative shared PlayerHealth, which PlayerManager's next
 * update judges.
 */
#include "game/player/PlayerFallingOffProtector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerManager.h"

namespace game {

MM_REGISTER_TYPE(PlayerFallingOffProtector)
void PlayerFallingOffProtector::reflect(engine::TypeBuilder<PlayerFallingOffProtector>&) {}

void PlayerFallingOffProtector::onTriggerEnter(engine::Collider& other) {
    // Minus one, not zero, because PlayerManager still counts exactly zero as alive.
    if (other.gameObject().compareTag("Player")) PlayerManager::PlayerHealth = -1.0f;
}

void PlayerFallingOffProtector::onTriggerStay(engine::Collider& other) { onTriggerEnter(other); }

} // namespace game
