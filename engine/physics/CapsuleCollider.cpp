/*
 * Builds a capsule along one local axis from a radius, a height and the object's scale. Each
 * setter ignores an unchanged value and otherwise calls shapeChanged, so the stored fields are
 * what the next createShape reads. An axis outside 0 to 2 is never stored: the designer field
 * throws, while the run-time setter logs and keeps the old one.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(CapsuleCollider)
void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.property<float>("Radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property<float>("Height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property<int>("Direction", &CapsuleCollider::direction, &CapsuleCollider::setDirectionField);
}

void CapsuleCollider::setDirectionField(int axis) {
    if (axis < 0 || axis > 2) throw FieldError("expected 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(axis));
    setDirection(axis);
}

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::error("CapsuleCollider.Direction of " + (scene() ? gameObject().path() : std::string("?")) +
                   ": " + std::to_string(axis) + " is not 0 (X), 1 (Y) or 2 (Z); kept " +
                   std::to_string(direction_));
        return;
    }
    if (direction_ == axis) return;
    direction_ = axis;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) const {
    const int axis = direction_;
    const float along = std::abs(scale[axis]);
    // The modulo picks the two axes that are not the capsule's own: for axis 2 they are 0 and 1.
    const float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    // With radius 0.5, height 2, axis Y and scale (3, 2, 1), the radius is 1.5 and the cap centres
    // lie 4 - 3 = 1 apart. At scale (3, 1, 1) the distance would be -1; it is clamped to 0, which
    // leaves a sphere.
    const float radius = std::abs(radius_) * across;
    // Bullet's height is between the two cap centres.
    const float between = std::max(0.0f, std::abs(height_) * along - 2.0f * radius);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, between);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, between);
    default:
        return std::make_unique<btCapsuleShape>(radius, between);
    }
}

} // namespace engine
