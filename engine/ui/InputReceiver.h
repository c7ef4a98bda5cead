#pragma once

#include "engine/core/Component.h"

namespace engine {

// Put on a canvas object so that the canvas takes pointers and keyboard/gamepad focus; while it
// is disabled (or its object inactive) the canvas ignores them, and pointers reach the canvases
// below. The book switches its receivers off during a page turn.
class InputReceiver final : public Component {
    MM_COMPONENT(InputReceiver, Component)

public:
    // False: pointers only, never the arrow-key focus (the in-game controls, where the keys move
    // the player and Space jumps).
    bool KeyboardFocus = true;
};

} // namespace engine
