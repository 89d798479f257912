/*
 * Turns the component's fields into one tween when the start hook runs, keeping its handle.
 */
#include "platform/tween/MoveTween.h"

#include "platform/tween/Tweens.h"

namespace tl {

void MoveTween::onStart() {
  tween_ = tween::move(gameObject(), to, duration);
  tween_.setDelay(delay).setEase(ease).setLoops(loops, loopType).setRelative(relative);
}

}  // namespace tl
