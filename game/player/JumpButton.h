#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/PointerHandler.h"

namespace game {

// The jump widget: pressed between pointer down and pointer up.
class JumpButton : public engine::Behaviour, public engine::PointerHandler {
    MM_COMPONENT(JumpButton, engine::Behaviour)

public:
    bool Pressed = false;

    void onPointerDown(const engine::PointerEvent&) override { Pressed = true; }
    void onPointerUp(const engine::PointerEvent&) override { Pressed = false; }
};

} // namespace game
