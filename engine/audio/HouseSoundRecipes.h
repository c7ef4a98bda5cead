#pragma once

#include <cstdint>

#include "engine/audio/SynthUtil.h"

namespace engine {

// The old house's own noises between the scares: a floorboard settling, knocks somewhere far off
// in the walls, a gust against the windows. Mono, for positional sources.
class HouseSoundRecipes {
public:
    static synth::SynthClip floorCreak(uint64_t seed);   // ~0.9 s stick-slip of a loaded board
    static synth::SynthClip distantKnock(uint64_t seed); // ~1.6 s, three dull knocks behind a wall
    static synth::SynthClip windGust(uint64_t seed);     // ~4 s swell of band-passed noise
};

} // namespace engine
