/*
 * Runs hiding under a bed as a small state machine over two flags: PlayerInside gives the
 * direction, PlayerInside_Action says that a sequence is running. On each frame of a sequence
 * update() calls a HidingCamera, which handles the camera, the player and the hidden objects and
 * returns true once its animation has ended. A request left in PlayerActionActivate waits until
 * the running sequence is over.
 */
#include "game/interactables/Bed_Interaction.h"

#include "engine/core/GameObject.h"
#include "game/enemies/MaidSystem.h"
#include "game/interactables/HidingCamera.h"
#include "game/player/PlayerManager.h"

namespace game {

MM_REGISTER_TYPE(Bed_Interaction)
void Bed_Interaction::reflect(engine::TypeBuilder<Bed_Interaction>& t) {
    using B = Bed_Interaction;
    t.field("MyPlayerManager", &B::MyPlayerManager)
        .field("BedActive", &B::BedActive)
        .field("PlayerInside", &B::PlayerInside)
        .field("PlayerInside_Action", &B::PlayerInside_Action)
        .field("PlayerActionActivate", &B::PlayerActionActivate)
        .field("MyCollider", &B::MyCollider)
        .field("CinematicCamera", &B::CinematicCamera)
        .field("CinematicCamera_Animator", &B::CinematicCamera_Animator)
        .field("CinematicCamera_TransformPosition", &B::CinematicCamera_TransformPosition)
        .field("CinematicCamera_TransformRotation", &B::CinematicCamera_TransformRotation)
        .field("DisableObjects", &B::DisableObjects);
}

namespace {

// The result holds references into the bed, so the rest pose that Start() stores lands in the
// bed's own fields and is still there for the temporaries built in later frames.
HidingCamera hidingCamera(Bed_Interaction& b) {
    return {b.CinematicCamera, b.CinematicCamera_Animator, b.CinematicCamera_TransformPosition,
            b.CinematicCamera_TransformRotation, b.DisableObjects};
}

} // namespace

void Bed_Interaction::start() {
    BedActive = false;
    PlayerInside = false;
    PlayerInside_Action = false;
    hidingCamera(*this).Start();
}

void Bed_Interaction::update() {
    if (!MyPlayerManager) {
        MyPlayerManager = PlayerManager::MyPlayerManager;
        return;
    }
    BedActive = !MaidSystem::MaidAttacking;

    // This comes before the request check below, so a tap made during the way in is taken in the
    // very frame "Go" ends.
    if (PlayerInside && PlayerInside_Action && hidingCamera(*this).GoingIn(MyPlayerManager.get()))
        PlayerInside_Action = false;
    if (PlayerInside) {
        if (PlayerInside_Action || !PlayerActionActivate) return;
        PlayerInside = false; // come out, starting in this same frame
        PlayerInside_Action = true;
        PlayerActionActivate = false;
    }
    if (PlayerInside_Action && !PlayerInside && hidingCamera(*this).ComingOut(MyPlayerManager.get()))
        PlayerInside_Action = false;
    // A request that waited through the way out sends the player straight back in; the first
    // GoingIn() call follows next frame.
    if (!PlayerInside && !PlayerInside_Action && PlayerActionActivate) {
        PlayerInside = true;
        PlayerInside_Action = true;
        PlayerActionActivate = false;
    }
}

} // namespace game
