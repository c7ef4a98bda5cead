#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerManager;

// What the wardrobe and the bed share: the cinematic camera that stands in for the player's body
// while the player hides, its "Go" and "Back" states, and the objects hidden meanwhile.
struct HidingCamera {
    engine::Handle<engine::GameObject>& camera;
    engine::Handle<engine::Animator>& animator;
    engine::Vec3& restPosition;
    engine::Quat& restRotation;
    const std::vector<engine::Handle<engine::GameObject>>& disableObjects;

    // Once before the first frame: remembers the camera's pose and puts it away.
    void Start();
    // A frame of going in: camera shown playing "Go", the body and the hidden objects away.
    // True in the frame "Go" has ended (its parameters are then cleared).
    bool GoingIn(PlayerManager* player);
    // A frame of coming out, playing "Back". In the frame it has ended: the hidden objects back,
    // the book button refreshed, the body back, the camera in its rest pose and away; true.
    bool ComingOut(PlayerManager* player);

private:
    // Parameters are written only while the camera is shown.
    void Parameters(bool go, bool back);
    bool Ended(const char* state) const;
    void ShowDisableObjects(bool shown);
};

} // namespace game
