#pragma once
// A bandit standing at its barracks, not yet in a group: it takes the fighters of `targetTag`
// that come within sight, walks up to them, shoots once in range (strictly closer than
// attackRange), and walks back home when its target is gone. Its combat values come from the
// group member behaviour on the same bandit. Each side's defender names its member type.
#include <string>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "player/FighterHealth.h"

namespace tl {
class AnimationController;
class NavAgent;
}  // namespace tl

namespace player {

class GangMember;

class BarracksDefender : public tl::Component {
 public:
  static constexpr float kHomeReach = 0.25f;

  float sightRange = 8.75f;
  float attackRange = 5;
  int damage = 20;
  float timeBetweenAttacks = 1;
  tl::LayerMask whatIsEnemy;
  // The tag of the fighters this defender takes as targets.
  std::string targetTag = "Enemy";

  void ResetAttack();

  tl::GameObject* currentEnemy() const { return enemy.tryGet(); }
  bool hasHome() const { return isPosSet; }
  tl::Vec3 home() const { return firstPos; }
  bool isAttackPending() const { return isAlreadyAttacked; }

 protected:
  void onStart() override;
  void onFrame() override;
  // The group member behaviour on the same bandit, whose values the defender takes.
  virtual GangMember* memberOnSameObject() const = 0;
  // Where a new target is looked for while one is in sight and out of range: within this radius,
  // and only while the defender has no target, or on every such frame (the last one found wins,
  // the previous target stays when none is found).
  virtual float targetSearchRadius() const { return sightRange; }
  virtual bool searchesOnlyWithoutTarget() const { return true; }

 private:
  void attackStep();
  void setAnimation(bool running, bool attacking);

  tl::NavAgent* agent = nullptr;
  tl::AnimationController* _animator = nullptr;
  FighterHealth playerHealth;
  FighterHealth _enemyHealth;
  tl::Ref<tl::GameObject> enemy;
  tl::Vec3 firstPos{0.0f};
  bool isPosSet = false;
  bool isEnemyInSightRange = false;
  bool isEnemyInAttackRange = false;
  bool isAlreadyAttacked = false;
};

}  // namespace player
