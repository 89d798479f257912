/*
 * Passes a component's requests to the navigation world and reads its motion back from the crowd.
 * NavWorld takes the agent in on enable and lets it go on disable; world_ and crowdIndex_ tell
 * whether it is a member, and the calls that need the crowd check them first.
 */
#include "platform/navigation/NavAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include "platform/navigation/NavWorld.h"

namespace tl {

void NavAgent::onEnable() { engine().moduleOrAdd<NavWorld>().join(*this); }

void NavAgent::onDisable() {
  if (world_) world_->leave(*this);
}

bool NavAgent::setDestination(const Vec3& target) {
  if (!isActiveAndEnabled() || !world_ || crowdIndex_ < 0) return false;
  Vec3 onMesh;
  unsigned int ref = 0;
  // The snapped point is what gets compared below, so different targets that snap to one point
  // count as the same destination.
  if (!world_->snap(target, 1024.0f, onMesh, ref)) return false;
  // The same destination again keeps the walk going as it is.
  if (hasDestination_ && glm::length(onMesh - destination_) < 1e-4f) return true;
  destination_ = onMesh;
  hasDestination_ = true;
  destinationFrame_ = world_->frames_;
  world_->requestTarget(*this, ref);
  return true;
}

Vec3 NavAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

Vec3 NavAgent::velocity() const {
  if (!world_ || crowdIndex_ < 0) return Vec3(0.0f);
  const float* v = world_->crowd_->getAgent(crowdIndex_)->vel;
  return Vec3(v[0], v[1], v[2]);
}

float NavAgent::currentSpeed() const { return glm::length(velocity()); }

bool NavAgent::calculatePath(const Vec3& target, NavPath& path) const {
  path.clear();
  if (!isActiveAndEnabled() || !world_ || crowdIndex_ < 0) return false;
  // The path starts from the crowd's own position, not from the object's.
  const float* p = world_->crowd_->getAgent(crowdIndex_)->npos;
  return world_->findPath(Vec3(p[0], p[1], p[2]), target, path);
}

}  // namespace tl
