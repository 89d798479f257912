#pragma once
// What the navigation mesh is built from: walkable triangles in world space, and boxes that cut
// holes in the walkable area (walls, buildings). Geometry sources fill one of these when a scene
// loads.
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {

struct NavObstacleBox {
  Vec3 center{0.0f};
  Vec3 halfExtents{0.5f};
  // Turn about the up axis in degrees (positive turns +Z toward +X).
  float yawDegrees = 0;
};

class NavGeometry {
 public:
  // A triangle in any winding; it is stored facing up.
  void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // A walkable box: its top face is walkable, its sides block.
  void addBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);
  // A flat walkable rectangle of the given full size, centred on `center`.
  void addPlane(const Vec3& center, const Vec2& size, const Quat& rotation);
  void addObstacleBox(const NavObstacleBox& box) { obstacles_.push_back(box); }

  const std::vector<float>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<NavObstacleBox>& obstacles() const { return obstacles_; }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  bool empty() const { return triangles_.empty(); }

 private:
  int addVertex(const Vec3& v);
  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<NavObstacleBox> obstacles_;
};

}  // namespace tl
