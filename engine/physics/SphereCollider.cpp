/*
 * Provides a sphere shape for physics whose radius designers can set; a changed radius is reported
 * through shapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(SphereCollider)
void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.property<float>("Radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

// A sphere can't stretch, so the largest absolute axis scale counts: radius 0.5 at scale (1, -3,
// 2) gives 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) const {
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::abs(radius_) * s);
}

} // namespace engine
