#pragma once

#include "engine/core/Reflect.h"

namespace game {

// Turns its object steadily about its own axes: the layers of a portal, a ritual circle.
class SpinSystem : public engine::Behaviour {
    MM_COMPONENT(SpinSystem, engine::Behaviour)

public:
    engine::Vec3 DegreesPerSecond{0.0f, 0.0f, 30.0f}; // about the local X, Y and Z axes

    void update() override;
};

} // namespace game
