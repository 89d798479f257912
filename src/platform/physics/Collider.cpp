/*
 * Computes a collider's world box from its fields and its object's current transform, and maps
 * shapes to and from their data names. Nothing is cached, so a changed field or pose shows in the
 * next call. Creation and destruction add the collider to the physics world and take it out.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace tl {

namespace {
struct MinMax {
  Vec3 min, max;
};
void grow(MinMax& b, const Vec3& p) {
  b.min = glm::min(b.min, p);
  b.max = glm::max(b.max, p);
}
}  // namespace

namespace {
constexpr std::pair<ColliderShape, const char*> kShapeNames[] = {
    {ColliderShape::Box, "Box"}, {ColliderShape::Sphere, "Sphere"},
    {ColliderShape::Capsule, "Capsule"}, {ColliderShape::Mesh, "Mesh"}};
}  // namespace

const char* shapeName(ColliderShape shape) {
  for (auto [s, name] : kShapeNames)
    if (s == shape) return name;
  // A value outside the table reads as a box, whereas an unknown name below gives no shape.
  return "Box";
}

std::optional<ColliderShape> shapeFromName(const std::string& name) {
  for (auto [s, n] : kShapeNames)
    if (name == n) return s;
  return std::nullopt;
}

Bounds Collider::worldBounds() const {
  const GameObject& o = gameObject();
  const Vec3 scale = glm::abs(o.lossyScale());
  const Quat rot = o.rotation();
  const Vec3 c = o.transformPoint(center);
  // Starts inside out, so the first point grown into it sets both ends.
  MinMax b{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  switch (shape) {
    case ColliderShape::Box: {
      const Vec3 h = size * 0.5f * scale;
      // The three low bits of i choose the sign on each axis, which covers all eight corners.
      for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        grow(b, c + rot * corner);
      }
      break;
    }
    case ColliderShape::Sphere: {
      const float r = radius * std::max({scale.x, scale.y, scale.z});
      b = {c - Vec3(r), c + Vec3(r)};
      break;
    }
    case ColliderShape::Capsule: {
      const int axis = std::clamp(direction, 0, 2);
      float r = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) r = std::max(r, radius * scale[i]);
      // Half the straight part: height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5. A height
      // below two radii gives 0, a sphere.
      const float half = std::max(0.0f, height * scale[axis] * 0.5f - r);
      Vec3 along(0.0f);
      along[axis] = half;
      const Vec3 a = c + rot * along, z = c - rot * along;
      b = {glm::min(a, z) - Vec3(r), glm::max(a, z) + Vec3(r)};
      break;
    }
    case ColliderShape::Mesh:
      // Without vertices the box would stay inside out, so it becomes a point.
      if (meshVertices.empty()) return Bounds{c, Vec3(0.0f)};
      for (const Vec3& v : meshVertices) grow(b, o.transformPoint(v));
      break;
  }
  return Bounds::fromMinMax(b.min, b.max);
}

void Collider::onCreate() { engine().moduleOrAdd<PhysicsWorld>().addCollider(*this); }

void Collider::onEnable() { ++activationCount_; }

void Collider::onDestroy() {
  if (auto* world = engine().module<PhysicsWorld>()) world->removeCollider(*this);
}

}  // namespace tl
