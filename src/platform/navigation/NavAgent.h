#pragma once
// An agent that walks its object over the navigation mesh with the crowd. Its fields may be
// changed at any time; the crowd picks them up before the next move. While the component is
// disabled the agent is out of the crowd and its calls do nothing.
#include <cstdint>
#include <string>

#include "platform/navigation/NavPath.h"
#include "platform/scene/Component.h"

namespace tl {

class NavWorld;

class NavAgent : public Component {
 public:
  std::string_view typeName() const override { return "NavAgent"; }

  float speed = 3.5f;          // top speed, units per second
  float acceleration = 8.0f;   // units per second squared
  float radius = 0.5f;
  float height = 2.0f;
  // The agent stops once this close to its destination.
  float stoppingDistance = 0.0f;
  // The object stands this far above the mesh.
  float baseOffset = 0.0f;
  bool updateRotation = true;
  float angularSpeed = 360.0f;  // degrees per second

  // Walks to the point of the mesh nearest `target`. Setting the destination it already has does
  // not restart the walk. False when disabled, when the agent is off the mesh or no point of the
  // mesh is near the target.
  bool setDestination(const Vec3& target);
  // The destination last set (on the mesh), or the object's position when none was set.
  Vec3 destination() const;
  bool hasDestination() const { return hasDestination_; }
  Vec3 velocity() const;
  float currentSpeed() const;
  // True when the agent stands on the mesh as a member of the crowd.
  bool onMesh() const { return crowdIndex_ >= 0; }
  // Fills `path` with the way from the agent to `target`; true when any path exists. A target
  // cut off from the agent gives a partial path.
  bool calculatePath(const Vec3& target, NavPath& path) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavWorld;
  NavWorld* world_ = nullptr;
  int crowdIndex_ = -1;
  bool warnedOffMesh_ = false;
  bool hasDestination_ = false;
  bool arrived_ = false;
  Vec3 destination_{0.0f};
  unsigned int destinationRef_ = 0;
  uint64_t destinationFrame_ = 0;  // the crowd's frame when the destination last changed
  Vec3 lastWritten_{0.0f};
  // The parameters the crowd holds, to notice changes.
  float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

}  // namespace tl
