#pragma once

#include "engine/audio/SynthUtil.h"

#include <cstdint>

namespace engine {

// The long generated beds. Both loop seamlessly: tones are tuned to whole cycles per loop and the
// noise is cross-faded over the seam.
class AmbienceRecipes {
public:
    // The house breathing: a low detuned cluster on A with a tritone that comes and goes, a slow
    // filter sweep, ringing metal partials and a wind of filtered noise. [seconds: 4..120]
    static synth::SynthClip drone(uint64_t seed, float seconds);
    // The menu: a soft minor pad, distant bells and wind, 16 s.
    static synth::SynthClip menuAmbience(uint64_t seed);
    // Being hunted: a low string cluster a semitone apart, bowed harder and harder within each
    // breath, under a thin glassy whine that wavers, 8 s. Meant to be faded in and out.
    static synth::SynthClip huntedTension(uint64_t seed);
};

} // namespace engine
