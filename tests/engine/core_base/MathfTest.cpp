/*
 * Checks the mathf functions against values that can be worked out by hand: Euler angles,
 * quaternions, scalar helpers, smoothing, noise and vectors. Quaternions are compared as
 * rotations, read-back angles modulo 360 and vectors component by component, each through a small
 * helper. Many cases fix what happens at the edges: zero vectors, opposite directions, parameters
 * outside 0 to 1, and values that are not finite. The tests share only the axis constants, so they
 * can run in any order.
 */
#include "engine/core/Mathf.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace m = engine::mathf;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

const Vec3 kRight(1, 0, 0);
const Vec3 kUp(0, 1, 0);
const Vec3 kForward(0, 0, 1);

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
bool sameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f) {
    // For unit quaternions the dot is the cosine of half the angle between them. The default
    // tolerance therefore still accepts rotations about half a degree apart.
    return std::fabs(m::dot(a, b)) > 1.0f - tolerance;
}

// Each read-back angle must lie in [0, 360) and match the expected angle modulo 360.
void expectEulerNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(actual[i], 0.0f);
        EXPECT_LT(actual[i], 360.0f);
        // The comparison goes through deltaAngle so that 359.9999 read for an expected 0 counts as
        // an error of 0.0001, not of nearly 360.
        EXPECT_NEAR(m::deltaAngle(actual[i], expected[i]), 0.0f, tolerance)
            << "axis " << i << " read " << actual[i];
    }
}

} // namespace

TEST(MathfEuler, FollowsTheLeftHandedYUpConvention) {
    expectNear(m::rotate(m::euler(0, 90, 0), kForward), kRight); // yaw right
    expectNear(m::rotate(m::euler(90, 0, 0), kForward), -kUp);   // pitch down
    expectNear(m::rotate(m::euler(0, 0, 90), kRight), kUp);      // roll
    // Order Z, then X, then Y: pitching first keeps the view straight down whatever the yaw...
    expectNear(m::rotate(m::euler(90, 90, 0), kForward), -kUp);
    // ...and rolling happens before pitching.
    expectNear(m::rotate(m::euler(90, 0, 90), kRight), kForward);
    EXPECT_TRUE(sameRotation(m::euler(Vec3(10, 20, 30)), m::euler(10, 20, 30)));
}

// Angles go to a quaternion and back, and the result must be one fixed choice among the equivalent
// triples. Building the rotation again from that choice proves it still means the same turn, even
// where the numbers differ from the input.
TEST(MathfEuler, ReadsBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // At pitch 90 the rotation depends only on yaw minus roll, so 30 and 20 read back as yaw 10.
    // At pitch -90 it depends on their sum, which gives 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{10, 20, 30}, {10, 20, 30}},  {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},     {{100, 0, 0}, {80, 180, 180}}, // pitch past the pole reads as the
                                                                      // equivalent under 90
        {{45, 180, 0}, {45, 180, 0}},  {{90, 30, 0}, {90, 30, 0}},    // gimbal: roll reads 0...
        {{90, 30, 20}, {90, 10, 0}}, // ...and the yaw takes the combined turn
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
        Vec3 e = m::eulerAngles(m::euler(c.in));
        expectEulerNear(e, c.out);
        EXPECT_TRUE(sameRotation(m::euler(e), m::euler(c.in)));
    }
}

TEST(MathfEuler, RoundTripsEveryRotationIncludingNearThePoles) {
    std::vector<Vec3> angles;
    // The pitches crowd around 90 and -90, where yaw and roll merge and rounding hurts most, and
    // two lie past the pole. Input angles need not come back there, so the loop below compares
    // rotations instead.
    for (float pitch : {-90.0f, -89.999f, -45.0f, 0.0f, 30.0f, 89.99f, 89.9999f, 90.0f, 90.001f, 135.0f})
        for (float yaw : {0.0f, 37.0f, 180.0f, 299.0f})
            for (float roll : {0.0f, 15.0f, -170.0f})
                angles.emplace_back(pitch, yaw, roll);
    for (const Vec3& a : angles) {
        Quat q = m::euler(a);
        Vec3 e = m::eulerAngles(q);
        EXPECT_TRUE(sameRotation(m::euler(e), q))
            << a.x << "," << a.y << "," << a.z << " read " << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(e[i] >= 0.0f && e[i] < 360.0f) << e[i];
    }
}

