/*
 * Turns a collider's fields and scale into a Bullet shape, along with the plain description that
 * sphere queries test directly. The Bullet objects point at each other and into the holder's
 * arrays without owning them, so the holder keeps them all alive and frees them from the outside
 * in. The key gathers the same inputs, so comparing two keys tells whether a shape has to be built
 * again.
 */
#include "platform/physics/ColliderShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"

namespace tl {

ShapeHolder::ShapeHolder() = default;
ShapeHolder::~ShapeHolder() {
  // The compound refers to its child and the mesh shape to its arrays: drop the outer first.
  root.reset();
  child.reset();
  meshArray.reset();
}
ShapeHolder::ShapeHolder(ShapeHolder&&) noexcept = default;
ShapeHolder& ShapeHolder::operator=(ShapeHolder&& other) noexcept {
  root.reset();
  child.reset();
  meshArray.reset();
  root = std::move(other.root);
  child = std::move(other.child);
  meshArray = std::move(other.meshArray);
  // Moving a vector hands over its buffer, so the pointers the mesh array holds into it stay
  // valid.
  meshVertices = std::move(other.meshVertices);
  meshIndices = std::move(other.meshIndices);
  query = other.query;
  return *this;
}

namespace {

std::unique_ptr<btCollisionShape> capsule(const Collider& c, const Vec3& scale, QueryShape& query) {
  const int axis = std::clamp(c.direction, 0, 2);
  float r = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) r = std::max(r, c.radius * scale[i]);
  // Keeps a zero radius or scale from giving a degenerate shape.
  r = std::max(r, 1e-4f);
  // Bullet's capsule height leaves out the caps: height 2 and radius 0.5 give a cylinder of 1 and
  // a halfLength of 0.5.
  const float cylinder = std::max(0.0f, c.height * scale[axis] - 2 * r);
  query.kind = QueryShape::Kind::Capsule;
  query.axis = axis;
  query.radius = r;
  query.halfLength = cylinder * 0.5f;
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

void buildMesh(const Collider& c, const Vec3& scale, ShapeHolder& out) {
  const size_t triangles = c.meshIndices.size() / 3;
  // All indices are checked before anything is built, so one out of range leaves the holder empty.
  // Up to two left over after the last whole triangle are ignored.
  for (size_t i = 0; i < triangles * 3; ++i)
    if (c.meshIndices[i] >= c.meshVertices.size()) return;
  if (triangles == 0) return;
  out.meshVertices.reserve(c.meshVertices.size() * 3);
  // The scale is baked into the copied vertices, so the shape itself needs no scaling.
  for (const Vec3& v : c.meshVertices)
    for (int k = 0; k < 3; ++k) out.meshVertices.push_back(v[k] * scale[k]);
  out.meshIndices.assign(c.meshIndices.begin(), c.meshIndices.begin() + static_cast<long>(triangles * 3));
  // Bullet keeps these pointers instead of copying the data, so neither vector may grow or be
  // reassigned while the shape lives.
  out.meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles), out.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(c.meshVertices.size()), out.meshVertices.data(), static_cast<int>(3 * sizeof(float)));
  out.child = std::make_unique<btBvhTriangleMeshShape>(out.meshArray.get(), true);
}

}  // namespace

ShapeHolder buildShape(const Collider& c, const Vec3& rawScale, bool withCenter) {
  const Vec3 scale = glm::max(glm::abs(rawScale), Vec3(1e-4f));
  ShapeHolder out;
  QueryShape& q = out.query;
  switch (c.shape) {
    case ColliderShape::Box:
      q.kind = QueryShape::Kind::Box;
      q.halfExtents = bullet::toBt(glm::max(glm::abs(c.size) * 0.5f * scale, Vec3(1e-4f)));
      out.child = std::make_unique<btBoxShape>(q.halfExtents);
      break;
    case ColliderShape::Sphere:
      q.kind = QueryShape::Kind::Sphere;
      q.radius = std::max(1e-4f, c.radius * std::max({scale.x, scale.y, scale.z}));
      out.child = std::make_unique<btSphereShape>(q.radius);
      break;
    case ColliderShape::Capsule: out.child = capsule(c, scale, q); break;
    case ColliderShape::Mesh:
      // Mesh vertices carry their own placement; the centre does not apply.
      buildMesh(c, scale, out);
      // The query kind is still the default, Mesh, which sends sphere queries to Bullet's own
      // test.
      out.root = std::move(out.child);
      return out;
  }
  if (withCenter && c.center != Vec3(0.0f)) {
    // The direct tests do not see the compound, so they need the same offset recorded here.
    // Without withCenter it stays zero, as the caller places the object at the centre.
    q.offset = bullet::toBt(c.center * scale);
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    btTransform local;
    local.setIdentity();
    local.setOrigin(bullet::toBt(c.center * scale));
    // The compound holds a plain pointer; out.child remains the owner.
    compound->addChildShape(local, out.child.get());
    out.root = std::move(compound);
  } else {
    out.root = std::move(out.child);
  }
  return out;
}

ShapeKey shapeKey(const Collider& c, const Vec3& scale) {
  ShapeKey k;
  k.shape = c.shape;
  k.center = c.center;
  k.size = c.size;
  k.scale = scale;
  k.radius = c.radius;
  k.height = c.height;
  k.direction = c.direction;
  // Only the buffer's address and the counts are compared, not the vertices themselves. For other
  // shapes they stay empty, so leftover mesh data does not force a rebuild.
  if (c.shape == ColliderShape::Mesh) {
    k.meshData = c.meshVertices.data();
    k.meshVertexCount = c.meshVertices.size();
    k.meshIndexCount = c.meshIndices.size();
  }
  return k;
}

}  // namespace tl
