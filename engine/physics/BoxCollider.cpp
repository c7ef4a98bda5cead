/*
 * Supplies the box form of a collider; a size that really changes goes through shapeChanged, so
 * setting the same value again costs no rebuild.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/Reflect.h"
#include "engine/physics/BulletSupport.h"

namespace engine {

MM_REGISTER_TYPE(BoxCollider)
void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.property<Vec3>("Size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(const Vec3& size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) const {
    // A negative size is taken as its magnitude, as with scale.
    const Vec3 half = glm::abs(size_ * scale) * 0.5f;
    // Bullet wants half edges: size (2, 1, 4) at scale (1, -3, 1) gives (1, 1.5, 2).
    return std::make_unique<btBoxShape>(bullet::toBt(half));
}

} // namespace engine
