#pragma once

#include "engine/audio/AudioSource.h"
#include "game/horror/FigureHorrorAction.h"

namespace game {

// A Ouija board whose pointer starts to move by itself: the view is pulled onto the pointer (its
// HeadNeck), then the pointer scrapes over the letters until the board falls still at count 20.
class OuijaBoardHorrorAction : public FigureHorrorAction {
    MM_COMPONENT(OuijaBoardHorrorAction, FigureHorrorAction)

public:
    engine::Handle<engine::AudioSource> EventAudioSource;
    engine::Handle<engine::AudioSource> FlechaAudioSource; // the pointer's scrape

    static constexpr float kRelease = 12.0f, kEnd = 20.0f; // s

    void update() override;
};

} // namespace game
