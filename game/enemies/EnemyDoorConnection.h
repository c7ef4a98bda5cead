#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

class Door_Interaction;

// A trigger volume at a door that opens the door when an enemy walks into it: a collider whose
// object carries the connection's tag entering the volume sets the door's `open` (even when it is
// locked) and plays OpenDoor. Nothing happens while the enemy stays or when it leaves; enemies
// never close doors. The door is the Door_Interaction of the connection's own object or, failing
// that, of the nearest parent: the house keeps the trigger on a child of the door's pivot, as a
// spawn target would take an object with a Door_Interaction for a drawer to ride in.
//
// MaidDoorConnection reacts to "Maid", LoliDoorConnection to "Loli".
class EnemyDoorConnection : public engine::Behaviour {
    MM_COMPONENT(EnemyDoorConnection, engine::Behaviour)

public:
    engine::Handle<Door_Interaction> MyDoor;        // fetched at start (see above)
    engine::Handle<engine::AudioSource> OpenDoor;   // played when the connection opens the door

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

protected:
    explicit EnemyDoorConnection(std::string_view enemyTag) : enemyTag_(enemyTag) {}

private:
    std::string_view enemyTag_;
};

} // namespace game
