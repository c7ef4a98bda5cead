#pragma once

#include "game/horror/TimedHorrorAction.h"

namespace game {

// A television that switches itself on: a glitching picture, static and a voice, the view drawn
// onto the screen until count 10. It waits while the player is near the doll "Dolly".
class TvGlitchHorrorAction : public TimedHorrorAction {
    MM_COMPONENT(TvGlitchHorrorAction, TimedHorrorAction)

public:
    engine::Handle<engine::GameObject> MyMesh;           // the glitch picture, inactive until it shows
    engine::Handle<engine::GameObject> EventAudioSource; // sounds that play when activated
    engine::Handle<engine::GameObject> GlitchAudioSource;
    // True while the Dolly event holds the player: the television must not start meanwhile.
    static inline bool DollyHorrorActionActivity = false;

    static constexpr float kReset = 3.0f;
    static constexpr float kEnd = 10.0f; // s: the view is given back and the event ends
    static constexpr float kFovFloor = 20.0f, kZoomRate = 25.0f;

    void start() override;
    void update() override;
};

} // namespace game
