#pragma once

#include "game/horror/FigureHorrorAction.h"

namespace game {

// A toy doll that comes alive: after three seconds of the player near it, it plays its clip
// while the view is pulled onto its face and narrows; the look is given back at count 5.
class DollToyHorrorAction : public FigureHorrorAction {
    MM_COMPONENT(DollToyHorrorAction, FigureHorrorAction)

public:
    static constexpr float kRelease = 5.0f, kEnd = 6.0f; // s

    void update() override;
};

} // namespace game
