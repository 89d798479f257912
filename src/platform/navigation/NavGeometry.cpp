#include "platform/navigation/NavGeometry.h"

namespace tl {

int NavGeometry::addVertex(const Vec3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  // The mesh builder treats a triangle whose normal (b - a) x (c - a) points up as walkable;
  // vertical triangles keep their winding (they block either way).
  bool flip = glm::cross(b - a, c - a).y < 0;
  int ia = addVertex(a), ib = addVertex(flip ? c : b), ic = addVertex(flip ? b : c);
  triangles_.insert(triangles_.end(), {ia, ib, ic});
}

void NavGeometry::addPlane(const Vec3& center, const Vec2& size, const Quat& rotation) {
  Vec3 hx = rotation * Vec3(size.x * 0.5f, 0, 0);
  Vec3 hz = rotation * Vec3(0, 0, size.y * 0.5f);
  Vec3 p00 = center - hx - hz, p10 = center + hx - hz, p11 = center + hx + hz, p01 = center - hx + hz;
  addTriangle(p00, p10, p11);
  addTriangle(p00, p11, p01);
}

void NavGeometry::addBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  Vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    Vec3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
               (i & 4) ? halfExtents.z : -halfExtents.z);
    corner[i] = center + rotation * local;
  }
  // Faces as corner quads: the top, then the four sides. The bottom is left out: a walkable
  // face underneath would open a walkable pocket inside a raised box.
  static const int faces[5][4] = {{2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    addTriangle(corner[f[0]], corner[f[1]], corner[f[2]]);
    addTriangle(corner[f[0]], corner[f[2]], corner[f[3]]);
  }
}

}  // namespace tl
