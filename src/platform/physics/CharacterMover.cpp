/*
 * Passes a displacement to the physics world's sweep; while inactive it returns early and
 * lastTouch_ keeps the previous move's flags.
 */
#include "platform/physics/CharacterMover.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace tl {

uint32_t CharacterMover::move(const Vec3& displacement) {
  if (!isActiveAndEnabled() || !created()) return TouchNone;
  lastTouch_ = engine().moduleOrAdd<PhysicsWorld>().sweepAndSlide(*this, displacement);
  return lastTouch_;
}

}  // namespace tl
