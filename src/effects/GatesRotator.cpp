/*
 * Keeps the gate's open or closed state in its solid collider alone: open() disables the collider,
 * and both open() and IsOpened() read that flag back.
 */
#include "effects/GatesRotator.h"

#include "army/UnitsCountupgradeSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace effects {

bool GatesRotator::IsOpened() const {
  const tl::Collider* c = boxCollider.tryGet();
  // A gate without a solid collider reports closed, and open() does nothing for it.
  return c && !c->enabled();
}

void GatesRotator::onStart() {
  // The solid box, not a trigger beside it: that is what blocks the way until the gate opens.
  for (tl::Collider* c : gameObject().getComponents<tl::Collider>())
    if (!c->isTrigger) boxCollider = c;
  if (!boxCollider) tl::log::warning(gameObject().path() + ": GatesRotator: no solid collider to switch off");
}

void GatesRotator::open() {
  tl::Collider* c = boxCollider.tryGet();
  // onFrame keeps calling this once the upgrades are maxed; the disabled collider stops the turn
  // from being restarted each time.
  if (!c || !c->enabled()) return;
  tl::tween::rotate(gameObject(), tl::Vec3(0, angle, 0), kOpenSeconds);
  c->setEnabled(false);
}

void GatesRotator::onFrame() {
  if (army::UnitsCountupgradeSystem::isForCurrentLvlMaxed) open();
}

void GatesRotator::onTriggerEnter(tl::Collider& other) {
  if (!army::UnitsCountupgradeSystem::isForCurrentLvlMaxed) return;
  if (other.gameObject().compareTag("PlayerLeader") || other.gameObject().compareTag("Player")) open();
}

}  // namespace effects
