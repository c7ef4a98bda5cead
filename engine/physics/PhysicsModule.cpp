/*
 * Connects the physics world to the engine's fixed steps and scene changes, and references the
 * component types so that scene files can name them.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

PhysicsModule::PhysicsModule() {
    // Scene files name these types: make sure the linker kept their registrations.
    (void)BoxCollider::staticType();
    (void)SphereCollider::staticType();
    (void)CapsuleCollider::staticType();
    (void)MeshCollider::staticType();
    (void)Rigidbody::staticType();
}

void PhysicsModule::fixedStep(Scene& scene) {
    PhysicsWorld* world = PhysicsWorld::existing();
    // The world may be absent or belong to another scene; then this scene's step does no physics.
    if (world && &world->scene() == &scene) world->step(Time::fixedDeltaTime());
}

void PhysicsModule::sceneChanged(Scene*) {
    PhysicsWorld::sceneChanged();
}

} // namespace engine
