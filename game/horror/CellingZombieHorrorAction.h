#pragma once

#include "game/horror/ApparitionHorrorAction.h"

namespace game {

// A zombie on the ceiling: once the player has stood under it for three seconds its head drops
// into view screaming, the view is dragged onto it and shakes, and it hurts until it is gone.
class CellingZombieHorrorAction : public ApparitionHorrorAction {
    MM_COMPONENT(CellingZombieHorrorAction, ApparitionHorrorAction)

public:
    static constexpr float kFovFloor = 20.0f, kZoomRate = 30.0f;

    void start() override;
    void update() override;
};

} // namespace game
