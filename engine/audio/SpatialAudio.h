#pragma once

#include "engine/audio/AudioTypes.h"
#include "engine/core/Types.h"

namespace engine {

// How a positional voice sounds from the listener: computed on the CPU so every backend agrees
// and OpenAL only pans (its own distance model is switched off).
struct SpatialMix {
    // Gain factor from distance, already blended with 1 by (1 - spatialBlend). 0..1.
    float attenuation = 1.0f;
    // Direction to the source in the listener's frame, OpenAL axes (+X right, +Y up, -Z ahead);
    // unit length, or zero when the source sits on the listener.
    Vec3 direction{0.0f};
    // 0 = a point in that direction, 1 = all around (spatialBlend 0).
    float spread = 0.0f;
};

class SpatialAudio {
public:
    // Inverse distance, clamped: 1 inside minDistance, minDistance / d out to maxDistance, constant
    // beyond. Distances in metres; minDistance is raised to 0.01 and maxDistance to minDistance.
    static float distanceAttenuation(float distance, float minDistance, float maxDistance);

    // spatialBlend 0..1 (0 = not positional at all, 1 = fully positional).
    static SpatialMix evaluate(const AudioListenerPose& listener, Vec3 sourcePosition, float spatialBlend,
                               float minDistance, float maxDistance);
};

} // namespace engine
