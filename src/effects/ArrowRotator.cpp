/*
 * Starts one endless yoyo tween on the arrow's world Z, needing no frame updates.
 */
#include "effects/ArrowRotator.h"

#include "platform/tween/Tweens.h"

namespace effects {

void ArrowRotator::onStart() {
  tl::tween::moveAxis(gameObject(), tl::tween::Axis::Z, gameObject().position().z - kDistance, kSeconds)
      .setLoops(-1, tl::LoopType::Yoyo);
}

}  // namespace effects
