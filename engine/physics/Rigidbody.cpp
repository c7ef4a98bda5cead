/*
 * Wraps one Bullet rigid body and the compound shape that holds its colliders. The mass, mode,
 * gravity and freeze setters store a field and then have the Bullet state worked out again from
 * the fields, through applyMassAndFlags or applyFactors. The body exists as long as the component,
 * but joins a PhysicsWorld through onEnable and leaves it through onDisable or the destructor.
 * Without a world, pose reads and moves go to the transform; with one, moves are queued for the
 * world.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BulletSupport.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Below these speeds for two seconds a body falls asleep (Bullet's defaults, 0.8 m/s, let slow
// slides stop too early).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Bullet reads a mass of 0 as static, so a dynamic body has to stay above it.
constexpr float kMinimumMass = 1e-4f;

} // namespace

MM_REGISTER_TYPE(Rigidbody)
void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.property<float>("Mass", &Rigidbody::mass, &Rigidbody::setMassField)
        .property<float>("Drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property<float>("AngularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .property<bool>("UseGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property<bool>("IsKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property<bool>("FreezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation)
        .property<int>("Constraints", &Rigidbody::constraints, &Rigidbody::setConstraintsField)
        .property<float>("Friction", &Rigidbody::friction, &Rigidbody::setFriction)
        .op("Sleep", &Rigidbody::sleep)
        .op("WakeUp", &Rigidbody::wakeUp);
}

// The shape is made first because the body keeps a raw pointer to it; compound_ is also declared
// before body_ and so outlives it. Without a motion state, poses are read from and written to the
// body itself.
Rigidbody::Rigidbody() {
    compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(0, 0, 0));
    info.m_friction = bullet::kFriction;
    info.m_restitution = 0.0f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(bullet::kBodyObject);
    body_->setUserPointer(this);
    applyMassAndFlags();
    applyFactors();
}

void Rigidbody::setFriction(float friction) {
    friction_ = std::isfinite(friction) ? std::max(0.0f, friction) : bullet::kFriction;
    body_->setFriction(friction_);
}

// Bullet's world keeps raw pointers, so the body has to leave it before body_ and compound_ are
// freed.
Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::setMassField(float kilograms) {
    // Written as a negated comparison so that NaN is refused too. A tiny positive mass such as
    // 0.00005 passes here and is then raised to 0.0001 by setMass.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms))
        throw FieldError("expected a mass above 0 kg, got " + std::to_string(kilograms));
    setMass(kilograms);
}

void Rigidbody::setConstraintsField(int freezeBits) {
    if (freezeBits < 0 || freezeBits > FreezeAll)
        throw FieldError("expected a bit set of 0.." + std::to_string(FreezeAll) + ", got " +
                         std::to_string(freezeBits));
    setConstraints(freezeBits);
}

void Rigidbody::setMass(float kilograms) {
    if (!(kilograms >= kMinimumMass) || !std::isfinite(kilograms)) {
        Log::warning("Rigidbody.Mass of " + (scene() ? gameObject().path() : std::string("?")) + ": " +
                     std::to_string(kilograms) + " kg is not usable; using " + std::to_string(kMinimumMass));
        kilograms = kMinimumMass;
    }
    mass_ = kilograms;
    applyMassAndFlags();
}

void Rigidbody::setDrag(float perSecond) {
    drag_ = std::max(0.0f, perSecond);
}
void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    applyMassAndFlags();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (world_)
        world_->bodyModeChanged(*this);
    else
        applyMassAndFlags();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    applyFactors();
}

void Rigidbody::setConstraints(int freezeBits) {
    // Bits outside the six flags are dropped: 70 & 63 leaves 6, which freezes position Y and Z.
    constraints_ = freezeBits & FreezeAll;
    applyFactors();
}

void Rigidbody::setAngularFactor(const Vec3& factor) {
    angularFactor_ = factor;
    applyFactors();
}

Vec3 Rigidbody::linearFactor() const {
    return Vec3(constraints_ & FreezePositionX ? 0.0f : 1.0f, constraints_ & FreezePositionY ? 0.0f : 1.0f,
                constraints_ & FreezePositionZ ? 0.0f : 1.0f);
}

void Rigidbody::applyFactors() {
    body_->setLinearFactor(bullet::toBt(linearFactor()));
    // The freezes override the spin scale: a factor of (1, 0.5, 1) with FreezeRotationX gives (0,
    // 0.5, 1).
    Vec3 angular = angularFactor_;
    if (freezeRotation_) angular = Vec3(0.0f);
    if (constraints_ & FreezeRotationX) angular.x = 0.0f;
    if (constraints_ & FreezeRotationY) angular.y = 0.0f;
    if (constraints_ & FreezeRotationZ) angular.z = 0.0f;
    body_->setAngularFactor(bullet::toBt(angular));
    // Bullet applies the factors to impulses and forces; clear what is already under way too.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

// Works from the current fields and compound, so it has to run again when the mass, the mode or
// the child shapes change. Mass goes in before gravity because Bullet's setGravity also stores a
// force, the acceleration times the current mass.
void Rigidbody::applyMassAndFlags() {
    if (isKinematic_) {
        // Bullet's kinematic body: no mass (setMassProps marks it static too), moved by us, never
        // asleep so that it keeps pushing.
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // Without child shapes the inertia stays 0, which Bullet turns into an inverse inertia of
        // 0: torques then don't turn the body.
        if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
        // Left over from kinematic mode. setActivationState can't leave this state, so it is
        // forced; a dynamic body that is asleep stays asleep.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inverse inertia; the world-space tensor has to follow.
    body_->updateInertiaTensor();
    if (useGravity_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(bullet::toBt(Physics::gravity()));
    } else {
        // With this flag set, the Bullet world doesn't replace the body's gravity with its own
        // when the body is added or the world's gravity changes.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

Vec3 Rigidbody::velocity() const {
    return bullet::toVec3(body_->getLinearVelocity());
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    if (isKinematic_) return;
    // Bullet's setter ignores the linear factor, so frozen axes are masked here. A zero velocity
    // doesn't wake a sleeping body.
    body_->setLinearVelocity(bullet::toBt(velocity) * body_->getLinearFactor());
    if (velocity != Vec3(0.0f)) body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return bullet::toVec3(body_->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const Vec3& radiansPerSecond) {
    if (isKinematic_) return;
    body_->setAngularVelocity(bullet::toBt(radiansPerSecond) * body_->getAngularFactor());
    if (radiansPerSecond != Vec3(0.0f)) body_->activate(true);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    const btVector3 f = bullet::toBt(force);
    switch (mode) {
    case ForceMode::Force:
        body_->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Multiplied by the mass because Bullet divides by it again: 3 m/s² on a 2 kg body is
        // applied as 6 N.
        body_->applyCentralForce(f * mass_);
        break;
    case ForceMode::Impulse:
        body_->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
        break;
    }
    if (force != Vec3(0.0f)) body_->activate(true);
}

void Rigidbody::sleep() {
    if (isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    body_->setActivationState(ISLAND_SLEEPING);
    // Bullet wakes a body whose rest timer is 0 at the next step; a sleeping one keeps it as is.
    body_->setDeactivationTime(1.0f);
}

void Rigidbody::wakeUp() {
    body_->activate(true);
}

bool Rigidbody::isSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

Vec3 Rigidbody::position() const {
    if (!world_) return transform().position();
    return bullet::toVec3(body_->getWorldTransform().getOrigin());
}

Quat Rigidbody::rotation() const {
    if (!world_) return transform().rotation();
    return bullet::toQuat(body_->getWorldTransform().getRotation());
}

void Rigidbody::movePosition(const Vec3& position) {
    if (!world_) {
        transform().setPosition(position);
        return;
    }
    // Only noted here for the world to apply. A second call before then replaces the first, and
    // position() keeps returning the body's current pose meanwhile.
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::moveRotation(const Quat& rotation) {
    if (!world_) {
        transform().setRotation(rotation);
        return;
    }
    hasMoveRotation_ = true;
    moveRotation_ = glm::normalize(rotation);
}

Collider* Rigidbody::colliderForPart(int partId, int index) const {
    // Convex children report their child index; a triangle of a mesh child reports its own
    // part and triangle instead, so it is taken as the body's (first) mesh collider.
    if (partId < 0) {
        // colliders_ is in child order, so index 2 is the third collider. An index out of range
        // falls through to the last line, which names a collider only if the body has exactly one.
        if (index >= 0 && static_cast<std::size_t>(index) < colliders_.size()) return colliders_[index];
    } else {
        for (Collider* c : colliders_)
            if (dynamic_cast<MeshCollider*>(c)) return c;
    }
    return colliders_.size() == 1 ? colliders_.front() : nullptr;
}

void Rigidbody::onEnable() {
    // forComponent gives null for a scene that isn't active; the body then joins no world and its
    // pose calls keep working on the transform.
    if (PhysicsWorld* w = PhysicsWorld::forComponent(*this)) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

} // namespace engine
