#pragma once

#include "engine/audio/SynthUtil.h"

#include <cstdint>

namespace engine {

// Knocks of loose things and the sounds of a cursed object. Each is a pure function of its seed
// (mono); the seed also picks the variant (how it bounces, how it is tuned).
class ImpactRecipes {
public:
    // A glass bottle knocked over: bright clinks, a bounce or two and a short roll, ~0.9 s.
    static synth::SynthClip glassKnock(uint64_t seed);
    // A tin can kicked: a thin, rattling metal clatter, ~0.9 s.
    static synth::SynthClip tinKnock(uint64_t seed);
    // A metal bucket struck: a low ring with the handle's rattle, ~1.6 s.
    static synth::SynthClip bucketKnock(uint64_t seed);
    // A wooden toy tumbling: hollow knocks that come quicker and softer, ~0.7 s.
    static synth::SynthClip toyKnock(uint64_t seed);
    // A curse at work: a low, beating drone under whispering air, 6 s that loop.
    static synth::SynthClip curseHum(uint64_t seed);
    // A curse breaking: a dry bone snap, a hiss and a falling groan as it sinks away, ~2.6 s.
    static synth::SynthClip curseBreak(uint64_t seed);
};

} // namespace engine
