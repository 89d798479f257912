/*
 * Plays tweens once a frame, in the order they were added. lateFrame passes the frame's time to
 * advance, which works out the current loop and the fraction of it played, and has the driver
 * write the eased value. Natural ends and completing kills both go through finish. Handles share
 * their state with the manager, so setters act on it directly and a handle may outlast the tween's
 * place in the list.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {
// Float sums of frame times land a hair short of round durations.
constexpr double kTimeEpsilon = 1e-5;

// loopIndex counts from 0. An odd yoyo loop at fraction 0.25 eases 0.75, retracing the forward
// path; an incremental loop 2 with eased value 0.4 gives 2.4.
float loopProgress(const TweenState& t, int loopIndex, float fraction) {
  if (t.loopType == LoopType::Yoyo && loopIndex % 2 == 1) return evaluateEase(t.ease, 1 - fraction);
  float eased = evaluateEase(t.ease, fraction);
  if (t.loopType == LoopType::Incremental) return static_cast<float>(loopIndex) + eased;
  return eased;
}
}  // namespace

Tween& Tween::setDelay(float seconds) {
  if (state_) state_->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::setEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  if (state_) {
    // Any negative count means forever, and 0 is raised to 1.
    state_->loops = loops < 0 ? -1 : std::max(1, loops);
    state_->loopType = type;
  }
  return *this;
}
Tween& Tween::setRelative(bool relative) {
  if (state_) state_->relative = relative;
  return *this;
}
Tween& Tween::setSnapping(bool snapping) {
  if (state_) state_->snapping = snapping;
  return *this;
}
Tween& Tween::setUnscaled(bool unscaled) {
  if (state_) state_->unscaled = unscaled;
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn, Ref<Object> owner) {
  if (state_) {
    state_->onComplete = std::move(fn);
    // Tells a callback given without an owner from one whose owner has died, as finish drops only
    // the latter.
    state_->hasCallbackOwner = owner.rawUnchecked() != nullptr;
    state_->callbackOwner = owner;
  }
  return *this;
}

bool Tween::isActive() const { return state_ && !state_->finished && state_->target && state_->target->alive; }

float Tween::duration() const { return state_ ? state_->duration : 0.0f; }

void Tween::kill(bool complete) {
  if (!isActive()) return;
  if (complete) TweenManager::finish(*state_);
  state_->finished = true;
}

Tween TweenManager::add(const Object& target, float duration, std::unique_ptr<TweenDriver> driver) {
  auto state = std::make_shared<TweenState>();
  state->driver = std::move(driver);
  // The token is shared, so its alive flag can still be read after the target is gone.
  state->target = target.lifeToken();
  state->targetObject = &target;
  state->duration = std::max(0.0f, duration);
  state->createdFrame = engine_.time().frameCount();
  tweens_.push_back(state);
  return Tween(state);
}

int TweenManager::killTweensOf(const Object& target, bool complete) {
  int killed = 0;
  // A completion callback may start new tweens on the same target; those stay.
  std::vector<std::shared_ptr<TweenState>> victims;
  for (auto& t : tweens_)
    if (!t->finished && t->target == target.lifeToken()) victims.push_back(t);
  for (auto& t : victims) {
    // An earlier victim's callback may have ended this one already; it is then neither completed
    // nor counted again.
    if (t->finished) continue;
    if (complete) finish(*t);
    t->finished = true;
    ++killed;
  }
  return killed;
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->finished && t->target->alive;
  }));
}

// A tween killed during its delay has no start value yet, so it begins here before the end value
// is written.
void TweenManager::finish(TweenState& t) {
  if (!t.started) {
    t.driver->begin(t.relative);
    t.started = true;
  }
  // An endless tween has no end value, so it stays where it is and only calls back.
  if (t.loops > 0) {
    // Two yoyo loops give last = 1 and progress 0, ending at the start value; three incremental
    // loops end at 2 + 1 = 3.
    int last = t.loops - 1;
    t.driver->apply(loopProgress(t, last, 1.0f), t.snapping);
  }
  // Set before the callback runs, so a kill from inside it finds the tween inactive and does
  // nothing.
  t.finished = true;
  if (!t.onComplete) return;
  if (t.hasCallbackOwner && !t.callbackOwner.alive()) return;
  auto callback = std::move(t.onComplete);
  t.onComplete = nullptr;
  Engine::guarded(t.targetObject, "tween completion", callback);
}

void TweenManager::advance(TweenState& t, float deltaTime) {
  t.elapsed += deltaTime;
  if (t.elapsed + kTimeEpsilon < t.delay) return;
  if (!t.started) {
    t.started = true;
    t.driver->begin(t.relative);
  }
  // The tolerance above can let a tween start a hair before its delay is over, which would make
  // this negative.
  double played = std::max(0.0, t.elapsed - t.delay);
  if (t.duration <= 0) {
    finish(t);
    return;
  }
  // With a duration of 0.5 and 4 loops, 1.3 seconds played gives loop 2 at fraction 0.6. At
  // 0.499995 the tolerance already counts one loop done, and the slightly negative fraction is
  // clamped to 0.
  double loopsDone = std::floor((played + kTimeEpsilon) / t.duration);
  if (t.loops > 0 && loopsDone >= t.loops) {
    finish(t);
    return;
  }
  int loopIndex = static_cast<int>(loopsDone);
  float fraction = static_cast<float>(std::clamp((played - loopsDone * t.duration) / t.duration, 0.0, 1.0));
  t.driver->apply(loopProgress(t, loopIndex, fraction), t.snapping);
}

void TweenManager::lateFrame(float deltaTime) {
  const int64_t frame = engine_.time().frameCount();
  const float unscaled = engine_.time().unscaledDeltaTime();
  // Tweens made during this pass (by completion callbacks) start next frame.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // Holds the state by its own pointer, since a callback may add tweens and move the list's
    // storage.
    std::shared_ptr<TweenState> t = tweens_[i];
    if (t->finished) continue;
    if (!t->target->alive) {
      t->finished = true;
      continue;
    }
    // A tween made during this frame's hooks runs from the next frame on.
    if (t->createdFrame == frame) continue;
    Engine::guarded(t->targetObject, "tween", [&] { advance(*t, t->unscaled ? unscaled : deltaTime); });
  }
  // Erasing waits until the pass is over, so the indexes above stay right.
  std::erase_if(tweens_, [](const auto& t) { return t->finished || !t->target->alive; });
}

}  // namespace tl
