#pragma once
// Axis-aligned boxes and planes for visibility tests.
#include <array>

#include "platform/core/MathUtil.h"

namespace tl {

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

// Points with dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;
  float signedDistance(const Vec3& p) const { return glm::dot(normal, p) + distance; }
};

// Left, right, bottom, top, near, far; normals point into the frustum.
using FrustumPlanes = std::array<Plane, 6>;

// True when the box is at least partly on the inner side of every plane.
bool testPlanesAabb(const FrustumPlanes& planes, const Bounds& box);

}  // namespace tl
