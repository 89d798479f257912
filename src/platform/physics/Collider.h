#pragma once
// A collision shape on an object: box, sphere, capsule or static triangle mesh. It follows its
// object (objects moved by game code, agents or tweens are kinematic to the physics world), takes
// part in queries, and as a trigger area reports the colliders that enter, stay in and leave it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Bounds.h"
#include "platform/scene/Component.h"

namespace tl {

enum class ColliderShape { Box, Sphere, Capsule, Mesh };
// "None", "Walkable", "Obstacle".
enum class NavArea { None, Walkable, Obstacle };
// "Box", "Sphere", "Capsule", "Mesh": the names scene data uses.
const char* shapeName(ColliderShape shape);
std::optional<ColliderShape> shapeFromName(const std::string& name);

// World bounds are render Bounds (centre and extents), so visibility tests take them as they are.

class Collider : public Component {
 public:
  std::string_view typeName() const override { return "Collider"; }

  ColliderShape shape = ColliderShape::Box;
  // Offset of the shape from the object's origin, in the object's local space.
  Vec3 center{0.0f};
  // Full extents of a box, in local space (scaled by the object's scale).
  Vec3 size{1.0f};
  // Sphere and capsule radius.
  float radius = 0.5f;
  // Capsule length along its axis, caps included (never less than two radii).
  float height = 2.0f;
  // Capsule axis: 0 = X, 1 = Y, 2 = Z.
  int direction = 1;
  // A trigger area reports overlaps and never blocks anything.
  bool isTrigger = false;
  // How the navigation mesh built at scene load sees this collider (static colliders only).
  NavArea navigation = NavArea::None;
  // Static mesh: vertices in local space and three indices per triangle.
  std::vector<Vec3> meshVertices;
  std::vector<uint32_t> meshIndices;

  // The shape's box in world space, from its object's current transform.
  Bounds worldBounds() const;
  // Raised every time the collider becomes active and enabled; the trigger tracking uses it to
  // treat a collider that reappears inside an area as a new arrival.
  uint32_t activationCount() const { return activationCount_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  uint32_t activationCount_ = 0;
};

}  // namespace tl
