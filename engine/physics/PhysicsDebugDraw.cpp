/*
 * Gathers Bullet's debug drawing as a list of lines: a LineCollector stands in as the world's
 * debug drawer for the length of one drawing pass.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletSupport.h"

namespace engine {
namespace {

class LineCollector final : public btIDebugDraw {
public:
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        lines.push_back(
            {bullet::toVec3(from), bullet::toVec3(to), Color{color.x(), color.y(), color.z(), 1.0f}});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

    std::vector<DebugLine> lines;

private:
    // Bullet asks the drawer for its mode; without the wireframe bit it would draw no shapes.
    int mode_ = DBG_DrawWireframe;
};

} // namespace

std::vector<DebugLine> PhysicsDebugDraw::collect(btCollisionWorld& world) {
    LineCollector collector;
    btIDebugDraw* previous = world.getDebugDrawer();
    world.setDebugDrawer(&collector);
    world.debugDrawWorld();
    // The collector dies with this call, so the world must not keep pointing at it.
    world.setDebugDrawer(previous);
    return std::move(collector.lines);
}

} // namespace engine
