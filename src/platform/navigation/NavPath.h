#pragma once
// The result of a path test: whether it reaches the target, and its corner points.
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {

enum class NavPathStatus {
  complete,  // reaches the target
  partial,   // ends at the reachable point nearest the target
  invalid,   // no path: an end is off the mesh, or the agent cannot path
};

struct NavPath {
  NavPathStatus status = NavPathStatus::invalid;
  std::vector<Vec3> corners;
  void clear() {
    status = NavPathStatus::invalid;
    corners.clear();
  }
};

}  // namespace tl
