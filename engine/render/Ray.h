#pragma once

#include "engine/core/Types.h"

namespace engine {

// A half-line in world space: the aim ray through the crosshair, a tap into the scene.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f}; // unit length

    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
