#pragma once
// An obstacle carved out of the navigation mesh while it is enabled and its object is active;
// agents route around it. Moving the object moves the hole.
#include <string>

#include "platform/scene/Component.h"

namespace tl {

class NavWorld;

enum class NavObstacleShape { cylinder, box };

class NavObstacle : public Component {
 public:
  std::string_view typeName() const override { return "NavObstacle"; }

  NavObstacleShape shape = NavObstacleShape::box;
  // Local centre of the shape; sizes are scaled by the object's scale.
  Vec3 center{0.0f};
  Vec3 size{1.0f, 1.0f, 1.0f};  // box
  float radius = 0.5f;          // cylinder
  float height = 2.0f;          // cylinder

  // True while the obstacle is in the mesh (or waiting for the tile cache to take it).
  bool carving() const { return placed_ || pending_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavWorld;
  NavWorld* world_ = nullptr;
  unsigned int ref_ = 0;
  bool placed_ = false;
  bool pending_ = false;
  Vec3 placedPosition_{0.0f};
  Quat placedRotation_{1, 0, 0, 0};
  Vec3 placedScale_{1.0f};
};

}  // namespace tl
