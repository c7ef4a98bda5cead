#pragma once

#include "engine/animation/ClipPlayer.h"
#include "game/horror/ApparitionHorrorAction.h"
#include "game/player/PlayerManager.h"

namespace game {

// A cursed mirror: a ghost's head comes out of the glass screaming, turns to the player and
// drops its jaw while the view is dragged onto it and shakes; it hurts until it is gone.
class CursedGhostMirrorHorrorAction : public ApparitionHorrorAction {
    MM_COMPONENT(CursedGhostMirrorHorrorAction, ApparitionHorrorAction)

public:
    engine::Handle<PlayerManager> MyPlayerManager;
    engine::Handle<engine::ClipPlayer> MyAnimation; // the head coming out of the glass
    bool ActionAnimationFinished = false;
    ObjectRef EventAudioSource; // sounds when activated
    ObjectRef HeadJaw;

    static constexpr float kFovFloor = 30.0f, kZoomRate = 30.0f;
    static constexpr float kJawDrop = 0.07f; // units per second of shaking, down its own up axis

    void start() override;
    void update() override;
};

} // namespace game
