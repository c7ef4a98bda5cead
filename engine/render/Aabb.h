#pragma once

#include "engine/core/Types.h"

#include <algorithm>
#include <limits>

namespace engine {

// An axis-aligned box (a mesh's extent, a renderer's world bounds). A default box is empty:
// min above max, so the first point added makes it that point.
struct Aabb {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Aabb fromMinMax(const Vec3& lo, const Vec3& hi) { return Aabb{lo, hi}; }
    static Aabb fromCenterExtents(const Vec3& center, const Vec3& extents) {
        return Aabb{center - extents, center + extents};
    }

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }

    void add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void add(const Aabb& o) {
        if (o.empty()) return;
        add(o.min);
        add(o.max);
    }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    // Squared distance from p to the box (0 inside).
    float sqrDistance(const Vec3& p) const {
        const Vec3 d = glm::max(glm::max(min - p, p - max), Vec3(0.0f));
        return glm::dot(d, d);
    }
    // The box around this one after `m` (an affine transform).
    Aabb transformed(const Mat4& m) const {
        if (empty()) return {};
        // Arvo's method: the new extents are the absolute matrix applied to the old ones.
        const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
        const Vec3 e = extents();
        Vec3 ne(0.0f);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) ne[row] += std::abs(m[col][row]) * e[col];
        return fromCenterExtents(c, ne);
    }
};

} // namespace engine