TEST(MathfRotation, LookRotationMapsForwardAndKeepsUpUp) {
    EXPECT_TRUE(sameRotation(m::lookRotation(kRight), m::euler(0, 90, 0)));
    EXPECT_TRUE(sameRotation(m::lookRotation(-kUp), m::euler(90, 0, 0))); // parallel to up: straight down
    // A zero vector has no direction to look in; the identity is expected rather than NaN.
    EXPECT_TRUE(sameRotation(m::lookRotation(Vec3(0)), m::identity()));

    Vec3 forward(1, 2, 3);
    Vec3 up(0.3f, 1, -0.2f);
    Quat q = m::lookRotation(forward, up);
    expectNear(m::rotate(q, kForward), m::normalized(forward));
    Vec3 localUp = m::rotate(q, kUp);
    // The given up is not perpendicular to forward (their dot is 0.3 + 2 - 0.6 = 1.7). The
    // resulting up can only lean towards it while staying at right angles to forward, and these
    // checks ask for just that.
    EXPECT_GT(m::dot(localUp, up), 0.0f);
    EXPECT_NEAR(m::dot(localUp, forward), 0.0f, 1e-5f);
    // The order of the cross product carries the handedness: cross(forward, up) would point left.
    expectNear(m::rotate(q, kRight), m::normalized(m::cross(up, forward)));

    // Forward is parallel to the default up, so their cross product is zero and gives no right
    // axis. The result must still be a unit quaternion, and the length 5 must not matter.
    Quat lookUp = m::lookRotation(kUp * 5.0f);
    expectNear(m::rotate(lookUp, kForward), kUp);
    EXPECT_NEAR(std::sqrt(m::dot(lookUp, lookUp)), 1.0f, 1e-6f);
}

TEST(MathfRotation, EqualityThresholdAndAngleBetween) {
    Quat q = m::euler(10, 20, 30);
    // dot > 0.999999 is a turn under about 0.162 degrees.
    EXPECT_TRUE(m::quaternionsEqual(q, q * m::angleAxis(0.1f, kUp)));
    // A turn of 0.25 degrees has a dot of cos(0.125 degrees), about 0.9999976, just under the
    // threshold. For 0.1 degrees it is about 0.9999996, just over.
    EXPECT_FALSE(m::quaternionsEqual(q, q * m::angleAxis(0.25f, kUp)));
    EXPECT_FALSE(m::quaternionsEqual(q, -q)); // plain dot: the negated quaternion is not "equal"
    // Exactly 0, not 0.1: a pair within the equality threshold reports no angle at all.
    EXPECT_EQ(m::angle(q, q * m::angleAxis(0.1f, kUp)), 0.0f);
    EXPECT_NEAR(m::angle(q, q * m::angleAxis(0.25f, kUp)), 0.25f, 0.01f);
    EXPECT_NEAR(m::angle(q, -q), 0.0f, 1e-3f);
    EXPECT_NEAR(m::angle(m::identity(), m::euler(0, 90, 0)), 90.0f, 1e-3f);
    // The angle is that of the smaller turn, so a yaw of 270 counts as 90 the other way.
    EXPECT_NEAR(m::angle(m::identity(), m::euler(0, 270, 0)), 90.0f, 1e-3f);
}

