#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

// Creaks, knocks, wind: after a random pause of TimerMin..TimerMax seconds of frame time, a
// random clip of MySounds on MyAudio. A clip still playing when the pause ends is left alone and
// that pause passes without a new one.
class RandomSoundSystem : public engine::Behaviour {
    MM_COMPONENT(RandomSoundSystem, engine::Behaviour)

public:
    bool Active = true;
    float Timer = 0.0f;       // s since the pause began
    float TimerRandom = 0.0f; // s, this pause
    float TimerMin = 0.0f;
    float TimerMax = 5.0f;
    engine::Handle<engine::AudioSource> MyAudio;
    std::vector<std::string> MySounds; // clip names
    bool RemoveFromListAfterPlay = false;
    bool DoNotPlayAuto = false;  // only load the clip into the source
    bool PlayAfterFinish = false; // play only if the source is enabled

    void start() override;
    void update() override;
};

} // namespace game
