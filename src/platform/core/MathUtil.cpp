/*
 * Wraps glm's vector and quaternion maths with guards for awkward input: near-zero lengths,
 * cosines that rounding pushes past 1, and blend factors outside 0 to 1. Callers work in degrees,
 * and radians appear only around the trigonometric calls. The functions share no changing state.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace tl::math {

Vec3 normalizeOrZero(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-6f ? v / len : Vec3(0);
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 z = normalizeOrZero(forward);
  if (z == Vec3(0)) return identity();
  Vec3 x = glm::cross(up, z);
  // A zero up vector also lands here. For forward (0, 1, 0) the result is right (0, 0, 1) and up
  // (1, 0, 0).
  if (glm::length(x) < 1e-6f) {
    // Forward parallel to up: pick any right vector perpendicular to forward.
    x = glm::cross(std::abs(z.x) < 0.9f ? kRight : kForward, z);
    x = glm::cross(z, glm::cross(x, z));
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  glm::mat3 basis(x, y, z);
  return glm::normalize(glm::quat_cast(basis));
}

Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat fromEuler(const Vec3& e) {
  // The rightmost factor acts first, so changing the order of the product changes the rotation.
  return angleAxis(e.y, kUp) * angleAxis(e.x, kRight) * angleAxis(e.z, kForward);
}

float wrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle such as -1e-9 rounds to exactly 360 after the addition above, and this
  // brings it back to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float signedDegrees(float d) {
  float r = wrapDegrees(d);
  return r > 180.0f ? r - 360.0f : r;
}

Vec3 toEuler(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  Vec3 f = q * kForward;
  Vec3 r = q * kRight;
  Vec3 u = q * kUp;
  float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float yaw, roll;
  // Looking straight up or down, yaw and roll turn about the same axis. Roll is set to 0 and yaw
  // is read from the right vector, since forward has almost no horizontal part left.
  if (std::abs(f.y) > 0.99999f) {
    roll = 0;
    yaw = std::atan2(-r.z, r.x);
  } else {
    yaw = std::atan2(f.x, f.z);
    roll = std::atan2(r.y, u.y);
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

Quat nlerp(const Quat& from, const Quat& to, float t) {
  t = clamp01(t);
  // Unit inputs first, or a longer quaternion would pull the blend toward itself.
  auto unit = [](const Quat& q) {
    float len = glm::length(q);
    return len > 1e-9f ? q / len : identity();
  };
  const Quat a = unit(from), b = unit(to);
  // q and -q are the same rotation, so flipping the sign picks the shorter way round.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  float len = glm::length(r);
  return len > 1e-9f ? r / len : identity();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  return glm::slerp(glm::normalize(a), glm::normalize(b), clamp01(t));
}

float angleBetween(const Vec3& a, const Vec3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0;
  float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

float angleBetween(const Quat& a, const Quat& b) {
  // The absolute value treats q and -q as equal, which keeps the result within 0 to 180.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxStep) {
  Vec3 d = to - from;
  float len = glm::length(d);
  // The second test also avoids a division by zero when the points coincide and maxStep is
  // negative.
  if (len <= maxStep || len < 1e-9f) return to;
  return from + d / len * maxStep;
}

float moveTowards(float from, float to, float maxStep) {
  if (std::abs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

float smoothStep01(float s) {
  s = clamp01(s);
  return s * s * (3.0f - 2.0f * s);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float sqrDistance(const Vec3& a, const Vec3& b) {
  Vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace tl::math
