#pragma once
// The tween core. A tween drives one value of a target over time: it waits its delay (once,
// before the first loop), captures its start value, then writes eased values until its loops
// are done and calls its completion callback with the end value applied exactly.
// A tween dies silently when its target is destroyed; its callback is dropped when the
// callback's owner is gone. Tweens update in creation order, so the newest one on a property
// writes last.
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace tl {

enum class LoopType {
  Restart,      // every loop runs from the start value to the end value again
  Yoyo,         // odd loops run backwards
  Incremental,  // each loop continues where the last ended
};

// Writes the value of one tween kind. `progress` is the eased progress of the current loop
// (0..1), plus the number of completed loops for incremental loops.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Captures the start value when the tween starts (after its delay).
  virtual void begin(bool relative) = 0;
  virtual void apply(float progress, bool snapping) = 0;
};

struct TweenState {
  std::unique_ptr<TweenDriver> driver;
  std::shared_ptr<LifeToken> target;
  const Object* targetObject = nullptr;  // for log lines and kill-by-target
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool snapping = false;
  bool unscaled = false;
  std::function<void()> onComplete;
  Ref<Object> callbackOwner;
  bool hasCallbackOwner = false;

  double elapsed = 0;
  bool started = false;
  bool finished = false;
  int64_t createdFrame = -1;
};

// A handle to a live tween: sets its options right after creation, kills it, asks whether it
// still runs. A handle to a finished tween is harmless.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween& setDelay(float seconds);
  Tween& setEase(Ease ease);
  // Counted loops (>= 1) or -1 for forever.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  // The value is an offset from the start value rather than an end value.
  Tween& setRelative(bool relative = true);
  // Rounds written values to whole numbers.
  Tween& setSnapping(bool snapping = true);
  // Runs on real time, through pauses of game time.
  Tween& setUnscaled(bool unscaled = true);
  // Called once, in the frame the tween ends; dropped if `owner` is given and gone by then.
  Tween& onComplete(std::function<void()> fn, Ref<Object> owner = {});

  bool isActive() const;
  // Stops the tween where it is; with `complete` it jumps to its end and calls back.
  void kill(bool complete = false);
  float duration() const;

 private:
  std::shared_ptr<TweenState> state_;
};

class TweenManager : public EngineModule {
 public:
  explicit TweenManager(Engine& engine) : engine_(engine) {}

  // Starts a tween of `duration` seconds on `target`, written by `driver`.
  Tween add(const Object& target, float duration, std::unique_ptr<TweenDriver> driver);
  // Kills every tween on `target`; with `complete` they jump to their end and call back.
  int killTweensOf(const Object& target, bool complete = false);
  int activeCount() const;

  ModuleOrder order() const override { return ModuleOrder::Tweens; }
  void lateFrame(float deltaTime) override;
  void sceneUnloading(Scene&) override { tweens_.clear(); }

 private:
  friend class Tween;
  static void finish(TweenState& t);
  void advance(TweenState& t, float deltaTime);

  Engine& engine_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace tl
