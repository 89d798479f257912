/*
 * Applies a set and a speed to the controller found on the same object at creation; without one,
 * the call only logs.
 */
#include "player/AnimatorOverrider.h"

#include "platform/animation/AnimationController.h"
#include "platform/core/Log.h"

namespace player {

void AnimatorOverrider::onCreate() { _animator = getComponent<tl::AnimationController>(); }

void AnimatorOverrider::SetAnimations(std::shared_ptr<const tl::AnimationSet> controller, float speed) {
  tl::AnimationController* animator = _animator.tryGet();
  if (!animator) {
    tl::log::warning(gameObject().path() + ": AnimatorOverrider: no AnimationController to restyle");
    return;
  }
  // A null set keeps the current clips, but the speed below is still applied.
  if (controller) animator->setAnimations(std::move(controller));
  animator->setFloat(kSpeedParameter, speed);
}

}  // namespace player
