#pragma once
// Game time. Frame time is scaled by the time scale (0 pauses); inside physics-step and
// trigger hooks the frame-time query answers the fixed physics step.
#include <cstdint>

namespace tl {

class Time {
 public:
  static constexpr float kMaxFrameTime = 0.333f;
  static constexpr int kMaxPhysicsSteps = 17;

  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Game time since the engine started (scaled), and real time since start (unscaled).
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  int64_t frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  friend class Engine;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  double physicsAccumulator_ = 0;
  int64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
  int targetFrameRate_ = -1;
};

}  // namespace tl
