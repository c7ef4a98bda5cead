#pragma once

#include "engine/core/Types.h"
#include "engine/render/Aabb.h"

#include <array>

namespace engine {

// The six planes of a camera's view volume, for culling. Conservative: a box or sphere that
// is reported outside is certainly not visible; one reported inside may still be off screen
// near the corners.
class Frustum {
public:
    Frustum() = default;
    // From a GL clip-space matrix (projection * view).
    explicit Frustum(const Mat4& viewProjection);

    bool intersects(const Aabb& box) const;
    bool intersectsSphere(const Vec3& center, float radius) const;

private:
    std::array<Vec4, 6> planes_{}; // xyz normal pointing inside, w offset
};

} // namespace engine
