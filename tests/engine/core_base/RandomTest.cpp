/*
 * Checks the static random generator in three ways: exact output for known seeds, the limits of
 * its ranges, and the spread of large samples. The generator is one shared state, so each test
 * seeds it or sets its state before drawing and does not depend on the others. With fixed seeds
 * the statistical checks give the same result on each run.
 */
#include "engine/core/Random.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using engine::Quat;
using engine::Random;
using engine::Vec2;
using engine::Vec3;

namespace {

// A mixed run of draws, as a replay would consume them.
std::vector<float> drawMixed(int count) {
    // Since whole numbers, floats and points alternate, a change in how many raw numbers one of
    // them uses shifts the values that follow.
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<float>(Random::rangeInt(-50, 50)));
        out.push_back(Random::range(-3.0f, 8.0f));
        out.push_back(Random::insideUnitSphere().x);
    }
    return out;
}

} // namespace

TEST(Random, IsThePcg32Generator) {
    // Reference output of PCG32 (XSH RR) seeded with initial state 42, stream 54.
    Random::setState(Random::State::fromPcgSeed(42, 54));
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(Random::nextUInt(), expected);
}

TEST(Random, ASeedReplaysTheSameSequence) {
    Random::seed(99);
    EXPECT_EQ(Random::seedValue(), 99u);
    std::vector<float> first = drawMixed(50);
    Random::seed(99);
    EXPECT_EQ(drawMixed(50), first);
    Random::seed(100);
    EXPECT_NE(drawMixed(50), first);

    Random::seed(7);
    drawMixed(3);
    // Taken in the middle of a sequence: restoring it must continue from this point, not from the
    // seed, and the reported seed must still be 7.
    Random::State saved = Random::state();
    std::vector<float> afterSave = drawMixed(20);
    Random::setState(saved);
    EXPECT_EQ(drawMixed(20), afterSave);
    EXPECT_EQ(Random::seedValue(), 7u);

    // Replays recorded today must keep playing back: the derivation of ints is part of the format.
    Random::seed(12345);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i)
        ints.push_back(Random::rangeInt(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{16, 67, 41, 59, 94, 63}));
}

TEST(Random, WholeNumbersExcludeTheUpperBound) {
    Random::seed(1);
    struct Case {
        int min, max;
    };
    for (const Case& c : {Case{0, 3}, {-5, -2}, {10, 11}, {-1, 1}}) {
        std::map<int, int> seen;
        for (int i = 0; i < 3000; ++i) {
            int n = Random::rangeInt(c.min, c.max);
            ASSERT_GE(n, c.min);
            ASSERT_LT(n, c.max);
            ++seen[n];
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
        // Each value must reach 80% of an even share; for 0 to 3 that is more than 800 of 3000
        // draws.
        for (const auto& [n, count] : seen)
            EXPECT_GT(count, 3000 / (c.max - c.min) * 8 / 10) << n;
    }
    // An empty or reversed range has nothing to draw from and gives its lower bound.
    EXPECT_EQ(Random::rangeInt(5, 5), 5);
    EXPECT_EQ(Random::rangeInt(5, 3), 5);
    // The width of this range is 2^32 - 1, which overflows if it is computed as a signed int.
    for (int i = 0; i < 100; ++i) {
        int n = Random::rangeInt(INT_MIN, INT_MAX);
        EXPECT_LT(n, INT_MAX);
    }
}

TEST(Random, FloatsIncludeBothEnds) {
    EXPECT_EQ(Random::unitFromBits(0u), 0.0f);
    EXPECT_EQ(Random::unitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Random::unitFromBits(0x000000FFu), 0.0f); // only the top 24 bits count
    EXPECT_NEAR(Random::unitFromBits(0x80000000u), 0.5f, 1e-6f);
    // Its top 24 bits are 0xFFFFFE, one step below the 0xFFFFFF that gives exactly 1.
    EXPECT_LT(Random::unitFromBits(0xFFFFFE00u), 1.0f);

    Random::seed(2);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        sum += v;
        float r = Random::range(5.0f, 2.0f); // reversed arguments
        ASSERT_TRUE(r >= 2.0f && r <= 5.0f) << r;
    }
    // The mean of 10000 uniform draws has a standard error of about 0.003, so 0.02 leaves ample
    // room.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
}

TEST(Random, PointsAndRotationsAreUniform) {
    Random::seed(3);
    constexpr int kDraws = 20000;
    int ballInner = 0, discInner = 0, sphereCap = 0, rotationCap = 0;
    Vec3 ballMean(0), sphereMean(0);
    for (int i = 0; i < kDraws; ++i) {
        Vec3 p = Random::insideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f);
        // Points drawn as a direction with a uniform length would put half of them in this inner
        // ball instead of 0.5³ = 0.125.
        ballInner += glm::length(p) < 0.5f; // an eighth of the volume
        ballMean += p;

        Vec2 c = Random::insideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f);
        discInner += glm::length(c) < 0.5f; // a quarter of the area

        Vec3 s = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
        // The area of a sphere is spread evenly over its height, so the part above 0.5 is 0.5 / 2
        // of the whole.
        sphereCap += s.y > 0.5f; // a quarter of the surface
        sphereMean += s;

        Quat q = Random::rotationUniform();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // A uniform rotation sends a fixed vector to a uniform point on the sphere, so the same
        // quarter applies.
        rotationCap += (q * Vec3(0, 0, 1)).y > 0.5f;
    }
    // With 20000 draws these tolerances are at least four standard deviations wide.
    EXPECT_NEAR(ballInner / double(kDraws), 0.125, 0.01);
    EXPECT_NEAR(discInner / double(kDraws), 0.25, 0.015);
    EXPECT_NEAR(sphereCap / double(kDraws), 0.25, 0.015);
    EXPECT_NEAR(rotationCap / double(kDraws), 0.25, 0.015);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ballMean[i] / kDraws, 0.0, 0.02);
        EXPECT_NEAR(sphereMean[i] / kDraws, 0.0, 0.02);
    }
}
