/*
 * Keeps a Bullet world matching the active scene's colliders and bodies, advances it, and turns
 * its results into contact and trigger pairs. A solid collider under a body becomes a child of
 * that body's compound shape; a trigger, or a solid collider with no body, gets a collision object
 * of its own. Pose versions tell which transforms changed since they were last copied to Bullet. A
 * step syncs transforms, applies queued moves and drag, runs Bullet, writes poses back, gathers
 * pairs, and only then dispatches them. Since callbacks may load a scene, a world replaced during
 * a step is freed once the outermost step returns.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BulletSupport.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::toBt;
using bullet::toQuat;
using bullet::toVec3;

namespace {

// Plain pointers: a world may still be asked for while statics are torn down at exit.
PhysicsWorld* currentWorld = nullptr;
// Worlds dropped while a step was under way (a callback loaded a scene); freed when it returns.
std::vector<PhysicsWorld*>& retiredWorlds() {
    // Allocated once and not freed, so the list outlives the destructors of other statics.
    static auto* list = new std::vector<PhysicsWorld*>();
    return *list;
}
// Counts step() calls on the stack across all worlds, so a nested step does not free worlds that
// an outer one still uses.
int steppingDepth = 0;

// Takes ownership of the world: deletes it at once when no step is running, otherwise parks it for
// the outermost step to free. Callers clear currentWorld first, so nobody can fetch a world that
// is on its way out.
void retire(PhysicsWorld* world) {
    if (!world) return;
    if (steppingDepth > 0)
        retiredWorlds().push_back(world);
    else
        delete world;
}

// Points this close count as touching (Bullet keeps points up to about 2 cm apart).
constexpr float kTouching = 0.01f;

const btVector3 kStaticColor(0.6f, 0.6f, 0.6f);
const btVector3 kTriggerColor(0.2f, 0.9f, 0.3f);
const btVector3 kDynamicColor(1.0f, 0.55f, 0.1f);
// Only debugLines() uses this colour, as sleep comes and goes without passing through the code
// that places or adds objects.
const btVector3 kSleepingColor(0.5f, 0.3f, 0.1f);
const btVector3 kKinematicColor(0.3f, 0.5f, 1.0f);

// Bullet stores the owning collision object in the proxy's client pointer when the object is added
// to a world, so the cast holds for proxies from this broadphase.
const btCollisionObject* clientOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// Tells a real change of pose from rounding noise. The squared limit 1e-10 means a distance of
// 1e-5, and the rotation limit is roughly a thousandth of a radian. The dot product is taken
// without its sign because q and -q are the same rotation.
bool nearlySame(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    return std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

} // namespace

// --- the world of the active scene ----------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene, uint64_t loadCount)
    : scene_(&scene), loadCount_(loadCount), bt_(std::make_unique<BulletWorld>(*this)),
      gravity_(Physics::gravity()) {
    // gravity_ remembers what Bullet was last given, which lets beforeStep() notice a change of
    // the global setting.
    bt_->world.setGravity(toBt(gravity_));
}

// Colliders and bodies can outlive the world, so their pointers into it are cleared while the
// Bullet world still exists. A retired world may die after its successor became current, hence the
// check before currentWorld is reset.
PhysicsWorld::~PhysicsWorld() {
    torn_ = true;
    detachEverything();
    if (currentWorld == this) currentWorld = nullptr;
}

// Returns the world only while it still belongs to the active scene and to the same load. The
// scene pointer alone would not do: a newly loaded scene can sit at the address of a freed one.
PhysicsWorld* PhysicsWorld::existing() {
    Scene* active = SceneManager::activeScene();
    if (!currentWorld || !active || currentWorld->scene_ != active ||
        currentWorld->loadCount_ != SceneManager::loadCount())
        return nullptr;
    return currentWorld;
}

// Builds the world on first demand after a scene change, and gives null without a live active
// scene. The old world is unhooked and marked torn before it is retired, so a later step() on it
// returns at once.
PhysicsWorld* PhysicsWorld::current() {
    if (PhysicsWorld* w = existing()) return w;
    Scene* active = SceneManager::activeScene();
    if (!active || !active->isLive()) return nullptr;
    PhysicsWorld* old = currentWorld;
    currentWorld = nullptr;
    if (old) old->torn_ = true;
    retire(old);
    currentWorld = new PhysicsWorld(*active, SceneManager::loadCount());
    return currentWorld;
}

// Gives the world a component should join, or null with a warning when its scene is not the active
// one. Callers must cope with null, which current() can return as well.
PhysicsWorld* PhysicsWorld::forComponent(const Component& c) {
    Scene* s = c.scene();
    if (!s || s != SceneManager::activeScene()) {
        Log::warning("Physics: " + c.type().name + " of '" + (s ? c.gameObject().path() : std::string("?")) +
                     "' is not in the active scene; it stays out of the physics world");
        return nullptr;
    }
    return current();
}

// Drops a world that no longer fits the active scene. It builds no replacement; that waits for the
// next call to current().
void PhysicsWorld::sceneChanged() {
    if (!currentWorld || existing()) return;
    PhysicsWorld* old = currentWorld;
    currentWorld = nullptr;
    old->torn_ = true;
    retire(old);
}

// Bullet holds raw pointers to objects and shapes, so each object leaves the world before it is
// freed, and the shapes go after everything that refers to them.
void PhysicsWorld::detachEverything() {
    for (Collider* c : colliders_) {
        if (c->object_) bt_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->compoundOwner_ = nullptr;
        c->attached_ = nullptr;
        c->world_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        bt_->world.removeRigidBody(b->body_.get());
        // With the list empty and world_ null, rebuildCompound() gives the body an empty compound
        // and leaves the broadphase alone.
        b->colliders_.clear();
        b->world_ = nullptr;
        rebuildCompound(*b);
    }
    // Shapes last: the compounds above no longer point at them.
    for (Collider* c : colliders_)
        c->shape_.reset();
    colliders_.clear();
    bodies_.clear();
}

// --- placing colliders ----------------------------------------------------------------------

btTransform PhysicsWorld::colliderPose(const Collider& c) const {
    // The centre is in local units, so it is scaled, then rotated, then added to the position.
    // With centre (0,1,0), scale 2, no rotation and position (5,0,0), the pose sits at (5,2,0).
    // The scale itself goes into the shape, not the pose.
    const Transform& t = c.transform();
    const Quat r = t.rotation();
    return bullet::pose(t.position() + r * (c.center_ * t.lossyScale()), r);
}

// Searches the collider's own object first, then its parents. Bodies not registered with this
// world are passed over, which is how removeBody() lets riders fall through to a body further up.
Rigidbody* PhysicsWorld::nearestBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* b = t->gameObject().getComponent<Rigidbody>(); b && b->world_ == this) return b;
    return nullptr;
}

// Null means the collider has no shape and so nothing in Bullet.
btCollisionObject* PhysicsWorld::bulletObjectOf(const Collider& c) const {
    if (c.object_) return c.object_.get();
    if (c.compoundOwner_) return c.compoundOwner_->body_.get();
    return nullptr;
}

// The user index says what type the user pointer really is, so it must be checked before the cast.
// For a body, the part and child index of the hit pick the collider inside its compound.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int partId, int index) {
    if (!object) return nullptr;
    if (object->getUserIndex() == bullet::kColliderObject)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == bullet::kBodyObject)
        return static_cast<Rigidbody*>(object->getUserPointer())->colliderForPart(partId, index);
    return nullptr;
}

// A layer outside 0 to 31 is refused before the shift, which would be undefined for it. Layer 3
// passes a mask of 8, since 8 >> 3 is 1.
bool PhysicsWorld::accepts(const Collider& c, uint32_t layerMask, QueryTriggers triggers) {
    if (c.isTrigger_ && triggers == QueryTriggers::Ignore) return false;
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
}

// Frees the old shape, so the collider must not be placed at this point: Bullet would keep a
// dangling pointer. The scale is stored so a sync can tell when the shape no longer fits.
void PhysicsWorld::rebuildShape(Collider& c) {
    c.builtScale_ = c.transform().lossyScale();
    c.shape_ = c.createShape(c.builtScale_);
}

// Puts an unplaced collider into Bullet. Calling it twice without unplace() between would list a
// solid collider twice in its body. A trigger under a body keeps its own object but remembers the
// body in attached_, so it is tested as a moving thing.
void PhysicsWorld::place(Collider& c) {
    c.poseVersion_ = c.transform().poseVersion();
    Rigidbody* body = nearestBody(c);
    c.attached_ = body;
    if (!c.shape_) return; // nothing to collide with (an empty mesh)
    if (!c.isTrigger_ && body) {
        c.compoundOwner_ = body;
        body->colliders_.push_back(&c);
        rebuildCompound(*body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setWorldTransform(colliderPose(c));
    object->setUserIndex(bullet::kColliderObject);
    object->setUserPointer(&c);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Without contact response Bullet does not push anything out of a trigger.
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setFriction(bullet::kFriction);
    object->setRestitution(0.0f);
    // Static colliders sleep (Bullet then skips their boxes each step); triggers stay awake so
    // that Bullet's contact tests run for them against sleeping things too.
    object->forceActivationState(c.isTrigger_ ? ACTIVE_TAG : ISLAND_SLEEPING);
    object->setCustomDebugColor(c.isTrigger_ ? kTriggerColor : kStaticColor);
    bt_->world.addCollisionObject(object.get(), c.isTrigger_ ? bullet::kGroupTrigger : bullet::kGroupStatic,
                                  bullet::kGroupAll);
    c.object_ = std::move(object);
    // The clock rises with each placement or move of a standalone object; findTriggerOverlaps()
    // compares these stamps to decide whether an old result still holds.
    c.changedAt_ = ++changeClock_;
}

// Wakes the bodies whose boxes come within 0.05 of this object's box on each axis, so ones resting
// with a small gap are reached too. It reads the box stored in the broadphase, so after a move
// that box must be updated first.
void PhysicsWorld::wakeAround(const btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = const_cast<btCollisionObject*>(clientOf(proxy));
            if (o->getUserIndex() == bullet::kBodyObject) o->activate(true);
            return true;
        }
    } waker;
    const btBroadphaseProxy* p = object.getBroadphaseHandle();
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    bt_->broadphase.aabbTest(p->m_aabbMin - slack, p->m_aabbMax + slack, waker);
}

// Undoes place() but keeps the shape and the membership in the world. It does no harm on a
// collider that is not placed, which removeBody() relies on.
void PhysicsWorld::unplace(Collider& c) {
    if (c.object_) {
        // Bodies resting on it must not hang in the air once it is gone (the flag may already
        // say trigger: look at what the object was).
        if (!(c.object_->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            wakeAround(*c.object_);
        bt_->world.removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    if (Rigidbody* b = c.compoundOwner_) {
        std::erase(b->colliders_, &c);
        c.compoundOwner_ = nullptr;
        // The body must stop pointing at this collider's shape now, as callers may free the shape
        // next.
        rebuildCompound(*b);
    }
    c.attached_ = nullptr;
}

// Builds the compound anew from colliders_, in the same order, so child i is colliders_[i];
// syncBody() depends on that match. An empty list gives an empty compound.
void PhysicsWorld::rebuildCompound(Rigidbody& b) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders_.size()));
    const Transform& t = b.transform();
    // Child poses are relative to the body: with the body at (10,0,0) unrotated and a collider at
    // (10,1,0), the child sits at (0,1,0).
    const btTransform toBody = bullet::pose(t.position(), t.rotation()).inverse();
    for (Collider* c : b.colliders_) {
        compound->addChildShape(toBody * colliderPose(*c), c->shape_.get());
        c->poseVersion_ = c->transform().poseVersion();
    }
    b.body_->setCollisionShape(compound.get());
    b.compound_ = std::move(compound); // the old compound goes now that Bullet has let go of it
    b.applyMassAndFlags();
    if (b.world_ == this && b.body_->getBroadphaseHandle()) {
        // Cached contacts refer to children of the old compound by index, so they are thrown away
        // before the next step could use them.
        bt_->world.getPairCache()->cleanProxyFromPairs(b.body_->getBroadphaseHandle(), &bt_->dispatcher);
        bt_->world.updateSingleAabb(b.body_.get());
        b.body_->activate(true); // a changed shape settles anew
    }
}

// Does nothing if the collider is already here, and silently leaves another world first.
// worldIndex_ is its slot in colliders_, kept for quick removal.
void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->removeCollider(c, Notify::No);
    c.world_ = this;
    c.worldIndex_ = colliders_.size();
    c.tf_ = &c.transform();
    colliders_.push_back(&c);
    rebuildShape(c);
    place(c);
}

// Takes the collider out and lets the tracker end its pairs, with or without notice. Calls for a
// collider of another world are ignored.
void PhysicsWorld::removeCollider(Collider& c, Notify notify) {
    if (c.world_ != this) return;
    Rigidbody* attached = c.attached_;
    unplace(c);
    // The last entry fills the gap, so order is not kept: removing B from A, B, C leaves A, C with
    // C's index now 1. If the collider is itself last, the assignment changes nothing and the pop
    // removes it.
    const std::size_t i = c.worldIndex_;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.shape_.reset();
    // The exits still name the body it rode with; a callback may put it back in the world meanwhile.
    c.attached_ = attached;
    tracker_.colliderLeft(c, notify == Notify::Yes);
    if (!c.world_) c.attached_ = nullptr;
}

// The order matters: unplace() makes Bullet let go of the old shape, rebuildShape() frees it, and
// place() looks again at the trigger flag and the body.
void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.world_ != this) return;
    unplace(c);
    rebuildShape(c);
    place(c);
}

// The centre is not part of the transform, so changing it leaves the transform's version as it
// was. A version of all ones forces the mismatch.
void PhysicsWorld::colliderMoved(Collider& c) {
    // The next sync (query or step) puts it where its centre now says.
    c.poseVersion_ = ~uint64_t{0};
}

// Ignored pairs survive a collider leaving the world, so that it can return with them. They are
// dropped here, by id, once the collider itself is gone.
void PhysicsWorld::colliderDestroyed(uint64_t id) {
    if (!currentWorld) return;
    std::erase_if(currentWorld->ignored_,
                  [id](const ContactTracker::PairKey& k) { return k.a == id || k.b == id; });
}

// --- bodies ---------------------------------------------------------------------------------

void PhysicsWorld::addToBullet(Rigidbody& b) {
    // The collision group is fixed when a body is added, so a switch between kinematic and dynamic
    // has to take the body out and add it again.
    const bool kinematic = b.isKinematic_;
    bt_->world.addRigidBody(b.body_.get(), kinematic ? bullet::kGroupKinematic : bullet::kGroupDynamic,
                            bullet::kGroupAll);
    b.body_->setCustomDebugColor(kinematic ? kKinematicColor : kDynamicColor);
}

// Takes an object out and adds it back so the broadphase looks for its pairs afresh. An object
// that is not in the world is left out.
void PhysicsWorld::readdToBullet(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    // Read before the removal, which destroys the proxy holding them.
    const int group = proxy->m_collisionFilterGroup;
    const int mask = proxy->m_collisionFilterMask;
    if (auto* body = btRigidBody::upcast(&object)) {
        bt_->world.removeRigidBody(body);
        bt_->world.addRigidBody(body, group, mask);
    } else {
        bt_->world.removeCollisionObject(&object);
        bt_->world.addCollisionObject(&object, group, mask);
    }
}

// The body starts from its Transform's pose, with queued moves forgotten. Mass and flags are
// applied before Bullet gets the body, because adding treats static, kinematic and dynamic bodies
// differently.
void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.world_ == this) return;
    if (b.world_) b.world_->removeBody(b);
    b.world_ = this;
    b.worldIndex_ = bodies_.size();
    bodies_.push_back(&b);
    const Transform& t = b.transform();
    b.body_->setCenterOfMassTransform(bullet::pose(t.position(), t.rotation()));
    b.poseVersion_ = t.poseVersion();
    b.hasMovePosition_ = b.hasMoveRotation_ = false;
    b.applyMassAndFlags();
    addToBullet(b);
    // Colliders already in the world that now ride with this body.
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>())
        if (c->world_ == this && nearestBody(*c) == &b && c->attached_ != &b) {
            // The collider first leaves its static object or its former body; place() then finds
            // this body through nearestBody().
            unplace(*c);
            place(*c);
        }
}

// Removes the body but keeps its colliders in the world, so the riders are noted down first and
// placed again at the end.
void PhysicsWorld::removeBody(Rigidbody& b) {
    if (b.world_ != this) return;
    std::vector<Collider*> riders;
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>(true))
        if (c->world_ == this && (c->attached_ == &b || c->compoundOwner_ == &b)) riders.push_back(c);
    bt_->world.removeRigidBody(b.body_.get());
    const std::size_t i = b.worldIndex_;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
    // Must be cleared before the riders are placed, or nearestBody() would pick this body again.
    b.world_ = nullptr;
    // Cutting the links by hand lets the compound be emptied once, rather than rebuilt for each
    // rider that leaves.
    for (Collider* c : riders) {
        c->compoundOwner_ = nullptr;
        c->attached_ = nullptr;
    }
    b.colliders_.clear();
    rebuildCompound(b);
    // They stay in the world: static now, or riding with a body further up.
    for (Collider* c : riders) {
        // Solid riders have nothing left to undo here, but triggers still own an object that
        // place() would otherwise replace while Bullet points to it.
        unplace(*c);
        place(*c);
    }
}

void PhysicsWorld::bodyModeChanged(Rigidbody& b) {
    if (b.world_ != this) return;
    bt_->world.removeRigidBody(b.body_.get());
    b.applyMassAndFlags();
    addToBullet(b);
}

// --- following transforms -------------------------------------------------------------------

void PhysicsWorld::syncBody(Rigidbody& b) {
    const Transform& t = b.transform();
    // A differing version means something other than the physics step wrote the transform, since
    // afterStep() records the version of its own writes.
    if (t.poseVersion() != b.poseVersion_) {
        const btTransform pose = bullet::pose(t.position(), t.rotation());
        if (b.isKinematic_) {
            // Bullet derives the kinematic velocity from the last pose, so it pushes what it meets.
            b.body_->setWorldTransform(pose);
        } else {
            // Moved from outside: a teleport, velocity kept.
            b.body_->setCenterOfMassTransform(pose);
            // A sleeping body moved into the air would otherwise stay hanging there.
            b.body_->activate(true);
        }
        bt_->world.updateSingleAabb(b.body_.get());
        b.poseVersion_ = t.poseVersion();
    }

    // Both kinds of change alter b.colliders_, so they are collected here and carried out after
    // the loop over it.
    std::vector<Collider*> rebuild;
    std::vector<Collider*> rehome;
    bool childMoved = false;
    const btTransform toBody = bullet::pose(t.position(), t.rotation()).inverse();
    for (std::size_t i = 0; i < b.colliders_.size(); ++i) {
        Collider* c = b.colliders_[i];
        const Transform& ct = c->transform();
        if (ct.poseVersion() == c->poseVersion_) continue;
        c->poseVersion_ = ct.poseVersion();
        // Checked before the parent, because colliderChanged() also places the collider again and
        // so covers a new parent too.
        if (ct.lossyScale() != c->builtScale_) {
            rebuild.push_back(c);
            continue;
        }
        if (nearestBody(*c) != &b) {
            rehome.push_back(c);
            continue;
        }
        // A child carried along by its body has a new world pose but the same local one. If the
        // body goes from (0,0,0) to (5,0,0) and the child from (0,1,0) to (5,1,0), the local pose
        // stays (0,1,0) and the compound is left alone.
        const btTransform local = toBody * colliderPose(*c);
        if (!nearlySame(local, b.compound_->getChildTransform(static_cast<int>(i)))) {
            // The false puts off recomputing the compound's box, which is then done once after the
            // loop however many children moved.
            b.compound_->updateChildTransform(static_cast<int>(i), local, false);
            childMoved = true;
        }
    }
    if (childMoved) {
        b.compound_->recalculateLocalAabb();
        bt_->world.updateSingleAabb(b.body_.get());
    }
    for (Collider* c : rebuild)
        colliderChanged(*c);
    for (Collider* c : rehome) {
        unplace(*c);
        place(*c);
    }
}

// Follows the transform of a collider that has its own object; the caller makes sure object_
// exists. A new scale or a new body means placing it again, while a plain move only updates the
// pose.
void PhysicsWorld::syncStandalone(Collider& c) {
    const Transform& t = c.transform();
    if (t.poseVersion() == c.poseVersion_) return;
    c.poseVersion_ = t.poseVersion();
    if (t.lossyScale() != c.builtScale_) {
        colliderChanged(c);
        return;
    }
    if (nearestBody(c) != c.attached_) { // re-parented under (or away from) a body
        unplace(c);
        place(c);
        return;
    }
    // Woken at the old place, so bodies resting there fall, and again after the move, so bodies at
    // the new place react.
    if (!c.isTrigger_) wakeAround(*c.object_);
    c.object_->setWorldTransform(colliderPose(c));
    bt_->world.updateSingleAabb(c.object_.get());
    c.changedAt_ = ++changeClock_;
    if (!c.isTrigger_) wakeAround(*c.object_);
}

// Copies transform changes made since the last sync into Bullet. Solid colliders of a body have no
// object of their own and are handled in syncBody(); the second loop takes the standalone ones.
void PhysicsWorld::syncTransforms() {
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        syncBody(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (c.object_ && c.tf_->poseVersion() != c.poseVersion_) syncStandalone(c);
    }
}

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld::beforeStep(float dt) {
    // Runs before queued moves are read, so a request for only a position or only a rotation keeps
    // the other half from the latest transform.
    syncTransforms();
    const Vec3 gravity = Physics::gravity();
    if (gravity != gravity_) {
        gravity_ = gravity;
        bt_->world.setGravity(toBt(gravity_));
        for (Rigidbody* b : bodies_)
            b->applyMassAndFlags(); // sleeping bodies too
    }
    for (Rigidbody* b : bodies_) {
        btRigidBody& body = *b->body_;
        if (b->hasMovePosition_ || b->hasMoveRotation_) {
            const btTransform& now = body.getWorldTransform();
            const btTransform target(b->hasMoveRotation_ ? toBt(b->moveRotation_) : now.getRotation(),
                                     b->hasMovePosition_ ? toBt(b->movePosition_) : now.getOrigin());
            if (b->isKinematic_) {
                body.setWorldTransform(target);
            } else {
                body.setCenterOfMassTransform(target);
                body.activate(true);
            }
            bt_->world.updateSingleAabb(&body);
        }
        // Sleeping bodies have no speed to damp, and kinematic ones follow their moves. With drag
        // 2 and dt 0.02, a speed of 10 becomes 10 / 1.04, about 9.62.
        if (!b->isKinematic_ && body.isActive()) {
            // 1 / (1 + drag dt): never reverses a velocity and gives a pushed body a terminal speed of
            // push / drag, the way game physics has always treated drag.
            body.setLinearVelocity(body.getLinearVelocity() / (1.0f + b->drag_ * dt));
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + b->angularDrag_ * dt));
        }
        // Solving contacts changes velocities, so the speed of impact has to be saved now for
        // findContacts().
        b->velocityBeforeStep_ = toVec3(body.getLinearVelocity());
        // A body can move and fall asleep within one step; this flag makes sure its final pose is
        // still written back.
        b->activeBeforeStep_ = body.isActive();
    }
}

void PhysicsWorld::afterStep() {
    for (Rigidbody* b : bodies_) {
        const btRigidBody& body = *b->body_;
        // A kinematic body's transform is normally the source, so Bullet's pose is written back
        // only after a requested move. A dynamic body counts if it was awake before or after,
        // which includes one woken during the step.
        const bool moved = b->isKinematic_ ? (b->hasMovePosition_ || b->hasMoveRotation_)
                                           : (b->activeBeforeStep_ || body.isActive());
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        if (!moved) continue;
        const btTransform& pose = body.getWorldTransform();
        Transform& t = b->transform();
        t.setPositionAndRotation(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
        // Our own write, not a teleport.
        b->poseVersion_ = t.poseVersion();
    }
    // Triggers and static colliders riding on what moved follow it.
    syncTransforms();
}

// Advances this world by dt and reports what touched. A callback may retire this very world, so no
// member may be used once the depth guard has been destroyed.
void PhysicsWorld::step(float dt) {
    if (torn_) return;
    struct Depth {
        Depth() { ++steppingDepth; }
        ~Depth() {
            if (--steppingDepth == 0) {
                // Moved out first, so the shared list is already empty when the worlds are
                // destroyed.
                auto retired = std::move(retiredWorlds());
                retiredWorlds().clear();
                for (PhysicsWorld* w : retired)
                    delete w; // may be this world: nothing touches it after
            }
        }
    };
    // Created before the work begins, so it is destroyed after dispatch() has returned, even if
    // something throws.
    Depth depth;
    beforeStep(dt);
    // Zero substeps makes Bullet advance once by exactly dt, without its own clock or
    // interpolation.
    bt_->world.stepSimulation(dt, 0);
    afterStep();
    ++steps_;
    tracker_.beginStep();
    findTriggerOverlaps();
    findContacts();
    // Callbacks run last, when the loops over colliders_ and the manifolds are done, so they may
    // add or remove colliders.
    tracker_.dispatch();
}

// Tests each trigger against the objects whose boxes overlap its own, then filters the colliders
// found and passes them to the tracker.
void PhysicsWorld::findTriggerOverlaps() {
    const PhysicsQueries queries(*bt_);
    // Kept from step to step: every trigger asks every step.
    std::vector<Collider*>& found = found_;
    std::vector<const btCollisionObject*>& candidates = candidates_;
    std::vector<Collider::KnownOverlap>& known = known_;
    for (Collider* t : colliders_) {
        if (!t->isTrigger_ || !t->object_) continue;
        found.clear();
        // Static against static only changes when one of them moves: those results are kept
        // from step to step (most of a house's trigger areas overlap furniture that never moves).
        const bool triggerStatic = !t->attached_;
        // Rebuilt from this step's candidates, so neighbours whose boxes no longer overlap drop
        // out. The swap below keeps the memory of both lists in use.
        known.clear();
        const std::vector<Collider::KnownOverlap>& last = t->knownOverlaps_;
        std::size_t next = 0; // the broadphase mostly lists them in last step's order
        queries.candidatesNear(*t->object_, candidates);
        for (const btCollisionObject* o : candidates) {
            Collider* still = o->getUserIndex() == bullet::kColliderObject
                                  ? static_cast<Collider*>(o->getUserPointer())
                                  : nullptr;
            // Bodies, and anything involving a collider attached to one, can move each step
            // without a new change stamp, so they are tested afresh.
            if (!triggerStatic || !still || still->attached_) {
                queries.shapeOverlaps(*t->object_, *o, found);
                continue;
            }
            // Stored as an id rather than a pointer, so an entry for a destroyed collider cannot
            // dangle.
            const uint64_t id = still->instanceId();
            // Tries the slot after the last match before searching. With A, B, C stored and A, C
            // listed now, A matches slot 0, slot 1 is not C, and the search finds it at slot 2.
            auto cached = next < last.size() && last[next].other == id
                              ? last.begin() + static_cast<std::ptrdiff_t>(next)
                              : std::find_if(last.begin(), last.end(),
                                             [id](const Collider::KnownOverlap& k) { return k.other == id; });
            if (cached != last.end()) next = static_cast<std::size_t>(cached - last.begin()) + 1;
            bool overlapping;
            // A result holds only if neither side changed after the test. Tested at clock 9 with
            // changes at 7 and 8, it is reused; once the neighbour moves and gets stamp 10, it is
            // tested again.
            if (cached != last.end() && cached->testedAt >= t->changedAt_ &&
                cached->testedAt >= still->changedAt_) {
                overlapping = cached->overlapping;
            } else {
                const std::size_t before = found.size();
                queries.shapeOverlaps(*t->object_, *o, found);
                overlapping = found.size() > before;
            }
            // A reused result has not gone through shapeOverlaps(), so its collider is added here;
            // after a fresh test it is already in the list.
            if (overlapping && std::find(found.begin(), found.end(), still) == found.end())
                found.push_back(still);
            known.push_back({id, changeClock_, overlapping});
        }
        t->knownOverlaps_.swap(known);

        for (Collider* o : found) {
            // These filters come after the stored results, so a change to layers or ignored pairs
            // takes effect on the next step without a new shape test.
            if (o == t || &o->gameObject() == &t->gameObject()) continue;
            if (t->attached_ && t->attached_ == o->attached_) continue; // parts of one body
            if (Physics::isLayerCollisionIgnored(t->gameObject().layer(), o->gameObject().layer())) continue;
            if (collisionIgnored(*t, *o)) continue;
            tracker_.triggerOverlap(*t, *o);
        }
    }
}

// Linear velocity only, without the part due to spin. A collider with no body counts as standing
// still.
Vec3 PhysicsWorld::velocityBeforeStep(const Collider& c) const {
    const Rigidbody* b = c.attached_;
    if (!b) return Vec3(0.0f);
    // A kinematic body's velocity is the one Bullet derived from its move in this step.
    return b->isKinematic_ ? toVec3(b->body_->getLinearVelocity()) : b->velocityBeforeStep_;
}

// Merges Bullet's contact points into one record per pair of colliders. Two compounds can yield
// several pairs, and the points of one pair may be spread over several manifolds.
void PhysicsWorld::findContacts() {
    struct Pair {
        Collider* x;
        Collider* y;
        Collision forX;
        Collision forY;
    };
    std::map<ContactTracker::PairKey, Pair> pairs;
    const int manifolds = bt_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = bt_->dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // The distance is negative when shapes penetrate, so deep contacts pass and only
            // points with a visible gap are skipped.
            if (pt.getDistance() > kTouching) continue;
            Collider* a = colliderOf(m->getBody0(), pt.m_partId0, pt.m_index0);
            Collider* b = colliderOf(m->getBody1(), pt.m_partId1, pt.m_index1);
            if (!a || !b || a == b || a->isTrigger_ || b->isTrigger_) continue;
            auto [it, fresh] = pairs.try_emplace(ContactTracker::key(*a, *b));
            Pair& p = it->second;
            // The first point decides which collider is x and which is y; later points may arrive
            // with the sides swapped.
            if (fresh) {
                p.x = a;
                p.y = b;
                p.forX.collider = b;
                p.forX.gameObject = &b->gameObject();
                p.forX.rigidbody = b->attached_;
                p.forY.collider = a;
                p.forY.gameObject = &a->gameObject();
                p.forY.rigidbody = a->attached_;
                // The other's velocity minus its own: if x falls at (0,-5,0) onto a static y, x
                // sees (0,5,0) and y sees (0,-5,0).
                p.forX.relativeVelocity = velocityBeforeStep(*b) - velocityBeforeStep(*a);
                p.forY.relativeVelocity = -p.forX.relativeVelocity;
            }
            // Bullet's normal is on body 1, pointing from it to body 0.
            const Vec3 normalFor0 = toVec3(pt.m_normalWorldOnB);
            // Each side's normal points towards that side, so it is flipped when Bullet's body 0
            // is y.
            const Vec3 normalForX = a == p.x ? normalFor0 : -normalFor0;
            const Vec3 point = toVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            const float impulse = pt.getAppliedImpulse();
            p.forX.contacts.push_back({point, normalForX, pt.getDistance(), p.x, p.y});
            p.forY.contacts.push_back({point, -normalForX, pt.getDistance(), p.y, p.x});
            p.forX.normal += normalForX;
            p.forY.normal -= normalForX;
            p.forX.impulse += normalForX * impulse;
            p.forY.impulse -= normalForX * impulse;
        }
    }
    for (auto& [k, p] : pairs) {
        // Normals from opposite sides can cancel out, and normalizing a zero vector would give
        // NaN; the sum then stays zero.
        if (glm::dot(p.forX.normal, p.forX.normal) > 0.0f) {
            p.forX.normal = glm::normalize(p.forX.normal);
            p.forY.normal = -p.forX.normal;
        }
        tracker_.solidContact(*p.x, *p.y, std::move(p.forX), std::move(p.forY));
    }
}

// --- filters --------------------------------------------------------------------------------

bool PhysicsWorld::pairAllowed(const btCollisionObject& a, const btCollisionObject& b) const {
    // One side of a pair. side() sets either the collider or the body before the other methods are
    // used, so layer() has one to read. A body's own layer stands for its whole compound.
    struct Side {
        const Collider* collider = nullptr; // a static collider
        const Rigidbody* body = nullptr;
        bool dynamic() const { return body && !body->isKinematic_; }
        int layer() const { return collider ? collider->gameObject().layer() : body->gameObject().layer(); }
    };
    // Returns false for objects that take no part in contacts: triggers, bodies without solid
    // colliders, and objects that are not ours.
    auto side = [](const btCollisionObject& o, Side& s) {
        if (o.getUserIndex() == bullet::kColliderObject) {
            s.collider = static_cast<const Collider*>(o.getUserPointer());
            return !s.collider->isTrigger_; // triggers are tested by shape queries, not contacts
        }
        if (o.getUserIndex() == bullet::kBodyObject) {
            s.body = static_cast<const Rigidbody*>(o.getUserPointer());
            return !s.body->colliders_.empty();
        }
        return false;
    };
    Side sa, sb;
    if (!side(a, sa) || !side(b, sb)) return false;
    if (!sa.dynamic() && !sb.dynamic()) return false; // static and kinematic things never meet
    if (Physics::isLayerCollisionIgnored(sa.layer(), sb.layer())) return false;
    // Spares building the part lists when nothing is ignored.
    if (ignored_.empty()) return true;
    auto parts = [](const Side& s) {
        return s.collider
                   ? std::vector<const Collider*>{s.collider}
                   : std::vector<const Collider*>(s.body->colliders_.begin(), s.body->colliders_.end());
    };
    // Bullet pairs whole objects, so a single ignored pair of colliders keeps two entire bodies
    // from colliding.
    for (const Collider* x : parts(sa))
        for (const Collider* y : parts(sb))
            if (collisionIgnored(*x, *y)) return false;
    return true;
}

// Ignoring a pair twice, restoring one that was not ignored, or naming the same collider twice
// does nothing. Both colliders may be out of the world; the pair is remembered all the same.
void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const auto k = ContactTracker::key(a, b);
    if (ignore) {
        if (!ignored_.insert(k).second) return;
        btCollisionObject* oa = bulletObjectOf(a);
        btCollisionObject* ob = bulletObjectOf(b);
        // Drop the pair (and its contact points) now; the filter keeps it from coming back.
        if (oa && ob && oa != ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle()) {
            bt_->world.getPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(),
                                                             ob->getBroadphaseHandle(), &bt_->dispatcher);
            // Whatever rested on the other now falls.
            if (btRigidBody::upcast(oa)) oa->activate(true);
            if (btRigidBody::upcast(ob)) ob->activate(true);
        }
    } else {
        if (!ignored_.erase(k)) return;
        // The broadphase only pairs objects as they start to overlap: re-adding one finds them.
        if (btCollisionObject* oa = bulletObjectOf(a)) readdToBullet(*oa);
    }
}

// The order of a and b does not matter. The empty test skips building a key in the common case.
bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const {
    return !ignored_.empty() && ignored_.count(ContactTracker::key(a, b)) > 0;
}

// Puts every object through the pair filter again, for when something it reads, such as the layer
// rules, has changed.
void PhysicsWorld::refreshAllPairs() {
    for (Collider* c : colliders_)
        if (c->object_) readdToBullet(*c->object_);
    for (Rigidbody* b : bodies_)
        readdToBullet(*b->body_);
}

// --- queries --------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
    // Brings in transforms changed since the last step, so the ray meets objects where they are
    // now.
    syncTransforms();
    return PhysicsQueries(*bt_).raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    syncTransforms();
    return PhysicsQueries(*bt_).raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    syncTransforms();
    return PhysicsQueries(*bt_).sphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    // Syncing first also rebuilds the shapes of colliders whose scale changed.
    syncTransforms();
    return PhysicsQueries(*bt_).overlapSphere(center, radius, layerMask, triggers);
}

std::vector<DebugLine> PhysicsWorld::debugLines() {
    syncTransforms();
    // Set on each call because a body's sleep state may have changed since the last drawing;
    // colliders with their own object keep the colour place() gave them.
    for (Rigidbody* b : bodies_)
        b->body_->setCustomDebugColor(b->isKinematic_   ? kKinematicColor
                                      : b->isSleeping() ? kSleepingColor
                                                        : kDynamicColor);
    return PhysicsDebugDraw::collect(bt_->world);
}

// Triggers are counted among the colliders too: ten colliders of which three are triggers give 10
// and 3. Ones without a shape are included.
PhysicsStats PhysicsWorld::stats() const {
    PhysicsStats s;
    s.bodies = static_cast<int>(bodies_.size());
    s.colliders = static_cast<int>(colliders_.size());
    for (const Collider* c : colliders_)
        if (c->isTrigger_) ++s.triggers;
    s.contacts = static_cast<int>(tracker_.contactPairs());
    s.triggerPairs = static_cast<int>(tracker_.triggerPairs());
    s.steps = steps_;
    return s;
}

} // namespace engine
