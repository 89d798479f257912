#include "enemies/EnemyAI.h"

#include "enemies/EnemySquadController.h"
#include "enemies/IndependentEnemyAI.h"
#include "framework/SharedFacts.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavAgent.h"
#include "platform/scene/GameObject.h"
#include "player/BarracksBandits.h"

namespace enemies {

namespace {
bool playing() { return game::currentGameState == game::GameState::Game; }
}  // namespace

tl::Component* EnemyAI::defenderOnSameObject() const { return getComponent<IndependentEnemyAI>(); }

tl::Component* EnemyAI::groupOn(tl::GameObject& parent) const { return parent.getComponent<EnemySquadController>(); }

EnemySquadController* EnemyAI::squad() const { return dynamic_cast<EnemySquadController*>(group()); }

tl::Vec3 EnemyAI::patrolPoint() const {
  const EnemySquadController* s = squad();
  return (s ? s->WalkPoint() : gameObject().position()) + offset;
}

void EnemyAI::setAnim(const char* parameter, bool value) {
  if (banditAnimator) banditAnimator->setBool(parameter, value);
}

void EnemyAI::onStart() {
  // A member fights with its squad; the barracks defence it ran as a bandit on base ends here.
  if (tl::Component* defender = defenderOnSameObject()) defender->setEnabled(false);
  GangMember::onStart();
  if (!mayAct() || !playing()) return;
  setAnim("IsRunning", true);
  if (_navMeshAgent) _navMeshAgent->setDestination(patrolPoint());
}

void EnemyAI::onFrame() {
  if (!playing() || !mayAct()) return;
  EnemySquadController& s = *squad();

  senseEnemies();
  // The fight on base is over once the barracks fought has nobody standing there (they fell,
  // or joined the gang): otherwise the squad would chase nobody for good.
  if (s.IsChasingPlayerOnBase()) endFinishedBaseFight();
  if ((isEnemyOnBaseInSightRange && !isEnemyOnBaseInAttackRange) || s.IsChasingPlayerOnBase()) chaseOnBase();
  if (isEnemyOnBaseInSightRange) {
    if (isEnemyOnBaseInAttackRange) attackAndHold(true);
    return;
  }
  if (s.IsChasingPlayerOnBase()) return;

  const tl::GameObject* target = enemy.tryGet();
  isEnemyInAttackRange = target && distanceTo(*target) <= attackRange;
  if (!isEnemyInSightRange && !isEnemyInAttackRange) patrol();
  if ((isEnemyInSightRange && !isEnemyInAttackRange) || s.IsChasingPlayer()) chase();
  if (isEnemyInSightRange && isEnemyInAttackRange && enemy) attackAndHold(false);
}

void EnemyAI::patrol() {
  EnemySquadController& s = *squad();
  const tl::Vec3 point = patrolPoint();
  if (s.IsWalkPointSet()) {
    setAnim("IsRunning", true);
    if (_navMeshAgent) _navMeshAgent->setDestination(point);
  }
  if (glm::length(gameObject().position() - point) < kArrival) {
    // The first member to arrive ends the walk for the whole squad.
    setAnim("IsRunning", false);
    s.setIsWalkPointSet(false);
    s.setIsChasingPlayer(false);
  }
  setAnim("IsAttacking", false);
}

void EnemyAI::attackAndHold(bool onBase) {
  EnemySquadController& s = *squad();
  if (onBase) s.setIsChasingPlayerOnBase(false);
  else s.setIsChasingPlayer(false);
  attack(onBase);
}

}  // namespace enemies
