#pragma once

#include "engine/core/Reflect.h"

namespace game {

// Clears the air while the game is paused: the scene's fog is on exactly while the time scale
// is not 0.
class NoFog : public engine::Behaviour {
    MM_COMPONENT(NoFog, engine::Behaviour)

public:
    void update() override;
};

} // namespace game
