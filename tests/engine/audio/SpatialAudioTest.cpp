/*
 * Checks the maths that turns a listener pose and a source position into gain, direction and
 * spread. The cases call static functions with hand-computed inputs, so they need no set-up and
 * share no state. Distance attenuation is tested alone first, then evaluate, which returns all
 * three results in one SpatialMix.
 */
#include "engine/audio/SpatialAudio.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The gain is min / clamp(distance, min, max): full inside the minimum, then falling as 1/d, then
// holding its last value beyond the maximum. With min 3 and max 50, distance 6 gives 3 / 6 = 0.5.
TEST(SpatialAudio, InverseDistanceClamped) {
    struct Case {
        float distance, minDistance, maxDistance, expected;
    };
    for (const Case& c :
         {Case{0.0f, 1.0f, 10.0f, 1.0f}, Case{1.0f, 1.0f, 10.0f, 1.0f}, Case{4.0f, 1.0f, 10.0f, 0.25f},
          Case{10.0f, 1.0f, 10.0f, 0.1f}, Case{500.0f, 1.0f, 10.0f, 0.1f}, Case{6.0f, 3.0f, 50.0f, 0.5f},
          Case{5.0f, 0.0f, 10.0f, 0.01f / 5.0f}, // min raised to 1 cm
          Case{5.0f, 2.0f, 1.0f, 1.0f}}) {       // max below min: flat
        EXPECT_NEAR(SpatialAudio::distanceAttenuation(c.distance, c.minDistance, c.maxDistance), c.expected,
                    1e-6)
            << "d=" << c.distance << " min=" << c.minDistance << " max=" << c.maxDistance;
    }
}

// World poses here have +X on the right when facing +Z, while OpenAL looks along -Z, so a source
// straight ahead must come out as (0, 0, -1).
TEST(SpatialAudio, DirectionIsInTheListenersFrameOnOpenAlAxes) {
    const AudioListenerPose facingZ{Vec3(0.0f), Vec3(0, 0, 1), Vec3(0, 1, 0)};
    struct Case {
        AudioListenerPose listener;
        Vec3 source;
        Vec3 expected;
    };
    // The listener is away from the origin, so the case fails if the source position is not made
    // relative to it first.
    const AudioListenerPose facingX{Vec3(10, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    const AudioListenerPose lookingUp{Vec3(0.0f), Vec3(0, 1, 0), Vec3(0, 0, -1)};
    for (const Case& c : {
             Case{facingZ, Vec3(0, 0, 5), Vec3(0, 0, -1)},  // ahead
             Case{facingZ, Vec3(2, 0, 0), Vec3(1, 0, 0)},   // right
             Case{facingZ, Vec3(0, 3, 0), Vec3(0, 1, 0)},   // above
             Case{facingZ, Vec3(0, 0, -1), Vec3(0, 0, 1)},  // behind
             Case{facingX, Vec3(10, 0, -4), Vec3(1, 0, 0)}, // -Z is right of someone facing +X
             Case{lookingUp, Vec3(0, 7, 0), Vec3(0, 0, -1)},
         }) {
        const SpatialMix mix = SpatialAudio::evaluate(c.listener, c.source, 1.0f, 1.0f, 100.0f);
        EXPECT_NEAR(glm::length(mix.direction - c.expected), 0.0f, 1e-5f)
            << "source " << c.source.x << "," << c.source.y << "," << c.source.z;
    }
}

TEST(SpatialAudio, BlendMovesGainAndSpreadTowards2D) {
    const AudioListenerPose listener;
    const SpatialMix full = SpatialAudio::evaluate(listener, Vec3(0, 0, 8), 1.0f, 1.0f, 100.0f);
    // Half blend lies midway between the 2D gain of 1 and the 3D gain of 1/8: (1 + 0.125) / 2 =
    // 0.5625. Spread is 1 - blend.
    const SpatialMix half = SpatialAudio::evaluate(listener, Vec3(0, 0, 8), 0.5f, 1.0f, 100.0f);
    EXPECT_NEAR(full.attenuation, 0.125f, 1e-6f);
    EXPECT_NEAR(half.attenuation, 0.5625f, 1e-6f);
    EXPECT_FLOAT_EQ(full.spread, 0.0f);
    EXPECT_FLOAT_EQ(half.spread, 0.5f);

    // A source on the listener has no direction; a degenerate pose still gives a usable frame.
    EXPECT_EQ(SpatialAudio::evaluate(listener, Vec3(0.0f), 1.0f, 1.0f, 10.0f).direction, Vec3(0.0f));
    // A zero forward vector cannot be normalised. Just the length of the result is checked, which
    // leaves open which way the fallback frame points.
    const AudioListenerPose broken{Vec3(0.0f), Vec3(0.0f), Vec3(0, 0, 1)};
    const SpatialMix fallback = SpatialAudio::evaluate(broken, Vec3(0, 0, 3), 1.0f, 1.0f, 10.0f);
    EXPECT_NEAR(glm::length(fallback.direction), 1.0f, 1e-5f);
}

} // namespace
} // namespace engine
