/*
 * Decides each frame what a gang follower does, in a fixed order of priority: run back to a
 * distant head bandit, fight at a barracks, then keep formation or fight in the field. The first
 * two end the frame early, and the fight flags are shared with the whole gang through its group.
 */
#include "player/PlayerMoveLerping.h"

#include "platform/scene/GameObject.h"
#include "player/BarracksBandits.h"
#include "player/FightingGroup.h"
#include "player/IndependentPlayerAI.h"
#include "player/PlayerManager.h"

namespace player {

tl::Component* PlayerMoveLerping::defenderOnSameObject() const { return getComponent<IndependentPlayerAI>(); }

tl::Component* PlayerMoveLerping::groupOn(tl::GameObject& parent) const { return parent.getComponent<PlayerManager>(); }

void PlayerMoveLerping::onFrame() {
  regrouping_ = false;
  if (!mayAct()) return;
  // The group is dereferenced without a check, so mayAct must have passed first.
  FightingGroup& gang = *group();
  if (!leaderBandit && gang.LeaderPlayer()) leaderBandit = gang.LeaderPlayer();

  if (const tl::GameObject* head = leaderBandit.tryGet(); head && distanceTo(*head) > kRegroupDistance) {
    regrouping_ = true;
    isEnemyInSightRange = false;
    isEnemyOnBaseInAttackRange = false;
    gang.setIsBattleOnBase(false);
    gang.setIsChasingEnemy(false);
    keepFormation(kArrivalThreshold);
    return;
  }

  senseEnemies();
  endFinishedBaseFight();
  if (gang.IsBattleOnBase() || isEnemyOnBaseInSightRange) {
    if (!isEnemyOnBaseInAttackRange) chaseOnBase();
    if (isEnemyOnBaseInSightRange && isEnemyOnBaseInAttackRange) attack(true);
    return;
  }
  if (!isEnemyInSightRange && !isEnemyInAttackRange) keepFormation(kArrivalThreshold);
  const tl::GameObject* target = enemy.tryGet();
  // Without a target this is false; a target exactly attackRange away counts as in range.
  isEnemyInAttackRange = target && distanceTo(*target) <= attackRange;
  if (!isEnemyInAttackRange && (isEnemyInSightRange || gang.IsChasingEnemy())) chase();
  if (isEnemyInSightRange && isEnemyInAttackRange) attack(false);
}

}  // namespace player
