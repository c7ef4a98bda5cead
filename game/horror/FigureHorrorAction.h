#pragma once

#include "engine/animation/ClipPlayer.h"
#include "game/horror/TimedHorrorAction.h"
#include "game/player/PlayerManager.h"

namespace game {

// The timed events that come alive in a figure (the doll toy, the doll "Dolly", the Ouija
// board): from count 3 to 5.2 they start the figure's clip once and pull the view toward its
// neck, narrowing it to 20 degrees at 30 a second, the count running double meanwhile.
class FigureHorrorAction : public TimedHorrorAction {
    MM_COMPONENT(FigureHorrorAction, TimedHorrorAction)

public:
    engine::Handle<PlayerManager> MyPlayerManager; // whose look is locked
    engine::Handle<engine::ClipPlayer> MyAnimation;
    bool ActionAnimationFinished = false;        // the clip has been started
    engine::Handle<engine::GameObject> HeadNeck; // the camera is pulled toward it

    static constexpr float kReset = 3.0f;                    // s of count that commit it
    static constexpr float kPullFrom = 3.0f, kPullTo = 5.2f; // s
    static constexpr float kFovFloor = 20.0f, kZoomRate = 30.0f;

    void start() override;

protected:
    bool InPull() const { return Timer >= kPullFrom && Timer <= kPullTo; }
    // One frame of the pull phase, its +dt included.
    void Pull(float dt);
};

} // namespace game
