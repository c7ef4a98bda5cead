#pragma once

#include "engine/core/Reflect.h"

namespace game {

// Sits on the game-over panel: time stands still while the panel is shown, and hiding it (John's
// revival) asks the game manager to press the resume button on its next frame.
class GameOverSystem : public engine::Behaviour {
    MM_COMPONENT(GameOverSystem, engine::Behaviour)

public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
