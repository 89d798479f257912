/*
 * Enabling lists the obstacle with the world once and places it. Disabling removes it from the
 * mesh, then the list, and does nothing without a world.
 */
#include "platform/navigation/NavObstacle.h"

#include <algorithm>

#include "platform/navigation/NavWorld.h"

namespace tl {

void NavObstacle::onEnable() {
  NavWorld& world = engine().moduleOrAdd<NavWorld>();
  world_ = &world;
  if (std::find(world.obstacles_.begin(), world.obstacles_.end(), this) == world.obstacles_.end())
    world.obstacles_.push_back(this);
  world.place(*this);
}

void NavObstacle::onDisable() {
  if (!world_) return;
  world_->removeObstacle(*this);
  std::erase(world_->obstacles_, this);
  world_ = nullptr;
}

}  // namespace tl
