#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsWorld;

// The Bullet objects behind one PhysicsWorld. Pairs of objects are decided by the world's own
// filter (layers, ignored pairs, triggers, static against static) rather than Bullet's groups.
struct BulletWorld {
    explicit BulletWorld(const PhysicsWorld& owner);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    class PairFilter final : public btOverlapFilterCallback {
    public:
        explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

    private:
        const PhysicsWorld& world_;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

} // namespace engine
