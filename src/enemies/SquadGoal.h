#pragma once
// The goal a squad walks to, as its members read it: whether a goal is set and not yet reached,
// and where it is. The squad's component on the members' parent object provides it.
#include "platform/core/MathUtil.h"

namespace enemies {

class SquadGoal {
 public:
  virtual ~SquadGoal() = default;
  virtual bool IsWalkPointSet() const = 0;
  virtual void setIsWalkPointSet(bool set) = 0;
  virtual tl::Vec3 WalkPoint() const = 0;
};

}  // namespace enemies
