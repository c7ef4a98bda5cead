/*
 * Checks curves evaluated between keyframes by Hermite interpolation, and the key list beneath
 * them. Evaluation relies on keys sorted by time with no time twice, which the constructor and
 * addKey both see to.
 */
#include "engine/core/Curve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Curve;
using engine::Keyframe;

TEST(Curve, EmptyAndSingleKey) {
    EXPECT_EQ(Curve().evaluate(3.0f), 0.0f);
    Curve one({Keyframe{2.0f, 7.0f}});
    for (float t : {-10.0f, 2.0f, 50.0f})
        EXPECT_EQ(one.evaluate(t), 7.0f);
}

TEST(Curve, ClampsOutsideTheKeys) {
    Curve c = Curve::linear(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_EQ(c.evaluate(-5.0f), 10.0f);
    EXPECT_EQ(c.evaluate(1.0f), 10.0f);
    EXPECT_EQ(c.evaluate(3.0f), 20.0f);
    EXPECT_EQ(c.evaluate(99.0f), 20.0f);
    // NaN compares false with every key time, yet it must give a defined result: the first key's
    // value.
    EXPECT_EQ(c.evaluate(std::nanf("")), 10.0f);
}

TEST(Curve, HermiteUsesTangentsScaledBySegmentLength) {
    Curve line = Curve::linear(0.0f, 0.0f, 2.0f, 4.0f);
    // The tangent is the slope between the keys: (4 - 0) / (2 - 0) = 2.
    EXPECT_EQ(line.keys[0].outTangent, 2.0f);
    EXPECT_EQ(line.keys[1].inTangent, 2.0f);
    for (float t : {0.25f, 0.5f, 1.3f, 1.9f})
        EXPECT_NEAR(line.evaluate(t), 2.0f * t, 1e-5f) << t;

    // Flat tangents: the smoothstep shape.
    Curve ease = Curve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-6f);
    // Smoothstep is 3s² - 2s³, so s = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.evaluate(0.25f), 0.15625f, 1e-6f);

    // dt = 2, s = 0.5: m0 = 2 * 2, m1 = -1 * 2 -> 0.125 * 4 + 0.5 * 1 + (-0.125) * (-2) = 1.25.
    Curve shaped({Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{2.0f, 1.0f, -1.0f, 0.0f}});
    EXPECT_NEAR(shaped.evaluate(1.0f), 1.25f, 1e-5f);

    Curve flat = Curve::constant(0.0f, 5.0f, 3.0f);
    for (float t : {0.0f, 2.5f, 5.0f})
        EXPECT_EQ(flat.evaluate(t), 3.0f);
}

TEST(Curve, InfiniteTangentIsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on either side of a segment is enough: the left value holds until the
    // right key's time.
    for (bool onOut : {true, false}) {
        Keyframe k0{0.0f, 1.0f};
        Keyframe k1{1.0f, 5.0f};
        (onOut ? k0.outTangent : k1.inTangent) = inf;
        Curve step({k0, k1, Keyframe{2.0f, 9.0f, 4.0f, 0.0f}});
        EXPECT_EQ(step.evaluate(0.5f), 1.0f);
        EXPECT_EQ(step.evaluate(0.999f), 1.0f);
        EXPECT_EQ(step.evaluate(1.0f), 5.0f);
        EXPECT_GT(step.evaluate(1.5f), 5.0f); // the next segment is smooth again
    }
}

TEST(Curve, KeysStaySortedAndUnique) {
    Curve c;
    // addKey returns the index where the key landed, or -1 if that time is taken; the old value
    // then stays.
    EXPECT_EQ(c.addKey(2.0f, 20.0f), 0);
    EXPECT_EQ(c.addKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.addKey(1.0f, 10.0f), 1);
    EXPECT_EQ(c.addKey(1.0f, 99.0f), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys[1].value, 10.0f);
    EXPECT_EQ(c.duration(), 2.0f);

    Curve unsorted({Keyframe{3.0f, 30.0f}, Keyframe{1.0f, 10.0f}});
    EXPECT_EQ(unsorted.keys.front().time, 1.0f);
    // Equal start and end times leave one key, so no segment has zero length.
    EXPECT_EQ(Curve::linear(1.0f, 4.0f, 1.0f, 8.0f).length(), 1);
}
