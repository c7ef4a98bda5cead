#pragma once

// Scalar, vector and rotation helpers with the semantics the behaviours' formulas were written
// against. Angles are in degrees unless a name or comment says radians.
//
// Coordinates: left-handed, Y up, +Z forward, +X right. Euler angles (x = pitch, y = yaw,
// z = roll) are applied Z first, then X, then Y: yaw +90 turns +Z into +X, pitch +90 turns
// +Z into -Y (looking down).
//
// Naming: scalar helpers take the plain names (lerp, moveTowards, ...). Vector interpolation is
// vlerp / vlerpUnclamped / slerp / slerpUnclamped so that lerp(0, 1, t) never has to guess.
// Quaternion interpolation is qlerp / qlerpUnclamped / qslerp / qslerpUnclamped. Everything else
// is overloaded on the argument type: angle(Vec3, Vec3) is between directions, angle(Quat, Quat)
// between rotations; rotateTowards(Vec3, Vec3, radians, magnitude) vs rotateTowards(Quat, Quat,
// degrees).
#include "engine/core/Types.h"

#include <limits>

namespace engine::mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal); approximately() never treats a gap below 8 of these
// as a difference.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// ---- Scalars ----

// With min > max the result is min below min and max above max, never undefined.
float clamp(float value, float min, float max);
float clamp01(float value);
// t is clamped to 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float value);
// Interpolates angles in degrees the shortest way round; t clamped.
float lerpAngle(float a, float b, float t);
// Moves current toward target by at most maxDelta without overshooting.
float moveTowards(float current, float target, float maxDelta);
// Same for angles in degrees, going the shortest way.
float moveTowardsAngle(float current, float target, float maxDelta);
// Shortest difference target - current in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Wraps t into 0..length (t - floor(t / length) * length).
float repeat(float t, float length);
// Bounces t between 0 and length.
float pingPong(float t, float length);
// Interpolates from..to with the smoothed fraction 3t² - 2t³ (t clamped).
float smoothStep(float from, float to, float t);
// Critically damped spring toward target: approaches in about smoothTime seconds, never
// overshoots, speed limited to maxSpeed. velocity is carried between calls by the caller.
// A deltaTime of 0 or less changes nothing.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// smoothDamp on angles in degrees, going the shortest way.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
// True when a and b differ by less than a millionth of the larger magnitude (or are both ~0).
bool approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
float sign(float value);
// Banker's rounding: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. (Text formatting rounds away from zero.)
float roundHalfToEven(float value);
// Integer conversions saturate at the int range; NaN gives 0.
int roundToInt(float value); // half to even
int floorToInt(float value);
int ceilToInt(float value);

// Smooth 2D noise in 0..1 (0.5 at integer lattice points). Periodic every 256 units.
float perlinNoise(float x, float y);

// ---- Vectors ----

float dot(const Vec3& a, const Vec3& b);
float dot(const Vec2& a, const Vec2& b);
Vec3 cross(const Vec3& a, const Vec3& b);
float magnitude(const Vec3& v);
float magnitude(const Vec2& v);
float sqrMagnitude(const Vec3& v);
float sqrMagnitude(const Vec2& v);
float distance(const Vec3& a, const Vec3& b);
float distance(const Vec2& a, const Vec2& b);
// The unit vector, or the zero vector when the magnitude is below 1e-5.
Vec3 normalized(const Vec3& v);
Vec2 normalized(const Vec2& v);
// Component-wise product.
Vec3 scale(const Vec3& a, const Vec3& b);
Vec2 scale(const Vec2& a, const Vec2& b);
// t clamped to 0..1.
Vec3 vlerp(const Vec3& a, const Vec3& b, float t);
Vec2 vlerp(const Vec2& a, const Vec2& b, float t);
Vec3 vlerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec2 vlerpUnclamped(const Vec2& a, const Vec2& b, float t);
// Spherical on the directions, linear on the magnitudes; t clamped (slerp) or not.
Vec3 slerp(const Vec3& a, const Vec3& b, float t);
Vec3 slerpUnclamped(const Vec3& a, const Vec3& b, float t);
// The spring of smoothDamp on each component, stopping at target rather than passing it.
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);
// Moves current toward target by at most maxDistanceDelta without overshooting.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
Vec2 moveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta);
// Turns current's direction toward target's by at most maxRadiansDelta and moves its
// magnitude toward target's by at most maxMagnitudeDelta.
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadiansDelta, float maxMagnitudeDelta);
// Unsigned angle in degrees, 0..180; 0 when either vector is almost zero.
float angle(const Vec3& from, const Vec3& to);
float angle(const Vec2& from, const Vec2& to);
// angle(from, to), negative when the turn from -> to is clockwise about axis (left-handed:
// the turn from +Z to +X about +Y is positive).
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Counter-clockwise positive in the XY plane (+X to +Y is +90).
float signedAngle(const Vec2& from, const Vec2& to);
// Projection onto the line of onNormal (zero when onNormal is zero).
Vec3 project(const Vec3& v, const Vec3& onNormal);
Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 clampMagnitude(const Vec3& v, float maxLength);
Vec2 clampMagnitude(const Vec2& v, float maxLength);
// Mirrors direction off the plane with the given (unit) normal.
Vec3 reflect(const Vec3& direction, const Vec3& normal);
Vec2 reflect(const Vec2& direction, const Vec2& normal);

// ---- Rotations ----

Quat identity();
// Euler angles in degrees (x pitch, y yaw, z roll), applied Z, X, then Y.
Quat euler(const Vec3& degrees);
Quat euler(float x, float y, float z);
// The Z-X-Y decomposition of q, each angle in [0, 360). At pitch ±90 the roll is read as 0 and
// the whole turn goes to the yaw. euler(eulerAngles(q)) is the same rotation as q.
Vec3 eulerAngles(const Quat& q);
// Rotation by degrees about axis (any length; zero axis gives identity).
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation taking +Z to forward and +Y toward up. Identity when forward is zero; when forward
// is parallel to up it is the shortest turn from +Z to forward.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
// Shortest rotation turning the direction from into the direction to.
Quat fromToRotation(const Vec3& from, const Vec3& to);
Quat inverse(const Quat& q);
Quat normalized(const Quat& q);
float dot(const Quat& a, const Quat& b);
// Spherical interpolation the short way round; t clamped (qslerp) or not.
Quat qslerp(const Quat& a, const Quat& b, float t);
Quat qslerpUnclamped(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation the short way round; t clamped (qlerp) or not.
Quat qlerp(const Quat& a, const Quat& b, float t);
Quat qlerpUnclamped(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations; 0 when quaternionsEqual(a, b).
float angle(const Quat& a, const Quat& b);
// Turns from toward to by at most maxDegreesDelta; returns exactly `to` once within reach.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
// The engine's rotation equality: plain dot(a, b) > 0.999999 (so q and -q are not equal).
bool quaternionsEqual(const Quat& a, const Quat& b);
// q applied to v.
Vec3 rotate(const Quat& q, const Vec3& v);

} // namespace engine::mathf
