#pragma once

#include <vector>

#include "engine/core/Reflect.h"

namespace game {

// Lights the player cannot see cost draw time for nothing: each frame every light of AllLight is
// enabled exactly while its position lies inside the player camera's view (strictly inside the
// viewport, in front of the camera).
class LightOptimizer : public engine::Behaviour {
    MM_COMPONENT(LightOptimizer, engine::Behaviour)

public:
    std::vector<engine::Handle<engine::GameObject>> AllLight; // objects carrying a light

    void update() override;
};

} // namespace game