TEST(MathfRotation, InterpolationTakesTheShortWayAndClamps) {
    Quat from = m::identity();
    Quat to = m::euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(m::qslerp(from, to, 0.5f), m::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(m::qslerp(from, to, 2.0f), to));
    EXPECT_TRUE(sameRotation(m::qslerpUnclamped(from, to, 2.0f), m::euler(0, 180, 0)));
    // The negated target is the same rotation but has a negative dot with the start. Without a
    // sign flip the halfway point would lie on the long way round, at yaw -135 instead of 45.
    EXPECT_TRUE(sameRotation(m::qslerp(from, -to, 0.5f), m::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(m::qlerp(from, -to, 0.5f), m::euler(0, 45, 0)));
    Quat l = m::qlerp(from, to, 0.3f);
    // Mixing components linearly shortens a quaternion, so qlerp has to normalize its result.
    EXPECT_NEAR(m::dot(l, l), 1.0f, 1e-6f);
    EXPECT_TRUE(sameRotation(m::qlerp(from, to, -1.0f), from));

    EXPECT_TRUE(sameRotation(m::rotateTowards(from, to, 30.0f), m::euler(0, 30, 0)));
    // The step of 200 degrees exceeds the 90 that remain, and the target itself must come back,
    // bit for bit.
    EXPECT_EQ(m::rotateTowards(from, to, 200.0f), to);
}

TEST(MathfRotation, FromToInverseAndAngleAxis) {
    expectNear(m::rotate(m::fromToRotation(kForward, kRight * 3.0f), kForward), kRight);
    // Opposite directions leave the axis of the half turn open. For horizontal ones the up axis is
    // expected, which keeps up in place; for up itself, below, that axis would turn nothing, so
    // another is needed.
    Quat turnAround = m::fromToRotation(kForward, -kForward);
    expectNear(m::rotate(turnAround, kForward), -kForward);
    expectNear(m::rotate(turnAround, kUp), kUp); // a horizontal half turn is a yaw
    expectNear(m::rotate(m::fromToRotation(kUp, -kUp), kUp), -kUp);
    EXPECT_TRUE(sameRotation(m::fromToRotation(Vec3(0), kUp), m::identity()));

    Quat q = m::euler(33, -71, 12);
    EXPECT_TRUE(sameRotation(q * m::inverse(q), m::identity()));
    EXPECT_TRUE(sameRotation(m::angleAxis(90, kUp * 4.0f), m::euler(0, 90, 0)));
    EXPECT_TRUE(sameRotation(m::angleAxis(90, Vec3(0)), m::identity()));
}

TEST(MathfScalar, RoundingHalfToEvenAndIntConversions) {
    struct Case {
        float in, out;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.4999 and 2.5001
    // simply go to the nearer one. The last value is 2^24, already whole, and must come back
    // unchanged.
    for (const Case& c : {Case{0.5f, 0},
                          {1.5f, 2},
                          {2.5f, 2},
                          {3.5f, 4},
                          {-2.5f, -2},
                          {-3.5f, -4},
                          {2.4999f, 2},
                          {2.5001f, 3},
                          {-0.4f, 0},
                          {7.0f, 7},
                          {16777216.0f, 16777216.0f}})
        EXPECT_EQ(m::roundHalfToEven(c.in), c.out) << c.in;
    EXPECT_EQ(m::roundToInt(2.5f), 2);
    EXPECT_EQ(m::roundToInt(-3.5f), -4);
    // Casting a float outside the range of int is undefined in C++, so these must saturate before
    // the cast, and NaN needs a value of its own.
    EXPECT_EQ(m::roundToInt(1e10f), INT_MAX);
    EXPECT_EQ(m::roundToInt(-1e10f), INT_MIN);
    EXPECT_EQ(m::roundToInt(NAN), 0);
    // A plain cast truncates towards zero and would give 0 here.
    EXPECT_EQ(m::floorToInt(-0.5f), -1);
    EXPECT_EQ(m::ceilToInt(-0.5f), 0);
    EXPECT_EQ(m::ceilToInt(1.0001f), 2);
}

TEST(MathfScalar, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // The result lies in (-180, 180]: 190 ahead becomes -170, and both 180 and -180 give +180.
    for (const Case& c : {Case{0, 190, -170},
                          {0, 180, 180},
                          {0, -180, 180},
                          {350, 10, 20},
                          {10, 350, -20},
                          {720, 45, 45},
                          {0, 0, 0}})
        EXPECT_FLOAT_EQ(m::deltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    // The result is not wrapped: 350 plus half of the 20 degrees to the target is 360. With the
    // parameter clamped to 1 it ends at 370, not at 10.
    EXPECT_FLOAT_EQ(m::lerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(m::lerpAngle(350, 10, 3.0f), 370);
    EXPECT_FLOAT_EQ(m::moveTowardsAngle(350, 10, 5), 355);
    // Within reach the target comes back as it was given, 10, and not 370 as lerpAngle would have
    // it.
    EXPECT_FLOAT_EQ(m::moveTowardsAngle(350, 10, 30), 10);
    // Unlike fmod, which would give -1, repeat stays in [0, length) for negative input.
    EXPECT_FLOAT_EQ(m::repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(m::repeat(7, 3), 1);
    // The value climbs to 2 and falls back, with a period of 4: 2.5 is 0.5 past the top, so 1.5,
    // and 4.5 is 0.5 into the next climb.
    EXPECT_FLOAT_EQ(m::pingPong(2.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(m::pingPong(4.5f, 2), 0.5f);
}

TEST(MathfScalar, InterpolationClampingAndComparisons) {
    EXPECT_FLOAT_EQ(m::lerp(10, 20, 1.5f), 20);
    EXPECT_FLOAT_EQ(m::lerp(10, 20, -1), 10);
    EXPECT_FLOAT_EQ(m::lerpUnclamped(10, 20, 1.5f), 25);
    EXPECT_FLOAT_EQ(m::inverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(m::inverseLerp(10, 20, 30), 1);
    // Equal ends would mean a division by zero; the answer is 0 wherever the value lies.
    EXPECT_FLOAT_EQ(m::inverseLerp(5, 5, 7), 0);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(m::smoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(m::smoothStep(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(m::moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(m::moveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(m::clamp(5, 3, 1), 1); // min > max never leaves the result undefined
    // Zero counts as positive, and -0.0 compares equal to 0.0, so sign does not return 0 here.
    EXPECT_EQ(m::sign(0.0f), 1.0f);
    EXPECT_EQ(m::sign(-0.0f), 1.0f);
    EXPECT_EQ(m::sign(-2.0f), -1.0f);

    EXPECT_TRUE(m::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(m::approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.00001 fails at 1. Near
    // zero it shrinks so far that 1e-30 already differs from 0.
    EXPECT_TRUE(m::approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(m::approximately(0.0f, 1e-45f));
    EXPECT_FALSE(m::approximately(0.0f, 1e-30f));
}

TEST(MathfScalar, SmoothDampIsACriticallyDampedSpringThatNeverOvershoots) {
    float velocity = 0.0f;
    // One step by hand: omega 2, x 0.2, exp = 1 / 1.22108.
    EXPECT_NEAR(m::smoothDamp(0, 10, velocity, 1.0f, m::Infinity, 0.1f), 0.17263f, 1e-4f);
    // The velocity comes back through the reference, (0 + 2 * 2) / 1.22108, and the next call
    // needs it to continue the motion.
    EXPECT_NEAR(velocity, 3.27579f, 1e-4f);

    float current = 0.0f;
    // Velocity is carried from call to call, so a new run has to start by clearing what the last
    // one left.
    velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        float next = m::smoothDamp(current, 10, velocity, 0.3f, 5.0f, 0.02f);
        ASSERT_GE(next, current);
        ASSERT_LE(next, 10.0f);
        ASSERT_LE(next - current, 5.0f * 0.02f + 1e-4f); // speed limit
        current = next;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);
    // With no time elapsed the value must stay where it is; a velocity computed as distance over
    // time would divide by zero.
    EXPECT_EQ(m::smoothDamp(3, 10, velocity, 0.3f, 5.0f, 0.0f), 3.0f);

    Vec3 position(0);
    Vec3 v(0);
    for (int i = 0; i < 300; ++i)
        position = m::smoothDamp(position, Vec3(3, 0, 4), v, 0.2f, m::Infinity, 0.02f);
    expectNear(position, Vec3(3, 0, 4), 1e-3f);
    velocity = 0.0f;
    EXPECT_NEAR(m::smoothDampAngle(350, 10, velocity, 0.1f, m::Infinity, 1.0f), 370, 0.5f); // the short way
}

TEST(MathfNoise, PerlinStaysInZeroToOneAndVariesSmoothly) {
    float low = 1.0f;
    float high = 0.0f;
    // The steps are fractions because Perlin noise has the same value at all whole-number points,
    // so sampling those would show no variation.
    for (float x = -20.0f; x < 60.0f; x += 0.37f) {
        for (float y = -5.0f; y < 30.0f; y += 0.53f) {
            float n = m::perlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // At most 0.01 of change over 0.001 of x: a jump at a cell border would break this.
            ASSERT_LT(std::fabs(m::perlinNoise(x + 0.001f, y) - n), 0.01f);
            low = std::min(low, n);
            high = std::max(high, n);
        }
    }
    // Guards against noise that stays in range only because it hardly leaves the middle.
    EXPECT_LT(low, 0.25f);
    EXPECT_GT(high, 0.75f);
    // The pattern repeats every 256 units. The tolerance is wide because a float near 259 keeps
    // less of the fraction than one near 3.
    EXPECT_NEAR(m::perlinNoise(3.3f + 256.0f, 7.1f), m::perlinNoise(3.3f, 7.1f), 1e-3f);
    // Such coordinates cannot be cast directly to a cell index, yet the result must be in range.
    // Both comparisons below are false for NaN, so a NaN result fails too.
    for (float huge : {1e9f, -3e12f, INFINITY, NAN}) {
        float n = m::perlinNoise(huge, 2.5f);
        EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << huge;
    }
}

TEST(MathfVector, AnglesAndProjections) {
    EXPECT_NEAR(m::angle(kRight, kUp), 90, 1e-4f);
    EXPECT_NEAR(m::angle(kRight, -kRight), 180, 1e-4f);
    EXPECT_EQ(m::angle(Vec3(0), kRight), 0);
    EXPECT_NEAR(m::angle(Vec2(1, 0), Vec2(1, 1)), 45, 1e-4f);
    EXPECT_NEAR(m::signedAngle(kForward, kRight, kUp), 90, 1e-4f); // same sense as a +90 yaw
    EXPECT_NEAR(m::signedAngle(kRight, kForward, kUp), -90, 1e-4f);
    // In 2D, counter-clockwise is positive; a turn from +x to -y is clockwise.
    EXPECT_NEAR(m::signedAngle(Vec2(1, 0), Vec2(0, -1)), -90, 1e-4f);

    expectNear(m::normalized(Vec3(3, 0, 4)), Vec3(0.6f, 0, 0.8f));
    // A vector this short counts as zero instead of being scaled up to length 1.
    expectNear(m::normalized(Vec3(1e-6f, 0, 0)), Vec3(0));
    // The length of the axis cancels out: 3 * 2 / 4 = 1.5 times the axis (0, 2, 0) gives 3.
    expectNear(m::project(Vec3(2, 3, 4), kUp * 2.0f), Vec3(0, 3, 0));
    expectNear(m::projectOnPlane(Vec3(2, 3, 4), kUp), Vec3(2, 0, 4));
    expectNear(m::project(Vec3(2, 3, 4), Vec3(0)), Vec3(0));
    expectNear(m::clampMagnitude(Vec3(30, 0, 40), 5), Vec3(3, 0, 4));
    expectNear(m::clampMagnitude(Vec3(1, 0, 1), 5), Vec3(1, 0, 1));
    expectNear(m::reflect(Vec3(1, -1, 0), kUp), Vec3(1, 1, 0));
    expectNear(m::scale(Vec3(1, 2, 3), Vec3(2, 3, 4)), Vec3(2, 6, 12));
    EXPECT_FLOAT_EQ(m::distance(Vec3(1, 1, 1), Vec3(4, 5, 1)), 5);
}

TEST(MathfVector, InterpolationAndTurning) {
    expectNear(m::vlerp(Vec3(0), Vec3(10, 0, 0), 2.0f), Vec3(10, 0, 0));
    expectNear(m::vlerpUnclamped(Vec3(0), Vec3(10, 0, 0), 2.0f), Vec3(20, 0, 0));
    expectNear(m::moveTowards(Vec3(0), Vec3(0, 0, 10), 4), Vec3(0, 0, 4));
    expectNear(m::moveTowards(Vec3(0), Vec3(0, 0, 10), 40), Vec3(0, 0, 10));

    // Spherical on direction, linear on length.
    const float h = std::sqrt(0.5f);
    expectNear(m::slerp(kRight, kForward * 2.0f, 0.5f), Vec3(h, 0, h) * 1.5f);
    expectNear(m::slerp(kRight, kForward * 2.0f, 5.0f), kForward * 2.0f);
    // Between opposite vectors any perpendicular direction is a valid halfway point, so only the
    // length and the right angle are checked.
    Vec3 half = m::slerp(kRight, -kRight, 0.5f);
    EXPECT_NEAR(m::magnitude(half), 1, 1e-5f);
    EXPECT_NEAR(m::dot(half, kRight), 0, 1e-5f);

    // These limits are radians and a change in length, unlike the degrees taken by the quaternion
    // version.
    expectNear(m::rotateTowards(kForward, kRight, m::PI / 4, 0), Vec3(h, 0, h));
    // The 10 radians more than cover the quarter turn, so the direction arrives, but the length
    // may grow only by 1, from 1 to 2 of the wanted 3.
    expectNear(m::rotateTowards(kForward, kRight * 3.0f, 10.0f, 1.0f), kRight * 2.0f);
    expectNear(m::rotateTowards(kForward, kForward * 3.0f, 1.0f, 0.5f), kForward * 1.5f);
}
