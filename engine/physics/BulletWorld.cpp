#include "engine/physics/BulletWorld.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

BulletWorld::BulletWorld(const PhysicsWorld& owner) : filter(owner) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders sleep and Bullet then skips their boxes each step; the world updates them
    // itself when they move.
    world.setForceUpdateAllAabbs(false);
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return world_.pairAllowed(*static_cast<const btCollisionObject*>(a->m_clientObject),
                              *static_cast<const btCollisionObject*>(b->m_clientObject));
}

} // namespace engine
