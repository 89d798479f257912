#pragma once
// Bullet shapes built from a collider's fields and its object's scale.
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace tl {

// The plain form of a built shape that overlap queries test against directly, in the frame of the
// collision object that carries it. Meshes are left to Bullet.
struct QueryShape {
  enum class Kind : uint8_t { Sphere, Capsule, Box, Mesh };
  Kind kind = Kind::Mesh;
  int axis = 1;                     // capsule axis
  btVector3 offset{0, 0, 0};        // shape centre (a body keeps its collider's centre here)
  btVector3 halfExtents{0, 0, 0};   // box
  btScalar radius = 0;              // sphere and capsule
  btScalar halfLength = 0;          // capsule: half the straight part
};

// A built shape and everything it points into.
struct ShapeHolder {
  ShapeHolder();
  ~ShapeHolder();
  ShapeHolder(ShapeHolder&&) noexcept;
  ShapeHolder& operator=(ShapeHolder&&) noexcept;

  btCollisionShape* shape() const { return root.get(); }

  std::unique_ptr<btCollisionShape> root;
  std::unique_ptr<btCollisionShape> child;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  QueryShape query;
};

// The collider's shape at `scale`. With `withCenter` the collider's centre offset is part of the
// shape; otherwise the caller places the shape at the centre. A mesh with no whole triangle
// gives an empty holder (no shape).
ShapeHolder buildShape(const Collider& collider, const Vec3& scale, bool withCenter);

// What a built shape depends on; a change means the shape is rebuilt.
struct ShapeKey {
  ColliderShape shape = ColliderShape::Box;
  Vec3 center{0.0f}, size{0.0f}, scale{0.0f};
  float radius = 0, height = 0;
  int direction = 0;
  const void* meshData = nullptr;
  size_t meshVertexCount = 0, meshIndexCount = 0;
  bool operator==(const ShapeKey&) const = default;
};
ShapeKey shapeKey(const Collider& collider, const Vec3& scale);

}  // namespace tl
