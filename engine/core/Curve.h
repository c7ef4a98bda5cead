#pragma once

#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per second); an infinite tangent on either
// side of a segment makes it a step that holds the earlier key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed float curve (designers' animation curves, clip curves). Keys are kept sorted by
// time; code that edits `keys` directly calls sortKeys() afterwards. Outside the keys the curve
// holds the end values; between two keys it is the cubic Hermite spline of their values and
// tangents.
class Curve {
public:
    std::vector<Keyframe> keys;

    Curve() = default;
    explicit Curve(std::vector<Keyframe> keyframes);

    // A straight line from (t0, v0) to (t1, v1); one key when t0 == t1.
    static Curve linear(float t0, float v0, float t1, float v1);
    // v from t0 to t1.
    static Curve constant(float t0, float t1, float v);
    // From (t0, v0) to (t1, v1), flat at both ends; one key when t0 == t1.
    static Curve easeInOut(float t0, float v0, float t1, float v1);

    // 0 for an empty curve.
    float evaluate(float time) const;
    // Inserts in time order and returns the key's index; -1 (nothing added) when a key already
    // sits at that time.
    int addKey(const Keyframe& key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value}); }
    void sortKeys();

    // Number of keys.
    int length() const { return static_cast<int>(keys.size()); }
    bool empty() const { return keys.empty(); }
    // Time from the first key to the last (0 with fewer than two keys).
    float duration() const { return keys.size() < 2 ? 0.0f : keys.back().time - keys.front().time; }
};

} // namespace engine
