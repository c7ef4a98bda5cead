#pragma once

#include "engine/audio/AudioSource.h"
#include "game/horror/FigureHorrorAction.h"

namespace game {

// The doll "Dolly": like the doll toy it pulls the view onto its face, then its neck cracks and
// its head turns after the player. While the player is near it the television stays quiet.
class DollyHorrorAction : public FigureHorrorAction {
    MM_COMPONENT(DollyHorrorAction, FigureHorrorAction)

public:
    engine::Handle<engine::AudioSource> EventAudioSource;
    engine::Handle<engine::AudioSource> BoneBreakAudioSource;

    static constexpr float kRelease = 8.0f, kEnd = 10.0f; // s; the neck breaks after kPullTo

    void update() override;
};

} // namespace game
