#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "game/horror/TimedHorrorAction.h"

namespace game {

// A rocking horse that starts to rock by itself with a creak once the player has stood near it
// for three seconds. It never takes the view, but it gives the look back from count 5 on.
class HorseToyHorrorAction : public TimedHorrorAction {
    MM_COMPONENT(HorseToyHorrorAction, TimedHorrorAction)

public:
    engine::Handle<engine::ClipPlayer> MyAnimation;
    bool ActionAnimationFinished = false; // the clip and the sound have been started
    engine::Handle<engine::AudioSource> HorseMoveSound;

    static constexpr float kReset = 3.0f;
    static constexpr float kStartFrom = 3.0f, kStartTo = 5.2f; // s
    static constexpr float kUnlock = 5.0f, kEnd = 7.0f;        // s

    void start() override;
    void update() override;
};

} // namespace game
