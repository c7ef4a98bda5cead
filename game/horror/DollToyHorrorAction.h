#pragma once

#include "engine/animation/ClipPlayer.h"
#include "game/horror/TimedHorrorAction.h"
#include "game/player/PlayerManager.h"

namespace game {

// A toy doll that comes alive: after three seconds of the player near it, it plays its clip
// while the view is pulled onto its face and narrows; the look is given back at count 5.
class DollToyHorrorAction : public TimedHorrorAction {
    MM_COMPONENT(DollToyHorrorAction, TimedHorrorAction)

public:
    engine::Handle<PlayerManager> MyPlayerManager; // whose look is locked
    engine::Handle<engine::ClipPlayer> MyAnimation;
    bool ActionAnimationFinished = false; // the clip has been started
    engine::Handle<engine::GameObject> HeadNeck; // the camera is pulled toward it

    static constexpr float kReset = 3.0f;                      // s of count that commit it
    static constexpr float kPullFrom = 3.0f, kPullTo = 5.2f;   // s
    static constexpr float kRelease = 5.0f, kEnd = 6.0f;       // s
    static constexpr float kFovFloor = 20.0f, kZoomRate = 30.0f; // degrees, degrees per second

    void start() override;
    void update() override;
};

} // namespace game
