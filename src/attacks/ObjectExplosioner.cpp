/*
 * Caches the piece's body and collider at the start, then polls the vehicle's health each frame.
 * The first frame that finds it killed sets the piece loose, and isDone keeps that from happening
 * twice.
 */
#include "attacks/ObjectExplosioner.h"

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"

namespace attacks {

void ObjectExplosioner::onStart() {
  rb = getComponent<tl::Body>();
  coll = getComponent<tl::Collider>();
}

bool ObjectExplosioner::vehicleKilled() const {
  // A player health, when set, decides alone, even if an enemy health is set too. With neither set
  // the piece stays on.
  if (_playerHealth) return _playerHealth->IsKilled();
  return _enemyHealth && _enemyHealth->IsKilled();
}

void ObjectExplosioner::onFrame() {
  if (isDone || !vehicleKilled()) return;
  isDone = true;
  // Off the vehicle, whose wreck is cleared away before the piece has landed.
  gameObject().setParent(nullptr, true);
  if (tl::Collider* c = coll.tryGet()) c->isTrigger = false;
  if (tl::Body* b = rb.tryGet()) {
    // Must come before the push: a kinematic body does not react to forces.
    b->isKinematic = false;
    b->addExplosionForce(kForce, gameObject().position(), kRadius);
  }
  scene().destroy(gameObject(), kLyingSeconds);
}

}  // namespace attacks
