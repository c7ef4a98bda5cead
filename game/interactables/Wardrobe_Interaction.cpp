/*
 * Runs hiding in a wardrobe as four states held in PlayerInside and PlayerInside_Action: outside
 * (false, false), going in (true, true), hidden (true, false) and coming out (false, true). A tap
 * arrives as PlayerActionActivate and is cleared by the step that accepts it. update moves through
 * the states in a fixed order, calling the camera helper each frame of a sequence until it reports
 * the end, and the doors follow the state.
 */
#include "game/interactables/Wardrobe_Interaction.h"

#include "engine/core/GameObject.h"
#include "game/enemies/MaidSystem.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/HidingCamera.h"
#include "game/player/PlayerManager.h"

namespace game {

MM_REGISTER_TYPE(Wardrobe_Interaction)
void Wardrobe_Interaction::reflect(engine::TypeBuilder<Wardrobe_Interaction>& t) {
    using W = Wardrobe_Interaction;
    t.field("MyPlayerManager", &W::MyPlayerManager)
        .field("WardrobeActive", &W::WardrobeActive)
        .field("PlayerInside", &W::PlayerInside)
        .field("PlayerInside_Action", &W::PlayerInside_Action)
        .field("PlayerActionActivate", &W::PlayerActionActivate)
        .field("MyCollider", &W::MyCollider)
        .field("MyDoors", &W::MyDoors)
        .field("DoorSound", &W::DoorSound)
        .field("CinematicCamera", &W::CinematicCamera)
        .field("CinematicCamera_Animator", &W::CinematicCamera_Animator)
        .field("CinematicCamera_TransformPosition", &W::CinematicCamera_TransformPosition)
        .field("CinematicCamera_TransformRotation", &W::CinematicCamera_TransformRotation)
        .field("DisableObjects", &W::DisableObjects);
}

namespace {

// Built anew for each call, so the helper object itself carries nothing from one frame to the
// next.
HidingCamera hidingCamera(Wardrobe_Interaction& w) {
    return {w.CinematicCamera, w.CinematicCamera_Animator, w.CinematicCamera_TransformPosition,
            w.CinematicCamera_TransformRotation, w.DisableObjects};
}

} // namespace

void Wardrobe_Interaction::start() {
    WardrobeActive = false;
    PlayerInside = false;
    PlayerInside_Action = false;
    hidingCamera(*this).Start();
}

bool Wardrobe_Interaction::DoorsOpen() const {
    // A wardrobe short of its two doors is never enterable.
    if (MyDoors.size() < 2) return false;
    // Doors past the second do not count here, although SetDoors moves them too.
    for (std::size_t i = 0; i < 2; ++i) {
        const Door_Interaction* door = MyDoors[i].get();
        if (!door || !door->open) return false;
    }
    return true;
}

void Wardrobe_Interaction::SetDoors(bool open, bool locked) {
    for (auto& handle : MyDoors)
        if (Door_Interaction* door = handle.get()) {
            door->open = open;
            door->locked = locked;
        }
}

void Wardrobe_Interaction::PlayDoorSound(std::size_t index) {
    if (index < DoorSound.size())
        if (engine::AudioSource* sound = DoorSound[index].get()) sound->Play();
}

void Wardrobe_Interaction::update() {
    // Nothing else runs until the manager is known; the frame that picks it up ends here as well.
    if (!MyPlayerManager) {
        MyPlayerManager = PlayerManager::MyPlayerManager;
        return;
    }
    WardrobeActive = DoorsOpen() && !MaidSystem::MaidAttacking;
    if (engine::BoxCollider* volume = MyCollider.get(); volume && volume->enabled() != WardrobeActive)
        volume->setEnabled(WardrobeActive);

    // The order matters. When GoingIn finishes it clears the action flag, so Inside locks the
    // doors in the same frame. A request made on the last line starts its sequence on the next
    // frame.
    if (PlayerInside && PlayerInside_Action) GoingIn();
    if (PlayerInside && !Inside()) return;
    if (PlayerInside_Action && !PlayerInside) ComingOut();
    if (!PlayerInside && !PlayerInside_Action && PlayerActionActivate) RequestGoingIn();
}

void Wardrobe_Interaction::GoingIn() {
    // A false result leaves both flags set, so update calls this again next frame; the doors stay
    // open until the camera part is done.
    if (!hidingCamera(*this).GoingIn(MyPlayerManager.get())) return;
    SetDoors(false, false);
    PlayDoorSound(1);
    PlayerInside_Action = false;
}

// Has three outcomes: still going in, nothing to do; hidden without a tap, keep the doors shut;
// hidden with a tap, switch to coming out and return true so that update goes on to ComingOut.
bool Wardrobe_Interaction::Inside() {
    if (PlayerInside_Action) return false;
    if (!PlayerActionActivate) {
        // Shut and locked every frame: the player cannot open them from inside.
        SetDoors(false, true);
        return false;
    }
    PlayerInside = false;
    PlayerInside_Action = true;
    SetDoors(true, false);
    PlayDoorSound(0);
    SetDoors(true, true);
    // Consumes the tap. Left set, it would send the player back in as soon as coming out had
    // finished.
    PlayerActionActivate = false;
    return true; // out in this same frame
}

void Wardrobe_Interaction::ComingOut() {
    SetDoors(true, false);
    // While this is false the doors are held open and unlocked; the end shuts them, leaves them
    // unlocked and returns to the outside state.
    if (!hidingCamera(*this).ComingOut(MyPlayerManager.get())) return;
    SetDoors(false, false);
    PlayDoorSound(1);
    PlayerInside_Action = false;
}

void Wardrobe_Interaction::RequestGoingIn() {
    PlayerInside = true;
    PlayerInside_Action = true;
    SetDoors(true, false);
    PlayDoorSound(0);
    SetDoors(true, true);
    // Consumes the tap. Left set, Inside would take it as a wish to leave once the player was in.
    PlayerActionActivate = false;
}

} // namespace game
