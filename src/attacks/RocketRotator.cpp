/*
 * Each frame turns the rocket a share of the way toward its aim point, so it eases round instead
 * of snapping, and spins the body separately.
 */
#include "attacks/RocketRotator.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace attacks {

void RocketRotator::onFrame() {
  tl::GameObject& self = gameObject();
  if (auto* zone = hitZone.tryGet()) {
    const tl::Vec3 to = zone->position() + kAimAbove - self.position();
    // At 60 frames a second t is 5 / 60, about 0.083; the cap keeps a long frame from
    // overshooting.
    const float t = std::min(1.0f, engine().time().deltaTime() * smoothSpeedRotation);
    // A direction of almost no length gives no usable rotation, so the last one stays.
    if (glm::length(to) > 1e-4f) self.setRotation(tl::math::nlerp(self.rotation(), tl::math::lookRotation(to), t));
  }
  if (auto* body = rocketBody.tryGet()) body->rotate(tl::Vec3(0, 0, zAxisRotationSpeed));
}

}  // namespace attacks
