#pragma once

#include "engine/audio/SynthUtil.h"

#include <cstdint>

namespace engine {

// The player's breathing, four loops of rising intensity. Louder and faster as it climbs, so the
// game can cross-fade between neighbours at the same volume setting.
class BreathRecipes {
public:
    enum class Intensity { Calm, Tired, Scared, Panicked };

    // Whole breath cycles (inhale, exhale) placed round a loop of about 11-13 s.
    static synth::SynthClip breathing(Intensity intensity, uint64_t seed);
};

} // namespace engine
