#pragma once

#include "engine/audio/SynthUtil.h"

#include <cstdint>

namespace engine {

// The short generated sounds: hits, UI, stings. Each is a pure function of its seed (mono).
class SoundRecipes {
public:
    // A small mechanical button: press and release clicks, ~80 ms.
    static synth::SynthClip click(uint64_t seed);
    // Two seconds that loop as a pendulum clock: "tick" at 0 s, lower "tock" at 1 s.
    static synth::SynthClip clockTick(uint64_t seed);
    // One step on old floorboards (heel, toe, board resonance, grit); the seed picks the variant.
    // withCreak adds a short board creak.
    static synth::SynthClip footstepWood(uint64_t seed, bool withCreak);
    // Two beats ("lub-dub" each) at ~62 bpm that loop; raise the pitch for a faster heart.
    static synth::SynthClip heartbeat(uint64_t seed);
    // A slow door hinge: stick-slip pulses ringing wooden resonances, ~1.7 s plus room.
    static synth::SynthClip doorCreak(uint64_t seed);
    // A soft three-note bell rising (item picked up), ~1.6 s.
    static synth::SynthClip pickupChime(uint64_t seed);
    // The scare: a low slam, a screeching dissonant string cluster and a shriek, ~3.2 s.
    static synth::SynthClip stinger(uint64_t seed);
    // The studio logo: a minor chord rising a fourth into a bell and a low swell, ~2.9 s.
    static synth::SynthClip logoSting(uint64_t seed);
};

} // namespace engine
