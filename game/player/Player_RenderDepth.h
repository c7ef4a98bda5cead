#pragma once

#include "engine/core/Reflect.h"

namespace game {

// On the player camera: while enabled the camera keeps the depth image the blood effects need;
// disabled, it goes back to what it kept before.
class Player_RenderDepth : public engine::Behaviour {
    MM_COMPONENT(Player_RenderDepth, engine::Behaviour)

public:
    int defaultMode = 0; // the camera's depth-texture mode before this behaviour changed it

    void onEnable() override;
    void onDisable() override;
};

} // namespace game
