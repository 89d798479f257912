#pragma once
// The health of a fighter of either side, as an attacker or the fighter itself sees it: the
// player side's PlayerHealth or the enemy side's EnemyHealth, whichever the object carries.
#include "platform/scene/Ref.h"

namespace tl {
class GameObject;
}

namespace player {

class EnemyHealth;
class PlayerHealth;

class FighterHealth {
 public:
  FighterHealth() = default;
  // The health on `fighter` itself (none when it carries neither).
  static FighterHealth of(const tl::GameObject& fighter);

  // The health component still exists.
  bool exists() const { return enemy_.alive() || player_.alive(); }
  bool killed() const;
  // Lands damage when the health still exists.
  void takeDamage(int damage) const;
  int healthPoints() const;
  void clear() { *this = FighterHealth(); }

 private:
  tl::Ref<EnemyHealth> enemy_;
  tl::Ref<PlayerHealth> player_;
};

}  // namespace player
