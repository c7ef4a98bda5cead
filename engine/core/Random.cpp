#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The stream every seeded run uses; only the seed varies between runs.
constexpr uint64_t kStream = 0x4D6172726F776D65ull;

uint32_t step(Random::State& s) {
    uint64_t old = s.state;
    s.state = old * 6364136223846793005ull + s.increment;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

Random::State& current() {
    static Random::State s = Random::State::fromSeed(Random::kDefaultSeed);
    return s;
}

} // namespace

Random::State Random::State::fromPcgSeed(uint64_t initState, uint64_t streamSelector) {
    State s;
    s.increment = (streamSelector << 1u) | 1u;
    step(s);
    s.state += initState;
    step(s);
    return s;
}

Random::State Random::State::fromSeed(uint32_t seed) {
    State s = fromPcgSeed(seed, kStream);
    s.seed = seed;
    return s;
}

void Random::seed(uint32_t seed) {
    current() = State::fromSeed(seed);
}
uint32_t Random::seedValue() {
    return current().seed;
}
Random::State Random::state() {
    return current();
}
void Random::setState(const State& state) {
    current() = state;
}

uint32_t Random::nextUInt() {
    return step(current());
}

int Random::rangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Reject the few low values that would make some results more likely than others.
    uint32_t threshold = (0u - span) % span;
    uint32_t r = nextUInt();
    while (r < threshold)
        r = nextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::unitFromBits(uint32_t bits) {
    return static_cast<float>(static_cast<double>(bits >> 8u) / 16777215.0);
}

float Random::value() {
    return unitFromBits(nextUInt());
}

float Random::range(float min, float max) {
    float t = value();
    // Written so that t = 0 and t = 1 land exactly on the ends.
    float r = min * (1.0f - t) + max * t;
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    // Points of the ball pushed out to its surface are uniform on it; near the centre the
    // direction would be too coarse, so those are drawn again.
    for (;;) {
        Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        float sqr = glm::dot(p, p);
        if (sqr <= 1.0f && sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quat Random::rotationUniform() {
    // A uniform point on the unit 3-sphere is a uniform rotation.
    for (;;) {
        Vec4 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        float sqr = glm::dot(p, p);
        if (sqr <= 1.0f && sqr > 1e-4f) {
            p /= std::sqrt(sqr);
            return Quat(p.w, p.x, p.y, p.z);
        }
    }
}

} // namespace engine
