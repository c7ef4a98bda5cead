#pragma once

#include "game/enemies/EnemyDoorConnection.h"

namespace game {

// Opens its door for the maid (a collider tagged "Maid"): an EnemyDoorConnection.
class MaidDoorConnection final : public EnemyDoorConnection {
    MM_COMPONENT(MaidDoorConnection, EnemyDoorConnection)

public:
    MaidDoorConnection() : EnemyDoorConnection("Maid") {}
};

} // namespace game
