#pragma once
// Vector and rotation helpers in the game's frame: Y up, +Z forward, +X right; angles in degrees.
// Positive yaw turns +Z toward +X, positive pitch turns forward downwards, and Euler angles
// apply roll (Z), then pitch (X), then yaw (Y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

namespace math {
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};

inline Quat identity() { return Quat(1, 0, 0, 0); }
// The zero vector normalises to zero.
Vec3 normalizeOrZero(const Vec3& v);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat fromEuler(const Vec3& eulerDegrees);
// Euler angles in degrees, each in [0, 360).
Vec3 toEuler(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Normalised linear blend along the shortest arc; the factor is clamped to [0, 1].
Quat nlerp(const Quat& a, const Quat& b, float t);
// Spherical blend toward b, factor clamped.
Quat slerp(const Quat& a, const Quat& b, float t);
// Angle between two directions in degrees, 0..180; 0 when either is zero.
float angleBetween(const Vec3& a, const Vec3& b);
// Angle between two rotations in degrees.
float angleBetween(const Quat& a, const Quat& b);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerp(float a, float b, float t);
Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxStep);
float moveTowards(float from, float to, float maxStep);
// Hermite smooth step of a factor already in [0, 1]: s * s * (3 - 2s).
float smoothStep01(float s);
float clamp01(float v);
float sqrDistance(const Vec3& a, const Vec3& b);
// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// Wraps an angle in degrees into (-180, 180].
float signedDegrees(float degrees);
}  // namespace math

}  // namespace tl
