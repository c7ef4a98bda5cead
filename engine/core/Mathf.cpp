/*
 * Computes scalar, vector and rotation formulas as free functions that keep no state; the damped
 * springs leave their velocity with the caller. Vector and quaternion interpolations clamp t and
 * hand over to their unclamped versions, and the angle helpers build on repeat() and deltaAngle().
 * Where a direction is needed, lengths are tested first, so that a near-zero input gives a defined
 * fallback instead of a division by zero. Cosines are clamped before acos, since rounding can push
 * them just past 1 and yield NaN.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace engine::mathf {
namespace {

// Below this a vector counts as zero where a direction is needed.
constexpr float kDirectionEpsilon = 1e-6f;

// Casting a float outside int's range is undefined, so both ends are tested before the cast. The
// bound is 2^31, which a float holds exactly; INT_MAX itself would round up to it.
int toIntSaturated(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

// Narrowing to float can round up to the excluded end: -1e-12 becomes just under 360 as a double,
// then 360.0f, and is returned as 0 to keep the result in [0, 360).
float wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    auto f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

// Any unit vector perpendicular to the unit vector v, preferring the one nearest to +Y so that
// half turns of horizontal directions are yaw turns.
Vec3 perpendicular(const Vec3& v) {
    // Removes v's own share from +Y. If v is almost vertical nothing useful remains, so +X is used
    // instead.
    Vec3 p = Vec3(0.0f, 1.0f, 0.0f) - v * v.y;
    if (glm::dot(p, p) < 1e-6f) p = Vec3(1.0f, 0.0f, 0.0f) - v * v.x;
    return glm::normalize(p);
}

Quat radiansAboutUnitAxis(float radians, const Vec3& unitAxis) {
    return glm::angleAxis(radians, unitAxis);
}

} // namespace

// ---- Scalars ----

float clamp(float value, float min, float max) {
    // NaN fails both comparisons and comes back unchanged.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor, unlike fmod, brings negative input into range: repeat(-30, 360) is -30 + 360 = 330.
    // The clamp catches rounding that would leave 0..length.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    // One period is there and back, hence twice the length. For t = 4 and length 3, repeat(4, 6)
    // is 4 and the result is 3 - |4 - 3| = 2.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10, repeat(-340, 360) gives 20. From 10 to 350 it gives 340, which becomes -20,
    // the shorter way.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float lerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float delta = deltaAngle(current, target);
    // Within reach the target is returned as the caller wrote it: 350 toward 10 with maxDelta 30
    // gives 10, not 370. Otherwise the step runs toward current + delta, so the shorter way is
    // taken.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The negated test also catches a NaN deltaTime, which would otherwise spread into the
    // caller's velocity.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x by a fraction that stays between 0 and 1 for positive x, so a long frame
    // damps harder instead of blowing up. At x = 1 it gives 1 / 2.715 = 0.3683, against 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits its speed. The target is then pulled in
    // to match, which is why the real one is saved for the arrival test below.
    float change = clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Arrived (or would pass the target): stop exactly on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // Restates the target as the nearest equivalent angle: from 350 to 10 the spring aims at 370.
    // The result may therefore pass 360 and is not wrapped.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

bool approximately(float a, float b) {
    // The tiny floor matters at zero, where the relative bound is 0 and the strict comparison
    // would make 0 differ from itself.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float roundHalfToEven(float value) {
    if (!std::isfinite(value)) return value;
    float below = std::floor(value);
    // Measured up from the floor, so negatives follow the same path: -2.5 has floor -3 and
    // fraction 0.5; -3 is odd, so the result is -2.
    float fraction = value - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int roundToInt(float value) {
    return toIntSaturated(roundHalfToEven(value));
}
int floorToInt(float value) {
    return toIntSaturated(std::floor(value));
}
int ceilToInt(float value) {
    return toIntSaturated(std::ceil(value));
}

float perlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    // The lattice repeats every 256 cells; folding the input keeps stb's int floor in range.
    auto fold = [](float v) { return static_cast<float>(v - 256.0 * std::floor(v / 256.0)); };
    // Takes the z = 0 slice of 3D noise. The noise is signed, so it is shifted and halved: 0
    // becomes 0.5.
    float n = stb_perlin_noise3(fold(x), fold(y), 0.0f, 0, 0, 0);
    return clamp01((n + 1.0f) * 0.5f);
}

// ---- Vectors ----

float dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}
float dot(const Vec2& a, const Vec2& b) {
    return glm::dot(a, b);
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}
float magnitude(const Vec3& v) {
    return std::sqrt(glm::dot(v, v));
}
float magnitude(const Vec2& v) {
    return std::sqrt(glm::dot(v, v));
}
float sqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}
float sqrMagnitude(const Vec2& v) {
    return glm::dot(v, v);
}
float distance(const Vec3& a, const Vec3& b) {
    return magnitude(a - b);
}
float distance(const Vec2& a, const Vec2& b) {
    return magnitude(a - b);
}

Vec3 normalized(const Vec3& v) {
    float m = magnitude(v);
    return m < 1e-5f ? Vec3(0.0f) : v / m;
}

Vec2 normalized(const Vec2& v) {
    float m = magnitude(v);
    return m < 1e-5f ? Vec2(0.0f) : v / m;
}

Vec3 scale(const Vec3& a, const Vec3& b) {
    return a * b;
}
Vec2 scale(const Vec2& a, const Vec2& b) {
    return a * b;
}

Vec3 vlerp(const Vec3& a, const Vec3& b, float t) {
    return vlerpUnclamped(a, b, clamp01(t));
}
Vec2 vlerp(const Vec2& a, const Vec2& b, float t) {
    return vlerpUnclamped(a, b, clamp01(t));
}
Vec3 vlerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
Vec2 vlerpUnclamped(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

// Turns a's direction by theta * t about the normal shared by both vectors and interpolates the
// length separately. From (2, 0, 0) to (0, 0, 4) at t = 0.5 the direction turns 45 degrees and the
// length is 3.
Vec3 slerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    float la = magnitude(a);
    float lb = magnitude(b);
    if (la < kDirectionEpsilon || lb < kDirectionEpsilon) return vlerpUnclamped(a, b, t);
    Vec3 da = a / la;
    Vec3 db = b / lb;
    float theta = std::acos(clamp(glm::dot(da, db), -1.0f, 1.0f));
    float length = lerpUnclamped(la, lb, t);
    if (theta < kDirectionEpsilon) return da * length;
    Vec3 axis = glm::cross(da, db);
    float axisLength = magnitude(axis);
    // Parallel vectors have already returned, so a vanishing cross product means opposite ones.
    // Any perpendicular axis then serves for the half turn.
    axis = axisLength < kDirectionEpsilon ? perpendicular(da) : axis / axisLength;
    return radiansAboutUnitAxis(theta * t, axis) * da * length;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float sqr = glm::dot(change, change);
    // Shortens the vector as a whole, so the limit applies to the overall speed and the direction
    // is kept.
    if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
    Vec3 clampedTarget = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 output = clampedTarget + (change + temp) * exp;
    // A positive dot product means output lies beyond target, seen from current.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vec3(0.0f);
    }
    return output;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    Vec3 to = target - current;
    float d = magnitude(to);
    // The zero test is needed for a negative maxDistanceDelta, which would otherwise let
    // coinciding points reach the division by d.
    if (d == 0.0f || d <= maxDistanceDelta) return target;
    return current + to / d * maxDistanceDelta;
}

Vec2 moveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta) {
    Vec2 to = target - current;
    float d = magnitude(to);
    if (d == 0.0f || d <= maxDistanceDelta) return target;
    return current + to / d * maxDistanceDelta;
}

// Direction and length have separate budgets and change independently. With the vectors 90 degrees
// apart, a budget of -4 radians is held to -PI/2, which points exactly away from target.
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float la = magnitude(current);
    float lb = magnitude(target);
    if (la < kDirectionEpsilon || lb < kDirectionEpsilon)
        return moveTowards(current, target, maxMagnitudeDelta);
    Vec3 da = current / la;
    Vec3 db = target / lb;
    float theta = std::acos(clamp(glm::dot(da, db), -1.0f, 1.0f));
    float length = moveTowards(la, lb, maxMagnitudeDelta);
    // A negative budget turns away, at most until pointing the opposite way.
    float step = clamp(maxRadiansDelta, theta - PI, theta);
    // Arriving uses target's own direction, which avoids the rounding of a rotation.
    if (step == theta) return db * length;
    Vec3 axis = glm::cross(da, db);
    float axisLength = magnitude(axis);
    axis = axisLength < kDirectionEpsilon ? perpendicular(da) : axis / axisLength;
    return radiansAboutUnitAxis(step, axis) * da * length;
}

float angle(const Vec3& from, const Vec3& to) {
    float denominator = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

float angle(const Vec2& from, const Vec2& to) {
    float denominator = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    // Only the sign of the dot product counts, so axis need not be a unit vector. Where the cross
    // product is exactly zero, sign() gives 1, so the angle stays positive.
    return angle(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

float signedAngle(const Vec2& from, const Vec2& to) {
    return angle(from, to) * sign(from.x * to.y - from.y * to.x);
}

Vec3 project(const Vec3& v, const Vec3& onNormal) {
    float sqr = sqrMagnitude(onNormal);
    if (sqr < std::numeric_limits<float>::epsilon()) return Vec3(0.0f);
    // Dividing by the squared length cancels onNormal's own length. Projecting (3, 4, 0) onto (2,
    // 0, 0) gives a factor of 6 / 4 = 1.5 and the result (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    // A near-zero normal projects to zero, so v comes back unchanged.
    return v - project(v, planeNormal);
}

Vec3 clampMagnitude(const Vec3& v, float maxLength) {
    float sqr = sqrMagnitude(v);
    // Comparing squares avoids a root for short vectors, and a zero vector returns here before the
    // division.
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vec2 clampMagnitude(const Vec2& v, float maxLength) {
    float sqr = sqrMagnitude(v);
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vec3 reflect(const Vec3& direction, const Vec3& normal) {
    // Removing the normal component twice flips it: (1, -1, 0) off the normal (0, 1, 0) becomes
    // (1, 1, 0).
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

Vec2 reflect(const Vec2& direction, const Vec2& normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

// ---- Rotations ----

Quat identity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

Quat euler(float x, float y, float z) {
    // The rightmost factor acts first, so this product order is what applies Z, then X, then Y.
    return glm::angleAxis(y * Deg2Rad, Vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(x * Deg2Rad, Vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(z * Deg2Rad, Vec3(0.0f, 0.0f, 1.0f));
}

Quat euler(const Vec3& degrees) {
    return euler(degrees.x, degrees.y, degrees.z);
}

Vec3 eulerAngles(const Quat& q) {
    // R = Ry(yaw) * Rx(pitch) * Rz(roll); its entries give the angles directly:
    // m12 = -sin(pitch), (m02, m22) = cos(pitch) * (sin, cos)(yaw), (m10, m11) = cos(pitch) * (sin,
    // cos)(roll). Worked in double on the normalised quaternion so the matrix is orthonormal and the
    // read-back stays exact right up to the pole.
    double w = q.w, x = q.x, y = q.y, z = q.z;
    double n = std::sqrt(w * w + x * x + y * y + z * z);
    if (!(n > 1e-12)) return Vec3(0.0f);
    w /= n, x /= n, y /= n, z /= n;
    double m12 = 2.0 * (y * z - w * x);
    double m02 = 2.0 * (x * z + w * y);
    double m22 = 1.0 - 2.0 * (x * x + y * y);
    // Being a square root this is never negative, so pitch is between -90 and 90 before wrapping;
    // a pitch of -30 is returned as 330.
    double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-7) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(2.0 * (x * y + w * z), 1.0 - 2.0 * (x * x + z * z));
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; give it all to the yaw.
        yaw = std::atan2(-2.0 * (x * z - w * y), 1.0 - 2.0 * (y * y + z * z));
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return Vec3(wrap360(pitch * toDegrees), wrap360(yaw * toDegrees), wrap360(roll * toDegrees));
}

Quat angleAxis(float degrees, const Vec3& axis) {
    float m = magnitude(axis);
    if (m < kDirectionEpsilon) return identity();
    return glm::angleAxis(degrees * Deg2Rad, axis / m);
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    float la = magnitude(from);
    float lb = magnitude(to);
    if (la < kDirectionEpsilon || lb < kDirectionEpsilon) return identity();
    Vec3 a = from / la;
    Vec3 b = to / lb;
    float c = glm::dot(a, b);
    if (c >= 1.0f - 1e-6f) return identity();
    // For opposite directions both the cross product and s below go to zero, so the half turn
    // needs an axis chosen separately.
    if (c <= -1.0f + 1e-6f) return radiansAboutUnitAxis(PI, perpendicular(a));
    Vec3 axis = glm::cross(a, b);
    // With c the cosine of the turn, s is twice the cosine of half the turn, so no trigonometric
    // calls are needed. At 90 degrees s is 1.414, and both w and the length of the vector part are
    // 0.707.
    float s = std::sqrt((1.0f + c) * 2.0f);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float lf = magnitude(forward);
    if (lf < kDirectionEpsilon) return identity();
    Vec3 f = forward / lf;
    Vec3 right = glm::cross(up, f);
    float lr = magnitude(right);
    // up is parallel to forward and gives no sideways direction.
    if (lr < kDirectionEpsilon) return fromToRotation(Vec3(0.0f, 0.0f, 1.0f), f);
    right /= lr;
    // Recomputing up makes the three columns perpendicular, so the caller's up only has to lean
    // the right way.
    Vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quat inverse(const Quat& q) {
    return glm::inverse(q);
}

Quat normalized(const Quat& q) {
    float n = std::sqrt(dot(q, q));
    if (n < kDirectionEpsilon) return identity();
    return Quat(q.w / n, q.x / n, q.y / n, q.z / n);
}

float dot(const Quat& a, const Quat& b) {
    return glm::dot(a, b);
}

Quat qslerp(const Quat& a, const Quat& b, float t) {
    return qslerpUnclamped(a, b, clamp01(t));
}

Quat qslerpUnclamped(const Quat& a, const Quat& b, float t) {
    return normalized(glm::slerp(a, b, t));
}

Quat qlerp(const Quat& a, const Quat& b, float t) {
    return qlerpUnclamped(a, b, clamp01(t));
}

Quat qlerpUnclamped(const Quat& a, const Quat& b, float t) {
    // q and -q are the same rotation; flipping the end when the dot product is negative takes the
    // shorter arc.
    Quat end = dot(a, b) < 0.0f ? -b : b;
    Quat r = a * (1.0f - t) + end * t;
    if (dot(r, r) < 1e-12f) return a;
    return normalized(r);
}

bool quaternionsEqual(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle between unit quaternions, so rotations less
    // than about 0.16 degrees apart count as equal.
    return dot(a, b) > 0.999999f;
}

float angle(const Quat& a, const Quat& b) {
    float d = dot(a, b);
    if (d > 0.999999f) return 0.0f;
    // The absolute value gives q and -q an angle of 0, although quaternionsEqual() tells them
    // apart. Doubling turns the half angle into the full one.
    return std::acos(std::min(std::fabs(d), 1.0f)) * 2.0f * Rad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
    float total = angle(from, to);
    // Arriving lands exactly on `to`, so equality checks on the result hold.
    if (total == 0.0f || maxDegreesDelta >= total) return to;
    // Converts the allowed angle into a fraction: 30 of 90 degrees is t = 1/3. A negative maximum
    // gives a negative t and turns away from `to`.
    return qslerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / total));
}

Vec3 rotate(const Quat& q, const Vec3& v) {
    return q * v;
}

} // namespace engine::mathf
