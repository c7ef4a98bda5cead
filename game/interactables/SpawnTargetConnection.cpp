/*
 * Decides which piece of furniture a spawn target belongs to, driven by trigger contacts. A
 * contact with a door or drawer re-parents the target to it, and a sliding one is also moved under
 * the common root by convertDrawer. A target already under the root may instead become its own
 * DoorTarget. Until one of these happens lateUpdate logs a warning each frame.
 */
#include "game/interactables/SpawnTargetConnection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/SpawnTargetConnectionAgent.h"

namespace game {

MM_REGISTER_TYPE(SpawnTargetConnection)
void SpawnTargetConnection::reflect(engine::TypeBuilder<SpawnTargetConnection>& t) {
    t.field("Setup", &SpawnTargetConnection::Setup)
        .field("AllSpawnTargetsParent", &SpawnTargetConnection::AllSpawnTargetsParent)
        .field("DoorTarget", &SpawnTargetConnection::DoorTarget)
        .field("ID", &SpawnTargetConnection::ID)
        .field("DoorTargetID", &SpawnTargetConnection::DoorTargetID)
        .field("DoorTargetParentBackup", &SpawnTargetConnection::DoorTargetParentBackup)
        .field("startingPosition", &SpawnTargetConnection::startingPosition)
        .field("endingPosition", &SpawnTargetConnection::endingPosition);
}

void SpawnTargetConnection::awake() { Setup = false; }

void SpawnTargetConnection::onTriggerEnter(engine::Collider& other) {
    // The first decision is final: later contacts change nothing once either value is set.
    if (DoorTarget || Setup) return;
    engine::GameObject& otherObject = other.gameObject();
    if (auto* door = otherObject.getComponent<Door_Interaction>()) {
        DoorTarget = &otherObject;
        transform().setParent(&otherObject.transform(), true);
        if (door->HideObjectsInside) {
            door->MyHideObjectsInside.emplace_back(&gameObject());
            // A closed drawer hides what it holds from the start, not only after its first move.
            if (!door->open) gameObject().setActive(false);
        }
        // The agent must be tested before it is added below. With the order reversed, the first
        // target would already find the mark and the drawer would not be converted.
        if (door->doorMovementType == Door_Interaction::doorType::SlidingDoor &&
            !otherObject.getComponent<SpawnTargetConnectionAgent>())
            convertDrawer(*door);
        if (!otherObject.getComponent<SpawnTargetConnectionAgent>()) otherObject.addComponent<SpawnTargetConnectionAgent>();
        Setup = true;
    }
    engine::GameObject* parent = gameObject().parent();
    // Pointing DoorTarget at itself marks the target as settled, which stops the warnings. A
    // target under another parent stays undecided, and its next contact tries again.
    if (parent && parent->name() == kSpawnRootName) DoorTarget = &gameObject();
}

// Moves the drawer under the spawn targets' parent for good, its closed and open positions
// re-expressed in that parent's space so that it still slides along its carcass.
void SpawnTargetConnection::convertDrawer(Door_Interaction& drawer) {
    engine::GameObject* root = AllSpawnTargetsParent.get();
    engine::Transform& tf = drawer.transform();
    // Read before the drawer moves, because afterwards this would return the root and not the
    // carcass that the slide positions are relative to.
    engine::Transform* parent = tf.parent();
    // The caller still adds the agent and sets Setup after this return, so the conversion is not
    // tried again.
    if (!root) {
        engine::Log::warning(gameObject().name() + ": no AllSpawnTargetsParent set; drawer " + drawer.gameObject().name() +
                             " left under its carcass");
        return;
    }
    DoorTargetParentBackup = parent ? &parent->gameObject() : nullptr;
    // Goes from carcass space through world space to root space. With an unrotated, unscaled
    // carcass at (2,0,0) and root at (5,0,0), local (0,0,1) is world (2,0,1) and becomes (-3,0,1).
    // A drawer without a parent has local positions that are already world positions.
    auto toRoot = [&](const engine::Vec3& local) {
        const engine::Vec3 world = parent ? parent->transformPoint(local) : local;
        return root->transform().inverseTransformPoint(world);
    };
    startingPosition = toRoot(drawer.startingPosition);
    endingPosition = toRoot(drawer.endingPosition);
    drawer.startingPosition = startingPosition;
    drawer.endingPosition = endingPosition;
    // Keeps its world pose: a drawer that rests open stays open, one that rests closed stays shut.
    tf.setParent(&root->transform(), true);
}

void SpawnTargetConnection::lateUpdate() {
    if (DoorTarget) return;
    engine::GameObject* parent = gameObject().parent();
    engine::Log::warning((parent ? parent->name() : std::string()) + " Spawn Target Connection is still BROKEN!!!");
}

} // namespace game
