#pragma once

#include "engine/core/Reflect.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace game {

class PlayerManager;
class PlayerActionConnection;

// Aims through the crosshair every physics step: selects the interactable under it by tag (within
// reach), shows the action panel with the matching icon or clears it, and tells the enemies'
// camera sensors whether the player looks straight at the maid.
class PlayerActionSystem : public engine::Behaviour {
    MM_COMPONENT(PlayerActionSystem, engine::Behaviour)

public:
    static constexpr float kReach = 2.4f;     // units: how far the player can act
    static constexpr float kMaidSight = 7.0f; // units: how far a look at the maid counts

    engine::Handle<PlayerManager> MyPlayerManager;   // not read
    engine::Handle<engine::GameObject> PlayerAction; // the action panel (carries PlayerActionConnection)
    static inline bool MaidCameraSensor = false;
    static inline engine::Handle<engine::GameObject> MyDoor, MyLightSwitch, MyWardrobe, MyBed;
    engine::Handle<engine::GameObject> MyTelephone;
    static inline engine::Handle<engine::GameObject> MyBookOfCurses, MyBookOfCursesTool, MyHeal, MyCurtain;
    engine::Handle<engine::RectTransform> Crosshair; // its screen position is the aiming point
    bool SelectionExit = false;                      // the panel has been cleared since the last selection
    engine::Ray ray;
    std::optional<engine::RaycastHit> hit;
    engine::Handle<engine::GameObject> selection; // the last object hit

    void start() override;
    void fixedUpdate() override;

    // The ray from the player's camera through the crosshair; none without a camera.
    std::optional<engine::Ray> AimRay() const;

private:
    PlayerActionConnection* Panel() const;
    // Tries the tag table on the hit object; true when it selected something.
    bool Select(engine::GameObject& target, PlayerActionConnection* panel);
    void ClearSelection(PlayerActionConnection* panel);
};

} // namespace game
