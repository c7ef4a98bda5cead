/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * setters tell the world only while world_ is set. Values changed outside the world are just
 * stored.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Reflect.h"
#include "engine/physics/BulletSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

MM_REGISTER_TYPE(Collider)
void Collider::reflect(TypeBuilder<Collider>& t) {
    t.property<bool>("IsTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .property<Vec3>("Center", &Collider::center, &Collider::setCenter);
}

Collider::Collider() = default;

Collider::~Collider() {
    // The derived class is already destroyed at this point, so nothing reached from this call may
    // use createShape.
    if (world_) world_->removeCollider(*this, PhysicsWorld::Notify::No);
    PhysicsWorld::colliderDestroyed(instanceId());
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    // The shape is built around the collider's own origin, so a new centre changes the pose and
    // needs no shapeChanged.
    if (world_) world_->colliderMoved(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

Bounds Collider::bounds() const {
    // createShape may return null, hence the second test. The empty box is the point (0, 0, 0),
    // which contains still accepts.
    if (!world_ || !shape_) return {};
    btVector3 min, max;
    shape_->getAabb(world_->colliderPose(*this), min, max);
    return {bullet::toVec3(min), bullet::toVec3(max)};
}

Rigidbody* Collider::attachedRigidbody() const {
    return attached_;
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::forComponent(*this)) w->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this, PhysicsWorld::Notify::Yes);
}

} // namespace engine
