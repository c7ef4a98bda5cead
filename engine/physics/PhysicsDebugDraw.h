#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Types.h"

class btCollisionWorld;

namespace engine {

struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color;
};

// Wireframes of every collider in a world, as coloured line segments for the renderer:
// static grey, dynamic orange (dim when asleep), kinematic blue, triggers green.
class PhysicsDebugDraw {
public:
    static std::vector<DebugLine> collect(btCollisionWorld& world);
};

} // namespace engine
