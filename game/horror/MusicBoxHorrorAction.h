#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "game/horror/TimedHorrorAction.h"

namespace game {

// A music box that opens and plays its tune by itself. One second near it is enough: it starts
// two seconds of count later, whether the player stayed or not, and falls silent at count 20.
class MusicBoxHorrorAction : public TimedHorrorAction {
    MM_COMPONENT(MusicBoxHorrorAction, TimedHorrorAction)

public:
    engine::Handle<engine::ClipPlayer> HorrorActionAnimation;
    engine::Handle<engine::AudioSource> HorrorActionSound;

    static constexpr float kReset = 1.0f;
    static constexpr float kPlayFrom = 3.0f, kPlayTo = 20.0f; // s

    void start() override;
    void update() override;
};

} // namespace game
