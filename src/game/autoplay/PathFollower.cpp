#include "game/autoplay/PathFollower.h"

#include "platform/navigation/NavWorld.h"

namespace game::autoplay {

namespace {
constexpr float kCornerReached = 0.4f;
constexpr float kReplanMove = 1.0f;      // the point moved this far since the plan
constexpr double kReplanEvery = 1.0;     // seconds
constexpr double kStuckCheckEvery = 0.5;
constexpr float kStuckDistance = 0.25f;  // moved less than this over a check while pushing
constexpr double kSidestep = 0.4;
const tl::Vec3 kSnapReach{8.0f, 4.0f, 8.0f};

tl::Vec2 flat(const tl::Vec3& v) { return {v.x, v.z}; }
float flatDistance(const tl::Vec3& a, const tl::Vec3& b) { return glm::length(flat(a) - flat(b)); }
}  // namespace

void PathFollower::reset() {
  corners_.clear();
  planned_ = false;
  checkTime_ = -1;
  sidestepUntil_ = -1;
}

void PathFollower::plan(const tl::NavWorld* nav, const tl::Vec3& from, const tl::Vec3& to, double now) {
  corners_.clear();
  ++plans_;
  if (nav && nav->hasMesh()) {
    tl::Vec3 goal = to;
    nav->nearestPoint(to, kSnapReach, goal);
    tl::NavPath path;
    if (nav->findPath(from, goal, path) && path.status != tl::NavPathStatus::invalid) corners_ = path.corners;
  }
  // Off the mesh, or no mesh at all: straight there.
  if (corners_.empty()) corners_.push_back(to);
  plannedFor_ = to;
  plannedAt_ = now;
  planned_ = true;
}

std::optional<tl::Vec2> PathFollower::steer(const tl::NavWorld* nav, const tl::Vec3& from, const tl::Vec3& to,
                                            float arriveWithin, double now) {
  if (flatDistance(from, to) <= arriveWithin) {
    checkTime_ = -1;
    return std::nullopt;
  }
  if (!planned_ || flatDistance(to, plannedFor_) > kReplanMove || now - plannedAt_ >= kReplanEvery)
    plan(nav, from, to, now);
  while (corners_.size() > 1 && flatDistance(from, corners_.front()) < kCornerReached) corners_.erase(corners_.begin());
  // At the end of the path but not yet close enough (the point is off the mesh): straight on.
  tl::Vec3 next = flatDistance(from, corners_.front()) < kCornerReached ? to : corners_.front();
  tl::Vec2 direction = flat(next) - flat(from);
  float length = glm::length(direction);
  if (length < 1e-4f) return std::nullopt;
  direction /= length;

  if (checkTime_ < 0) {
    checkTime_ = now;
    checkedAt_ = from;
  } else if (now - checkTime_ >= kStuckCheckEvery) {
    if (flatDistance(from, checkedAt_) < kStuckDistance && now >= sidestepUntil_) {
      sidestepUntil_ = now + kSidestep;
      side_ = -side_;
      ++sidesteps_;
      planned_ = false;  // plan afresh from wherever the sidestep ends
    }
    checkTime_ = now;
    checkedAt_ = from;
  }
  if (now < sidestepUntil_) direction = tl::Vec2(-direction.y, direction.x) * side_;
  return direction;
}

}  // namespace game::autoplay
