#include "game/autoplay/Autoplayer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavWorld.h"
#include "platform/scene/Engine.h"

namespace game::autoplay {

namespace {
constexpr float kStepOut = 3.0f;         // how far the leader steps out of a trigger area
constexpr float kNewDestination = 2.0f;  // a goal whose point jumps this far is a new target
constexpr double kLongestAim = 15;       // seconds of aiming before the finger is lifted anyway
// Stick axes are sent in steps of 1/100, so a walk does not send a new value every frame.
tl::Vec2 quantise(tl::Vec2 v) { return glm::round(v * 100.0f) / 100.0f; }
float flatDistance(const tl::Vec3& a, const tl::Vec3& b) { return glm::length(tl::Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

std::shared_ptr<Autoplayer> Autoplayer::attach(tl::Engine& engine) {
  auto player = std::make_shared<Autoplayer>(engine);
  tl::Input& input = tl::Input::of(engine);
  std::function<void(tl::Input&)> before = input.feeder();
  input.setFeeder([player, before](tl::Input& in) {
    if (before) before(in);
    player->feed(in);
  });
  return player;
}

void Autoplayer::send(tl::Input& input, std::optional<tl::Vec2> axes) {
  if (axes) axes = quantise(*axes);
  if (sentOnce_ && axes == stick_) return;
  // Nothing to let go of before the first push.
  if (!sentOnce_ && !axes) return;
  sentOnce_ = true;
  stick_ = axes;
  input.setStick(axes);
}

void Autoplayer::noteGoal(std::optional<Goal> goal, double now) {
  if (goal == goal_ && !history_.empty()) return;
  goal_ = goal;
  if (goal) ++takenUp_[*goal];
  char line[96];
  std::snprintf(line, sizeof line, "%.3f %s", now, goal ? goalName(*goal) : "idle");
  history_.emplace_back(line);
  tl::log::info(std::string("autoplay: ") + line);
  follower_.reset();
  standingSince_ = -1;
  stepOutTo_.reset();
}

std::optional<tl::Vec2> Autoplayer::pursue(const Choice& choice, double now) {
  const tl::NavWorld* nav = engine_.module<tl::NavWorld>();
  const Order& order = choice.order;
  if (flatDistance(order.destination, lastDestination_) > kNewDestination) {
    standingSince_ = -1;
    stepOutTo_.reset();
  }
  lastDestination_ = order.destination;
  if (stepOutTo_) {
    auto axes = follower_.steer(nav, sight_.leader, *stepOutTo_, 0.5f, now);
    if (axes) return axes;
    stepOutTo_.reset();  // out: walk back in
    follower_.reset();
  }
  auto axes = follower_.steer(nav, sight_.leader, order.destination, order.arriveWithin, now);
  if (!axes && order.keepPushing) {
    tl::Vec2 on(order.destination.x - sight_.leader.x, order.destination.z - sight_.leader.z);
    axes = glm::length(on) > 0.01f ? glm::normalize(on) : tl::Vec2(1, 0);
  }
  if (axes) {
    standingSince_ = -1;
    return axes;
  }
  if (standingSince_ < 0) standingSince_ = now;
  if (order.reenterAfter > 0 && now - standingSince_ >= order.reenterAfter) {
    // Out the way the leader came in, or along X when it stands right on the point.
    tl::Vec3 away = sight_.leader - order.destination;
    away.y = 0;
    away = glm::length(away) > 0.05f ? glm::normalize(away) : tl::Vec3(1, 0, 0);
    stepOutTo_ = order.destination + away * (order.arriveWithin + kStepOut);
    standingSince_ = -1;
    follower_.reset();
  }
  return std::nullopt;
}

void Autoplayer::tap(tl::Input& input, tl::Vec2 point) {
  if (pointerDown_) {
    input.pointerUp();
    pointerDown_ = false;
    if (goal_ == Goal::NextLevel) ++nextLevelTaps_;
    return;
  }
  if (stick_) {
    send(input, std::nullopt);
    return;
  }
  input.pointerDown(point);
  pointerDown_ = true;
}

void Autoplayer::feed(tl::Input& input) {
  if (!engine_.hasScene()) return;
  const double now = engine_.time().time();
  Features before = std::move(sight_.features);
  if (engine_.sceneLoads() != sceneLoads_) {
    // A new level's complete screen grows in afresh, and nothing seen in the scene before counts.
    sceneLoads_ = engine_.sceneLoads();
    nextButtonWas_.reset();
    before = Features{};
  }
  sight_ = look(engine_.scene());
  for (Goal g : usedBetween(before, sight_.features)) ++used_[g];
  for (Goal g : {Goal::DriveCar, Goal::RideBike, Goal::UpgradeUnitLevel, Goal::AddVehicle, Goal::Reforge})
    if (!used_.count(g)) sight_.features.untried |= 1u << static_cast<unsigned>(g);
  // Out of play there is nothing to do but go on once a level is won.
  const bool playing = sight_.inGame && sight_.hasLeader && !sight_.leaderDown;
  const bool screenToTap = sight_.nextLevelButton || sight_.startMenu || sight_.townPopUpButton;
  if (!playing && !screenToTap && !pointerDown_) {
    noteGoal(std::nullopt, now);
    send(input, std::nullopt);
    return;
  }
  std::optional<Choice> choice = choose(sight_);
  noteGoal(choice ? std::optional<Goal>(choice->goal) : std::nullopt, now);
  if (choice && choice->goal == Goal::NextLevel && !pointerDown_) {
    // The level-complete screen grows in: the button is tapped once it stands still.
    const bool still = nextButtonWas_ && glm::length(*nextButtonWas_ - *choice->order.tap) < 0.5f;
    nextButtonWas_ = choice->order.tap;
    if (!still) {
      send(input, std::nullopt);
      return;
    }
  }
  if (pointerDown_ || (choice && choice->order.tap)) {
    // A tap begun is finished even when its goal is done by the press.
    tap(input, choice && choice->order.tap ? *choice->order.tap : input.pointerPosition());
    return;
  }
  if (choice && choice->order.hold) {
    // Aiming: the stick as the goal holds it, let go when it says so, or when the aim has not
    // settled for a long while (a target out of the scope's swing, say).
    std::optional<tl::Vec2> axes = choice->order.axes;
    if (axes && holdingSince_ < 0) holdingSince_ = now;
    if (!axes || now - holdingSince_ > kLongestAim) {
      axes.reset();
      holdingSince_ = -1;
    }
    send(input, axes);
    return;
  }
  holdingSince_ = -1;
  send(input, choice ? pursue(*choice, now) : std::nullopt);
}

}  // namespace game::autoplay
