/*
 * Velocities go straight to the live Bullet body when there is one, and a stored copy stands in
 * when there is none. Forces only add up in two pending sums, which the physics world takes from
 * here. Creation registers the body with that world and destruction removes it.
 */
#include "platform/physics/Body.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace tl {

Vec3 Body::velocity() const { return dynamic_ ? bullet::toVec(dynamic_->getLinearVelocity()) : storedVelocity_; }

void Body::setVelocity(const Vec3& v) {
  storedVelocity_ = v;
  if (dynamic_) {
    dynamic_->setLinearVelocity(bullet::toBt(v));
    dynamic_->activate(true);
  }
}

Vec3 Body::angularVelocity() const {
  // Stored and live values are both in radians; degrees exist only at this interface.
  return glm::degrees(dynamic_ ? bullet::toVec(dynamic_->getAngularVelocity()) : storedAngular_);
}

void Body::setAngularVelocity(const Vec3& degreesPerSecond) {
  storedAngular_ = glm::radians(degreesPerSecond);
  if (dynamic_) dynamic_->setAngularVelocity(bullet::toBt(storedAngular_));
}

void Body::addForce(const Vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Scaled by mass because a force is later divided by it: 5 at mass 2 is kept as 10.
    case ForceMode::Acceleration: pendingForce_ += force * mass; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingImpulse_ += force * mass; break;
  }
}

void Body::addExplosionForce(float force, const Vec3& origin, float radius, float upwardsModifier, ForceMode mode) {
  const Vec3 centre = origin - Vec3(0, upwardsModifier, 0);
  const Vec3 away = gameObject().position() - centre;
  const float distance = glm::length(away);
  if (radius > 0 && distance > radius) return;
  // With force 100 and radius 10, a body 4 away gets a falloff of 0.6, so 60.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  const Vec3 direction = distance > 1e-6f ? away / distance : math::kUp;
  addForce(direction * force * falloff, mode);
}

void Body::movePosition(const Vec3& position) { gameObject().setPosition(position); }
void Body::moveRotation(const Quat& rotation) { gameObject().setRotation(rotation); }

void Body::onCreate() { engine().moduleOrAdd<PhysicsWorld>().addBody(*this); }

void Body::onDestroy() {
  // Uses module, not moduleOrAdd, so that destroying a body does not create a world.
  if (auto* world = engine().module<PhysicsWorld>()) world->removeBody(*this);
}

}  // namespace tl
