#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

// One named safe sound of SafeAudioManager. The source is made by the manager at creation.
struct Sound {
    MM_RECORD(Sound)

    std::string name;
    std::string clip;            // a generated clip's name or a file under content/sounds
    float volume = 0.75f;        // 0..1
    float volumeVariance = 0.1f; // the played volume varies by up to half of this, either way
    float pitch = 1.0f;
    float pitchVariance = 0.1f;
    bool loop = false;
    std::string mixerGroup;      // not read: the manager's group is used
    engine::Handle<engine::AudioSource> source;
};

} // namespace game
