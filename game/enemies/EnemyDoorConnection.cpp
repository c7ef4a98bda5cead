/*
 * Opens a door by setting its flag and playing a sound when a collider with the enemy's tag enters
 * the trigger.
 */
#include "game/enemies/EnemyDoorConnection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/interactables/Door_Interaction.h"

namespace game {

MM_REGISTER_TYPE(EnemyDoorConnection)
void EnemyDoorConnection::reflect(engine::TypeBuilder<EnemyDoorConnection>& t) {
    t.field("MyDoor", &EnemyDoorConnection::MyDoor).field("OpenDoor", &EnemyDoorConnection::OpenDoor);
}

void EnemyDoorConnection::start() { MyDoor = gameObject().getComponentInParent<Door_Interaction>(); }

void EnemyDoorConnection::onTriggerEnter(engine::Collider& other) {
    Door_Interaction* door = MyDoor.get();
    // A door already open is left alone, so a second enemy walking through does not replay the
    // sound.
    if (!door || door->open || !other.gameObject().compareTag(enemyTag_)) return;
    door->open = true;
    if (engine::AudioSource* sound = OpenDoor.get()) sound->Play();
}

} // namespace game
