/*
 * Starts one endless tween from the arrow's placed position: at 10 on its axis it swings between
 * 10 and 8.
 */
#include "facilities/ArrowPubAnimator.h"

#include "platform/tween/Tweens.h"

namespace facilities {

void ArrowPubAnimator::onStart() {
  tl::GameObject& arrow = gameObject();
  const tl::Vec3 at = arrow.position();
  const auto axis = isForPub ? tl::tween::Axis::X : tl::tween::Axis::Z;
  const float to = (isForPub ? at.x : at.z) - kDistance;
  tl::tween::moveAxis(arrow, axis, to, kDuration).setLoops(-1, tl::LoopType::Yoyo);
}

}  // namespace facilities
