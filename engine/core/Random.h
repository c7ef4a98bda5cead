#pragma once

#include "engine/core/Types.h"

#include <cstdint>

namespace engine {

// The application's one seeded generator, used from the frame thread. Whole numbers have an
// exclusive upper bound, floats include both ends. Every value is derived here from a PCG32
// stream with plain integer and IEEE arithmetic, so a seed replays the same sequence on every
// platform and standard library.
class Random {
public:
    // Used until someone seeds, so an unseeded run is reproducible too.
    static constexpr uint32_t kDefaultSeed = 0x4D4D;

    // The whole generator state (PCG32 state and stream, plus the seed it came from).
    struct State {
        uint64_t state = 0;
        uint64_t increment = 0;
        uint32_t seed = 0;

        // PCG32's own seeding (initial state, stream selector).
        static State fromPcgSeed(uint64_t initState, uint64_t streamSelector);
        static State fromSeed(uint32_t seed);
        bool operator==(const State&) const = default;
    };

    static void seed(uint32_t seed);
    static uint32_t seedValue();
    static State state();
    static void setState(const State& state);

    // Next raw 32 bits of the stream.
    static uint32_t nextUInt();
    // min <= n < maxExclusive, without modulo bias; min when maxExclusive <= min.
    static int rangeInt(int min, int maxExclusive);
    // Between min and max, both included; the arguments may come in either order.
    static float range(float min, float max);
    // 0..1, both included.
    static float value();
    // Uniform in the ball / disc of radius 1, and on the sphere's surface.
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static Vec3 onUnitSphere();
    // Uniformly distributed rotation.
    static Quat rotationUniform();

    // The 0..1 value (both ends reachable) that 32 random bits stand for: their top 24 bits
    // over 2^24 - 1.
    static float unitFromBits(uint32_t bits);
};

} // namespace engine
