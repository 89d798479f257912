/*
 * Moves the camera toward its target, turns it to a point above the target and lays a fading shake
 * on top. The shake is kept apart in shakeOffset_: onFrame takes out the last offset, moves, then
 * adds a new one, so the shaking never builds up in the followed position. Blasts come in through
 * shakeForBlast, which weakens them by distance.
 */
#include "player/CameraFollowing.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace player {

void CameraFollowing::onStart() { glassScope = gameObject().child(0); }

void CameraFollowing::onFrame() {
  const float dt = engine().time().deltaTime();
  if (shakeOffset_ != tl::Vec3(0.0f)) gameObject().setPosition(gameObject().position() - shakeOffset_);
  shakeOffset_ = tl::Vec3(0.0f);
  if (auto* target = currentTarget.tryGet()) moveCamera(*target, dt);
  applyShake(dt);
  auto* glass = glassScope.tryGet();
  // Set after the move, so a change of scope state affects the following speed from the next
  // frame.
  smoothSpeed = glass && glass->activeSelf() ? 15.0f : 6.0f;
}

void CameraFollowing::moveCamera(const tl::GameObject& target, float dt) {
  tl::GameObject& self = gameObject();
  const tl::Vec3 current = self.position();
  // The cap prevents overshoot in long frames: at speed 15, a 0.1 s frame would give 1.5.
  const float t = std::min(1.0f, smoothSpeed * dt);
  self.setPosition(current + (target.position() + offset - current) * t);
  const tl::Quat look = tl::math::lookRotation(target.position() + kAimAbove - self.position());
  self.setRotation(tl::math::nlerp(self.rotation(), look, std::min(1.0f, dt * smoothSpeedRotation)));
}


void CameraFollowing::shake(float strength) {
  if (strength <= 0) return;
  // A new shake is compared with what is left of the running one: halfway through a shake of
  // strength 1, 0.4 is ignored and 0.6 takes over.
  if (shakeLeft_ > 0 && strength < shakeStrength_ * shakeLeft_ / kShakeSeconds) return;
  shakeStrength_ = strength;
  shakeLeft_ = kShakeSeconds;
}

void CameraFollowing::applyShake(float dt) {
  if (shakeLeft_ <= 0) return;
  shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
  const float amount = shakeStrength_ * shakeLeft_ / kShakeSeconds;
  // Two unrelated wobbles, so the camera does not swing along one line.
  const float phase = (kShakeSeconds - shakeLeft_) * 60.0f;
  shakeOffset_ = tl::Vec3(std::sin(phase * 1.7f), std::sin(phase * 2.3f + 1.0f) * 0.6f, std::cos(phase * 1.3f)) * amount;
  gameObject().setPosition(gameObject().position() + shakeOffset_);
}

void CameraFollowing::shakeForBlast(tl::Scene& scene, const tl::Vec3& at, float strength) {
  auto* camera = scene.findObjectOfType<CameraFollowing>();
  if (!camera) return;
  const tl::GameObject* target = camera->currentTarget.tryGet();
  const tl::Vec3 from = target ? target->position() : camera->gameObject().position();
  const float distance = glm::length(at - from);
  constexpr float kFull = 12, kNone = 45;
  // Full strength up to 12 units and none from 45 on; at 28.5 the factor is 16.5 / 33 = 0.5.
  const float falloff = std::clamp((kNone - distance) / (kNone - kFull), 0.0f, 1.0f);
  camera->shake(strength * falloff);
}

}  // namespace player
