/*
 * Takes six inward-facing planes from a clip matrix and rejects bounds lying wholly behind one of
 * them.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // GLM indexes columns first, so a row is gathered across them. Clip space keeps -w <= x <= w,
    // hence r3 + r0 and r3 - r0.
    auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::intersects(const Aabb& box) const {
    if (box.empty()) return false;
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        // If even the corner farthest along the normal is behind the plane, the whole box is.
        const Vec3 farthest(n.x >= 0.0f ? box.max.x : box.min.x, n.y >= 0.0f ? box.max.y : box.min.y,
                            n.z >= 0.0f ? box.max.z : box.min.z);
        if (glm::dot(n, farthest) + p.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::intersectsSphere(const Vec3& center, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    return true;
}

} // namespace engine
