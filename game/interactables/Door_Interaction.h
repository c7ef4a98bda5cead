#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace game {

// A door, drawer or furniture door: rotates about one local axis by a fixed angle (hinged) or
// slides between two local positions (drawer). `open` is the wanted state; the door eases toward
// it. The player's tap asks through `PlayerActionActivate`, which waits for the lock and for a
// tap-started move to end; enemies, hiding places and the gate write `open` directly.
class Door_Interaction : public engine::Behaviour {
    MM_COMPONENT(Door_Interaction, engine::Behaviour)

public:
    enum class doorType { RotatingDoor = 0, SlidingDoor = 1 };
    enum class axis { X = 0, Y = 1, Z = 2 };

    bool DoorActive = false; // kept for the scene data; nothing reads it
    doorType doorMovementType = doorType::RotatingDoor;
    bool open = false;
    bool locked = false;
    float maxDistance = 2.0f; // not read
    float rotateAngle = 90.0f; // degrees added to the closed angle about rotateAxis
    float speed = 1.0f;        // 1/s: a move ends at the latest 1 / speed seconds after it began
    axis rotateAxis = axis::Y;
    engine::Vec3 startingPosition{0.0f}; // closed local position of a sliding door
    engine::Vec3 endingPosition{0.0f};   // open local position of a sliding door
    std::string keyToPress = "e";        // not read
    bool HideObjectsInside = false;
    std::vector<engine::Handle<engine::GameObject>> MyHideObjectsInside;
    engine::Quat originRotation{1.0f, 0.0f, 0.0f, 0.0f}; // closed world rotation, taken at start
    engine::Quat openRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float r = 0.0f;          // easing factor of the current move
    bool OpenBackup = false; // the state the door last arrived at
    bool opening = false;    // a move started by a request is under way
    bool PlayerActionActivate = false;
    bool MaidActionActivate = false;

    void start() override;
    void update() override;
    // True from the first frame of a move until it arrives.
    bool moving() const { return moving_; }

    // Within this distance a sliding door snaps onto its target and arrives.
    static constexpr float kSnapDistance = 0.005f;
    // Within this angle (degrees) a rotating door snaps shut and arrives.
    static constexpr float kSnapAngle = 0.1f;

private:
    void moveSliding(const engine::Vec3& target);
    void moveRotating(const engine::Quat& target);
    void showContents(bool shown);
    void arrive();

    bool moving_ = false; // between the first frame of a move and its arrival
};

} // namespace game

MM_ENUM_NAMES(game::Door_Interaction::doorType, "RotatingDoor", "SlidingDoor")
MM_ENUM_NAMES(game::Door_Interaction::axis, "X", "Y", "Z")
