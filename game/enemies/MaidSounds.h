#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace game {

class MaidSystem;

// The maid's voice, steps and tension, on her fields. One voice source plays every clip: a clip
// of the current category, a random pause, the next clip of whatever category is current then.
struct MaidSounds {
    using Clips = std::vector<engine::Handle<engine::AudioSource>>;

    // The voice step of a category with pauses of up to `longestPause` seconds.
    static void VoiceStep(MaidSystem& maid, const Clips& clips, float longestPause, float dt);
    // A random clip of `clips` on the voice at once (the recoil's cry).
    static void VoiceNow(MaidSystem& maid, const Clips& clips);
    // One step every MaidSystem::kFootstepEvery seconds.
    static void FootstepStep(MaidSystem& maid, float dt);
    // The two tension sounds creep up to a fifth of full volume, or fade and stop.
    static void TensionRise(MaidSystem& maid, float dt);
    static void TensionFall(MaidSystem& maid, float dt);

    static constexpr float kTensionTop = 0.2f;
    static constexpr float kTensionBottom = 0.05f;
    static constexpr float kTensionRate = 0.1f; // volume per second
};

} // namespace game
