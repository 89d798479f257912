/*
 * Drives a fighter that chases a target, attacks it when near and walks back once the target is
 * gone. Each frame senses enemies, may pick a target by tag, and then moves, attacks or returns.
 * An attack has two halves: attackStep starts it and sets a timer, and ResetAttack deals the
 * damage and allows the next one.
 */
#include "player/BarracksDefender.h"

#include "platform/animation/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "player/GangMember.h"

namespace player {

void BarracksDefender::onStart() {
  agent = getComponent<tl::NavAgent>();
  _animator = getComponent<tl::AnimationController>();
  playerHealth = FighterHealth::of(gameObject());
  if (const GangMember* member = memberOnSameObject())
    member->GetPlayersData(sightRange, attackRange, timeBetweenAttacks, damage);
}

void BarracksDefender::setAnimation(bool running, bool attacking) {
  if (!_animator) return;
  _animator->setBool("IsRunning", running);
  _animator->setBool("IsAttacking", attacking);
}

void BarracksDefender::onFrame() {
  if (!agent || !agent->enabled()) return;
  auto& physics = engine().moduleOrAdd<tl::PhysicsWorld>();
  const tl::Vec3 at = gameObject().position();
  isEnemyInSightRange = physics.checkSphere(at, sightRange, whatIsEnemy.bits);
  // isEnemyInAttackRange still holds the last frame's result here, so no new target is sought
  // while the present one is within reach.
  if (isEnemyInSightRange && !isEnemyInAttackRange && (!enemy || !searchesOnlyWithoutTarget())) {
    // Every collider near enough, whatever its layer: the last one with the target tag.
    for (tl::Collider* c : physics.overlapSphere(at, targetSearchRadius()))
      if (c->gameObject().compareTag(targetTag)) enemy = &c->gameObject();
  }
  if (tl::GameObject* target = enemy.tryGet()) {
    // The place where the first target was noticed becomes home. It is recorded once, so later
    // chases return to the same spot.
    if (!isPosSet) {
      firstPos = at;
      isPosSet = true;
    }
    agent->setDestination(target->position());
    isEnemyInAttackRange = glm::length(target->position() - at) < attackRange;
    // The destination is already set, so the fighter keeps following a target that is out of
    // sight, with its animation unchanged.
    if (!isEnemyInSightRange) return;
    if (isEnemyInAttackRange) attackStep();
    else setAnimation(true, false);
    return;
  }
  if (!isPosSet) return;
  agent->setDestination(firstPos);
  if (glm::length(at - firstPos) <= kHomeReach) setAnimation(false, false);
  enemy = nullptr;
  isEnemyInAttackRange = false;
}

void BarracksDefender::attackStep() {
  if (playerHealth.killed()) return;
  // Replaces the destination onFrame has just set with the fighter's own position, so it stands
  // still to attack.
  agent->setDestination(gameObject().position());
  if (_animator) _animator->setBool("IsRunning", false);
  if (tl::GameObject* target = enemy.tryGet()) {
    if (!_enemyHealth.exists()) _enemyHealth = FighterHealth::of(*target);
    gameObject().lookAt(target->position());
  }
  if (isAlreadyAttacked) return;
  if (_animator) _animator->setBool("IsAttacking", true);
  tl::log::info("Enemy Is Attacking!");
  isAlreadyAttacked = true;
  // With timeBetweenAttacks at 2, an attack begun at second 0 does its damage at second 2, and
  // only then can another begin.
  invoke(&BarracksDefender::ResetAttack, timeBetweenAttacks, "ResetAttack");
}

void BarracksDefender::ResetAttack() {
  // Returning here leaves isAlreadyAttacked set and deals no damage, so an attack under way when
  // the fighter is killed comes to nothing.
  if (playerHealth.killed()) return;
  _enemyHealth.takeDamage(damage);
  isAlreadyAttacked = false;
}

}  // namespace player
