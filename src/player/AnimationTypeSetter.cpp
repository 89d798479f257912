/*
 * Passes the stored animation set and speed on once, at start; a speed set after that is not
 * forwarded from here.
 */
#include "player/AnimationTypeSetter.h"

#include <algorithm>

#include "player/AnimatorOverrider.h"

namespace player {

void AnimationTypeSetter::setAnimSpeedControl(float v) { animSpeedControl = std::clamp(v, kMinSpeed, kMaxSpeed); }

void AnimationTypeSetter::onStart() {
  if (AnimatorOverrider* overrider = _animatorOverrider.tryGet())
    overrider->SetAnimations(_animatorOverrideController, animSpeedControl);
}

}  // namespace player
