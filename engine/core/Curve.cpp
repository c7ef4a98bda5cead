/*
 * Builds keyframed curves and samples them. evaluate() and addKey() search by bisection, so both
 * rely on keys being sorted by time; the constructor sorts, and addKey() keeps the order.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    sortKeys();
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Avoids dividing by zero below; v1 is ignored.
    if (t0 == t1) return Curve({Keyframe{t0, v0}});
    // With this slope at both ends the cubic reduces to the straight line.
    float slope = (v1 - v0) / (t1 - t0);
    return Curve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

Curve Curve::constant(float t0, float t1, float v) {
    if (t0 == t1) return Curve({Keyframe{t0, v}});
    return Curve({Keyframe{t0, v}, Keyframe{t1, v}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve({Keyframe{t0, v0}});
    // The default tangents of 0 give the flat ends: from 0 to 1, a quarter of the way in yields
    // 0.15625.
    return Curve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

void Curve::sortKeys() {
    // Stable, so keys with equal times keep their given order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int Curve::addKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) return -1;
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

float Curve::evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (!(time > keys.front().time)) return keys.front().value; // also NaN
    // With both ends handled, the search below finds a key with a neighbour before it, and dt is
    // above zero.
    if (time >= keys.back().time) return keys.back().value;
    // First key after time; the segment is [next - 1, next].
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    float dt = k1.time - k0.time;
    // Must come before the arithmetic, where an infinite tangent would yield infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Slopes are per unit of time, while s runs from 0 to 1 across the segment, so they are scaled
    // by its length.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

} // namespace engine
