#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class Door_Interaction;
class PlayerManager;

// A wardrobe to hide in. It can be entered only with both its doors open and the maid not
// attacking; its inside volume (what the aim selects) is enabled only then. Going in swaps the
// player's body for the cinematic camera, which plays its "Go" state; the doors then close and
// stay shut and locked around the player. A second tap opens them, plays "Back" and gives the
// body back. The action panel sends the taps through PlayerActionActivate.
class Wardrobe_Interaction : public engine::Behaviour {
    MM_COMPONENT(Wardrobe_Interaction, engine::Behaviour)

public:
    engine::Handle<PlayerManager> MyPlayerManager; // taken from PlayerManager.MyPlayerManager
    bool WardrobeActive = false;      // enterable: both doors open and the maid not attacking
    bool PlayerInside = false;        // the player is (or is getting) inside
    bool PlayerInside_Action = false; // a go-in or come-out sequence is running
    bool PlayerActionActivate = false;
    engine::Handle<engine::BoxCollider> MyCollider;             // the inside volume
    std::vector<engine::Handle<Door_Interaction>> MyDoors;      // the two doors
    std::vector<engine::Handle<engine::AudioSource>> DoorSound; // [0] opening, [1] closing
    engine::Handle<engine::GameObject> CinematicCamera;
    engine::Handle<engine::Animator> CinematicCamera_Animator; // states and parameters "Go", "Back"
    engine::Vec3 CinematicCamera_TransformPosition{0.0f};      // the camera's rest pose (world)
    engine::Quat CinematicCamera_TransformRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Handle<engine::GameObject>> DisableObjects; // hidden while the player hides

    void start() override;
    void update() override;

private:
    void GoingIn();
    // False when the frame ends here.
    bool Inside();
    void ComingOut();
    void RequestGoingIn();

    bool DoorsOpen() const;
    void SetDoors(bool open, bool locked);
    void PlayDoorSound(std::size_t index);
    void CameraParameters(bool go, bool back);
};

} // namespace game
