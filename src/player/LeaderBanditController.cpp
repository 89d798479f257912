/*
 * Chooses each frame between keeping the formation point and fighting, in a fixed order: a moving
 * gang first, then bandits on base, then field targets. The steps come from GangMember, and
 * senseEnemies() has to run before the sight flags are read.
 */
#include "player/LeaderBanditController.h"

#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "player/IndependentPlayerAI.h"
#include "player/PlayerManager.h"

namespace player {

tl::Component* LeaderBanditController::defenderOnSameObject() const { return getComponent<IndependentPlayerAI>(); }

tl::Component* LeaderBanditController::groupOn(tl::GameObject& parent) const {
  return parent.getComponent<PlayerManager>();
}

void LeaderBanditController::onFrame() {
  following_ = false;
  if (!mayAct()) return;
  if (const tl::Body* body = destRB.tryGet(); isLeader && body && body->speed() > kMovingSpeed) {
    // A moving gang's head bandit never stops to fight.
    following_ = true;
    // This path returns before senseEnemies(), so flags from an earlier frame would otherwise go
    // on reporting a fight.
    isEnemyInSightRange = false;
    isEnemyOnBaseInAttackRange = false;
    keepFormation(kArrivalThreshold);
    return;
  }
  senseEnemies();
  endFinishedBaseFight();  // a head bandit alone ends the gang's fight as its followers do
  if (isEnemyOnBaseInSightRange) {
    if (isEnemyOnBaseInAttackRange) attack(true);
    else chaseOnBase();
    return;
  }
  if (!isEnemyInSightRange && !isEnemyInAttackRange) keepFormation(kArrivalThreshold);
  const tl::GameObject* target = enemy.tryGet();
  // Measured afresh before the choice below; with no target it is false, which leads to chase().
  isEnemyInAttackRange = target && distanceTo(*target) <= attackRange;
  if (!isEnemyInSightRange) return;
  if (!isEnemyInAttackRange) chase();
  else attack(false);
}

}  // namespace player
