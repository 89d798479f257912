/*
 * Forwards health queries and damage to whichever of two components an object carries, trying the
 * enemy one first.
 */
#include "player/FighterHealth.h"

#include "platform/scene/GameObject.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"

namespace player {

FighterHealth FighterHealth::of(const tl::GameObject& fighter) {
  FighterHealth h;
  h.enemy_ = fighter.getComponent<EnemyHealth>();
  h.player_ = fighter.getComponent<PlayerHealth>();
  return h;
}

bool FighterHealth::killed() const {
  if (auto* e = enemy_.tryGet()) return e->IsKilled();
  if (auto* p = player_.tryGet()) return p->IsKilled();
  // A missing health counts as not killed, while healthPoints gives 0 for it, so callers need
  // exists() to tell a vanished fighter from a living one.
  return false;
}

void FighterHealth::takeDamage(int damage) const {
  if (auto* e = enemy_.tryGet()) e->TakeDamage(damage);
  else if (auto* p = player_.tryGet()) p->TakeDamage(damage);
}

int FighterHealth::healthPoints() const {
  if (auto* e = enemy_.tryGet()) return e->healthPoints;
  if (auto* p = player_.tryGet()) return p->healthPoints;
  return 0;
}

}  // namespace player
