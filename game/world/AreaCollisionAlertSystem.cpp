/*
 * Turns trigger events from colliders tagged TargetTag into the Alert flag, which is left for
 * other code to read.
 */
#include "game/world/AreaCollisionAlertSystem.h"

#include "engine/physics/Collider.h"

namespace game {

MM_REGISTER_TYPE(AreaCollisionAlertSystem)
void AreaCollisionAlertSystem::reflect(engine::TypeBuilder<AreaCollisionAlertSystem>& t) {
    t.field("TargetTag", &AreaCollisionAlertSystem::TargetTag).field("Alert", &AreaCollisionAlertSystem::Alert);
}

void AreaCollisionAlertSystem::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(TargetTag)) Alert = true;
}

// A stay event raises Alert again if it was cleared while a tagged object is still inside.
void AreaCollisionAlertSystem::onTriggerStay(engine::Collider& other) {
    if (other.gameObject().compareTag(TargetTag)) Alert = true;
}

void AreaCollisionAlertSystem::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag(TargetTag)) Alert = false;
}

} // namespace game
