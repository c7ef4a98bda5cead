#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class PlayerManager;

// Under the bed: the wardrobe's sequence without doors. The cinematic camera plays "Go" in and
// "Back" out while the player's body is away. Neither going in nor coming out is possible while
// the maid attacks (the action panel asks BedActive for both).
class Bed_Interaction : public engine::Behaviour {
    MM_COMPONENT(Bed_Interaction, engine::Behaviour)

public:
    engine::Handle<PlayerManager> MyPlayerManager; // taken from PlayerManager.MyPlayerManager
    bool BedActive = false;           // the maid is not attacking
    bool PlayerInside = false;        // the player is (or is getting) under the bed
    bool PlayerInside_Action = false; // a go-in or come-out sequence is running
    bool PlayerActionActivate = false;
    engine::Handle<engine::BoxCollider> MyCollider; // the aimable volume (never switched)
    engine::Handle<engine::GameObject> CinematicCamera;
    engine::Handle<engine::Animator> CinematicCamera_Animator; // states and parameters "Go", "Back"
    engine::Vec3 CinematicCamera_TransformPosition{0.0f};      // the camera's rest pose (world)
    engine::Quat CinematicCamera_TransformRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Handle<engine::GameObject>> DisableObjects; // hidden while the player hides

    void start() override;
    void update() override;
};

} // namespace game
