#pragma once
// The built-in player. Once a frame, just before input is sampled, it looks at the scene (see
// Sight.h), takes the goal its level's plan calls for (Plans.h) and acts as a person would: it
// pushes the joystick's stick toward where the goal sends the leader, along the navigation mesh,
// and lets go once there (a release, which is also what pays in a pay zone). It reads the scene
// and writes nothing but input.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/PathFollower.h"
#include "game/autoplay/Plans.h"

namespace tl {
class Engine;
class Input;
}  // namespace tl

namespace game::autoplay {

class Autoplayer {
 public:
  explicit Autoplayer(tl::Engine& engine) : engine_(engine) {}

  // Makes an autoplayer that plays `engine` from the next frame on, after whatever fed its input
  // before (an input script, say). It lives as long as the engine's input keeps it.
  static std::shared_ptr<Autoplayer> attach(tl::Engine& engine);

  // One frame's look and move.
  void feed(tl::Input& input);

  // What it did last.
  const Sight& sight() const { return sight_; }
  std::optional<Goal> goal() const { return goal_; }
  std::optional<tl::Vec2> stick() const { return stick_; }
  const PathFollower& follower() const { return follower_; }
  // The level-complete screen's button to the next level has been tapped: the next level is
  // asked for and loads at the start of the next frame.
  bool wentOnToTheNextLevel() const { return nextLevelTaps_ > 0; }
  // How many times it has done so.
  int nextLevelTaps() const { return nextLevelTaps_; }
  // How many times it has taken up each goal (a goal left and taken up again counts again).
  const std::map<Goal, int>& takenUp() const { return takenUp_; }
  // How many times it has used each facility (a rocket launched, the army sent, a zone bought;
  // see usedBetween), by the goal that uses it.
  const std::map<Goal, int>& used() const { return used_; }
  // Every change of goal, as "12.350 kill enemies" lines (game time, goal or "idle").
  const std::vector<std::string>& history() const { return history_; }

 private:
  void send(tl::Input& input, std::optional<tl::Vec2> axes);
  std::optional<tl::Vec2> pursue(const Choice& choice, double now);
  void noteGoal(std::optional<Goal> goal, double now);
  // One step of a tap: the stick let go, then the pointer down, then up, a frame each.
  void tap(tl::Input& input, tl::Vec2 point);

  tl::Engine& engine_;
  Sight sight_;
  std::optional<Goal> goal_;
  bool sentOnce_ = false;
  std::optional<tl::Vec2> stick_;
  PathFollower follower_;
  std::vector<std::string> history_;
  // Stepping out and back in: since when the leader stands at the goal, and where it steps to.
  double standingSince_ = -1;
  std::optional<tl::Vec3> stepOutTo_;
  bool pointerDown_ = false;
  int nextLevelTaps_ = 0;
  std::map<Goal, int> takenUp_;
  std::map<Goal, int> used_;
  std::optional<tl::Vec2> nextButtonWas_;  // where the next-level button was the frame before
  uint64_t sceneLoads_ = 0;                // the scene load it last looked at
  tl::Vec3 lastDestination_{0.0f};
  double holdingSince_ = -1;  // since when the stick is held for aiming
};

}  // namespace game::autoplay
