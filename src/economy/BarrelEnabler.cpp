#include "economy/BarrelEnabler.h"

#include "economy/BarrelRotator.h"
#include "platform/physics/Collider.h"

namespace game {

void BarrelEnabler::onTriggerEnter(tl::Collider& other) {
  if (!other.gameObject().compareTag("PlayerLeader")) return;
  BarrelRotator* rotator = _barrelRotator.tryGet();
  if (!rotator) return;
  // Set on the first entry only: a barrel already rolling keeps its course.
  if (!rotator->gameObject().activeSelf()) rotator->setTarget(&other.gameObject());
  rotator->gameObject().setActive(true);
}

}  // namespace game
