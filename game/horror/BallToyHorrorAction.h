#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

// A child's ball that bounces by itself for a few seconds once it is armed: each thing its
// trigger volume meets knocks (never over itself), until the player touches it; from then on it
// is silent. The behaviour leaves the ball 5.2 s after it started.
class BallToyHorrorAction : public engine::Behaviour {
    MM_COMPONENT(BallToyHorrorAction, engine::Behaviour)

public:
    bool Finish = false;      // the player has touched the ball's volume
    float FinishTimer = 0.0f; // s since the behaviour started
    engine::Handle<engine::AudioSource> MyAudioSource;

    static constexpr float kEnd = 5.2f; // s

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
