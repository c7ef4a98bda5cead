#pragma once

#include "game/enemies/EnemyDoorConnection.h"

namespace game {

// Opens its door for the girl ghost (a collider tagged "Loli"): an EnemyDoorConnection.
class LoliDoorConnection final : public EnemyDoorConnection {
    MM_COMPONENT(LoliDoorConnection, EnemyDoorConnection)

public:
    LoliDoorConnection() : EnemyDoorConnection("Loli") {}
};

} // namespace game
