#pragma once

#include "game/horror/TimedHorrorAction.h"

namespace game {

// A trigger volume that holds its event back until the player has spent one second of count
// inside it (the count is held while an enemy attacks and thrown away when the player leaves
// early); from then on it keeps the event active for good.
class HorrorActionArea : public TimedHorrorAction {
    MM_COMPONENT(HorrorActionArea, TimedHorrorAction)

public:
    engine::Handle<engine::GameObject> HorrorAction; // the event it arms

    static constexpr float kDwell = 1.0f; // s

    void start() override;
    void update() override;
};

} // namespace game
