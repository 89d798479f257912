/*
 * Each frame decides whether the vehicle moves and, if so, blends the wheel towards a fixed step
 * rotation ahead of its present one.
 */
#include "vehicles/WheelRotator.h"

#include <algorithm>

#include "platform/navigation/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/scene/Engine.h"

namespace vehicles {

tl::Quat WheelRotator::stepRotation(RotationAxis axis) {
  // glm's order is (w, x, y, z); left unnormalised, the blend below normalises.
  switch (axis) {
    // Normalised, this is a quarter turn backwards about X; Z also turns backwards, Y forwards.
    case RotationAxis::X: return tl::Quat(1, -1, 0, 0);
    case RotationAxis::Y: return tl::Quat(1, 0, 1, 0);
    case RotationAxis::Z: return tl::Quat(1, 0, 0, -1);
  }
  return tl::math::identity();
}

void WheelRotator::onCreate() {
  rotationQuaternion = stepRotation(rotorRotationAxis);
  previous = gameObject().position();
}

bool WheelRotator::moves(float dt) {
  if (isRotatable) {
    const tl::Vec3 now = gameObject().position();
    // Relies on onFrame having turned away a zero `dt`.
    velocity = glm::length(now - previous) / dt;
    previous = now;
    return velocity > kOwnMotion;
  }
  if (tl::Body* body = rb.tryGet()) return body->speed() > kBodyMotion;
  if (tl::NavAgent* agent = _navMeshAgent.tryGet()) return glm::length(agent->velocity()) > kBodyMotion;
  return false;
}

void WheelRotator::onFrame() {
  const float dt = engine().time().deltaTime();
  if (dt <= 0) return;  // paused: nothing moves
  if (!moves(dt)) return;
  const tl::Quat now = gameObject().rotation();
  // Multiplying on the right turns about the wheel's local axis. At speed 10 a 1/60 s frame blends
  // by about 0.17; from 0.1 s on the clamp holds it at 1.
  gameObject().setRotation(tl::math::nlerp(now, now * rotationQuaternion, std::clamp(dt * rotationSpeed, 0.0f, 1.0f)));
}

}  // namespace vehicles
