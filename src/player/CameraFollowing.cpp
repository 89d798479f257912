/*
 * Moves and turns an object towards a target by a share of the remaining gap each frame, and picks
 * the rate for the next frame from whether its first child is active.
 */
#include "player/CameraFollowing.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace player {

void CameraFollowing::onStart() { glassScope = gameObject().child(0); }

void CameraFollowing::onFrame() {
  const float dt = engine().time().deltaTime();
  if (auto* target = currentTarget.tryGet()) moveCamera(*target, dt);
  auto* glass = glassScope.tryGet();
  smoothSpeed = glass && glass->activeSelf() ? 15.0f : 6.0f;
}

void CameraFollowing::moveCamera(const tl::GameObject& target, float dt) {
  tl::GameObject& self = gameObject();
  const tl::Vec3 current = self.position();
  // At rate 6 a 0.02 s frame closes 12% of the gap; the cap stops long frames overshooting.
  const float t = std::min(1.0f, smoothSpeed * dt);
  self.setPosition(current + (target.position() + offset - current) * t);
  const tl::Quat look = tl::math::lookRotation(target.position() + kAimAbove - self.position());
  self.setRotation(tl::math::nlerp(self.rotation(), look, std::min(1.0f, dt * smoothSpeedRotation)));
}

}  // namespace player
