/*
 * Turns a listener pose and a source position into the gain, direction and spread of one voice.
 * evaluate() takes the distance gain from distanceAttenuation(), pulls it toward 1 as the blend
 * falls, then projects the source offset onto the listener's axes. No state is kept, so calls do
 * not depend on each other.
 */
#include "engine/audio/SpatialAudio.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinimumDistance = 0.01f;

Vec3 normalizedOr(Vec3 v, Vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-6f && std::isfinite(length) ? v / length : fallback;
}

} // namespace

float SpatialAudio::distanceAttenuation(float distance, float minDistance, float maxDistance) {
    const float nearest = std::max(minDistance, kMinimumDistance);
    const float farthest = std::max(maxDistance, nearest);
    // Tested before the clamp because std::clamp would let NaN through; such a distance gets the
    // quietest gain.
    if (!std::isfinite(distance)) return nearest / farthest;
    const float d = std::clamp(distance, nearest, farthest);
    // With limits 2 and 10, a distance of 5 gives 0.4 and a distance of 50 gives 0.2.
    return nearest / d;
}

SpatialMix SpatialAudio::evaluate(const AudioListenerPose& listener, Vec3 sourcePosition, float spatialBlend,
                                  float minDistance, float maxDistance) {
    SpatialMix mix;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const Vec3 offset = sourcePosition - listener.position;
    const float distance = glm::length(offset);
    mix.attenuation = 1.0f + (distanceAttenuation(distance, minDistance, maxDistance) - 1.0f) * blend;
    mix.spread = 1.0f - blend;

    // Listener basis in our left-handed frame: right = up x forward.
    const Vec3 forward = normalizedOr(listener.forward, Vec3(0.0f, 0.0f, 1.0f));
    // The zero fallback marks a degenerate cross product for the test below.
    Vec3 right = normalizedOr(glm::cross(listener.up, forward), Vec3(0.0f));
    if (right == Vec3(0.0f)) // up parallel to forward: any perpendicular will do
        right = normalizedOr(glm::cross(std::abs(forward.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), forward),
                             Vec3(1.0f, 0.0f, 0.0f));
    const Vec3 up = glm::cross(forward, right);

    // Too close or non-finite, the direction stays zero, which avoids dividing by it.
    if (distance > 1e-4f && std::isfinite(distance)) {
        const Vec3 local(glm::dot(offset, right), glm::dot(offset, up), glm::dot(offset, forward));
        // OpenAL is right-handed with the listener looking down -Z.
        mix.direction = Vec3(local.x, local.y, -local.z) / distance;
    }
    return mix;
}

} // namespace engine
