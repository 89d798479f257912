/*
 * onStart fixes the course and onPhysicsStep moves the barrel along it until the timer runs out
 * and blow ends the roll. The target has to be set before onStart, the only place that reads it
 * for steering.
 */
#include "economy/BarrelRotator.h"

#include "platform/physics/Body.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace game {

void BarrelRotator::onStart() {
  m_Rigidbody = getComponent<tl::Body>();
  _meshRenderer = getComponent<tl::MeshRenderer>();
  m_EulerAngleVelocity = tl::Vec3(0, speedRotation, 0);
  tl::GameObject* to = target.tryGet();
  if (!to) {
    dir = gameObject().forward();
    return;
  }
  // Lying on its side: its up is the world's right, so the spin about its own axis rolls it.
  tl::Ref<BarrelRotator> me(this);
  // dir stays zero until this turn ends, so the barrel does not travel during the first 0.1
  // seconds, though its burst timer already runs.
  tl::tween::lookAt(gameObject(), to->position(), 0.1f, tl::math::kRight).onComplete([me] {
    if (BarrelRotator* b = me.tryGet()) b->dir = b->gameObject().forward();
  }, me);
}

void BarrelRotator::onPhysicsStep() {
  const float step = engine().time().deltaTime();
  currentTime += step;
  if (currentTime >= timeToBlow) {
    blow();
    return;
  }
  tl::GameObject& self = gameObject();
  const tl::Quat turned = self.rotation() * tl::math::fromEuler(m_EulerAngleVelocity * step);
  const tl::Vec3 moved = self.position() + dir * step * speed;
  if (auto* body = m_Rigidbody.tryGet()) {
    body->moveRotation(turned);
    body->movePosition(moved);
  } else {
    self.setRotation(turned);
    self.setPosition(moved);
  }
}

void BarrelRotator::blow() {
  burst_ = true;
  if (auto* r = _meshRenderer.tryGet()) r->setEnabled(false);
  if (auto* p = _particleSystem.tryGet()) p->play();
  if (gun)
    for (int i = 0; i < numberOfGuns; ++i) gun.instantiate(scene(), gameObject().position());
  // The timer stays past its limit, so without this each further step would burst the barrel
  // again.
  setEnabled(false);
}

}  // namespace game
