#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sounds we generate instead of shipping files, by the names scene files use:
//   drone, menu_ambience, click, stinger, logo_sting, footstep_wood_1 .. footstep_wood_4,
//   breath_calm, breath_tired, breath_scared, breath_panicked, heartbeat, door_creak,
//   pickup_chime, clock_tick, gate_hum (a seamless 8 s loop), gate_open.
// Generation is deterministic: a name and a seed always give the same samples.
class ProceduralSounds {
public:
    static const std::vector<std::string>& names();
    static bool has(std::string_view name);

    // Generated on first use with the name's own seed, then shared. Null (and a warning) for an
    // unknown name.
    static AudioClipPtr get(std::string_view name);
    // A fresh clip for this seed (variations, tests); not cached.
    static AudioClipPtr generate(std::string_view name, uint64_t seed);
    // The seed get() uses for a name.
    static uint64_t defaultSeed(std::string_view name);

    // Frees the cached clips (voices still playing them keep theirs).
    static void clearCache();
};

} // namespace engine
