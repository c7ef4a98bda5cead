#pragma once

// What the physics sources share about Bullet: conversions between our GLM types and Bullet's,
// and how our objects are tagged. Bullet is handedness-neutral: vectors and quaternions carry
// over component by component. glm::quat is (w, x, y, z); btQuaternion (x, y, z, w).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Types.h"

namespace engine::bullet {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 toVec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform pose(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(glm::normalize(rotation)), toBt(position));
}

// btCollisionObject::getUserIndex() of our objects; the user pointer is then the Collider
// (a static or trigger collider's own object) or the Rigidbody.
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

// Broadphase groups (the world's pair filter decides what meets; these keep Bullet's own
// defaults from putting kinematic bodies in StaticFilter).
inline constexpr int kGroupDynamic = 1 << 0;
inline constexpr int kGroupStatic = 1 << 1;
inline constexpr int kGroupKinematic = 1 << 2;
inline constexpr int kGroupTrigger = 1 << 3;
inline constexpr int kGroupAll = -1;

// Bullet multiplies the two sides' friction; this per-object value makes two of them meet at 0.6.
inline constexpr float kFriction = 0.7745967f;

} // namespace engine::bullet
