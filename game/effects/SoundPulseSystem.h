#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/render/Light.h"

#include <vector>

namespace game {

// A light that beats with a sound: while MyAudio plays, the loudness of its FrequencyLow ..
// FrequencyHigh band (from the source's spectrum) lifts MyLight from BaseIntensity by up to
// PulseIntensity, smoothed so that it swells rather than flickers. The Gate's glow keeps time
// with its hum this way. When the sound stops the light settles back to BaseIntensity.
class SoundPulseSystem : public engine::Behaviour {
    MM_COMPONENT(SoundPulseSystem, engine::Behaviour)

public:
    engine::Handle<engine::AudioSource> MyAudio;
    engine::Handle<engine::Light> MyLight;
    float BaseIntensity = 1.0f;
    float PulseIntensity = 2.0f;
    float FrequencyLow = 40.0f;   // Hz
    float FrequencyHigh = 400.0f; // Hz
    float Gain = 30.0f;           // band level to pulse share (0..1 after it)
    float Smoothing = 8.0f;       // 1/s: how fast the light follows the sound
    float Level = 0.0f;           // the smoothed pulse share now, 0..1 (working)

    void update() override;

private:
    std::vector<float> bins_;
};

} // namespace game
