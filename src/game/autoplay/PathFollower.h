#pragma once
// Walks the leader toward a point by stick axes: along the corners of a path over the level's
// navigation mesh (the one its agents walk on) when the level has one, else straight. The path is planned again when the
// point moves, every second, and after getting stuck; a leader that barely moves while it pushes
// the stick sidesteps for a moment, to either side in turn.
#include <optional>
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {
class NavWorld;
}

namespace game::autoplay {

class PathFollower {
 public:
  // The stick axes for this frame (world X and Z, as the joystick moves the leader), or nothing
  // once the leader is within `arriveWithin` of `to`. `now` is game time in seconds.
  std::optional<tl::Vec2> steer(const tl::NavWorld* nav, const tl::Vec3& from, const tl::Vec3& to, float arriveWithin,
                                double now);
  // The corners still ahead, the next first.
  const std::vector<tl::Vec3>& corners() const { return corners_; }
  int plansMade() const { return plans_; }
  int sidesteps() const { return sidesteps_; }
  void reset();

 private:
  void plan(const tl::NavWorld* nav, const tl::Vec3& from, const tl::Vec3& to, double now);

  std::vector<tl::Vec3> corners_;
  tl::Vec3 plannedFor_{0.0f};
  double plannedAt_ = -1;
  bool planned_ = false;
  int plans_ = 0;
  // Getting stuck: where the leader was at the last check.
  tl::Vec3 checkedAt_{0.0f};
  double checkTime_ = -1;
  double sidestepUntil_ = -1;
  float side_ = 1;
  int sidesteps_ = 0;
};

}  // namespace game::autoplay
