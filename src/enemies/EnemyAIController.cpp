/*
 * Runs a guard as a small state machine evaluated anew each frame: the zone test and the range to
 * the current target decide between returning to the post, chasing and attacking. Chasing picks
 * the target, attacking aims and fires, and a delayed ResetAttack deals the damage and reopens the
 * shot gate. The parts share the target, its cached health and the flags isTargetsSelected and
 * isAlreadyAttacked, which have to change together as described at each step.
 */
#include "enemies/EnemyAIController.h"

#include <algorithm>
#include <cmath>

#include "framework/Gunfire.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"

namespace enemies {

using tl::Vec3;

namespace {
const std::string kZoneTag = "ProtectZone";
const std::string kFighterTag = "Player";
const std::string kLeaderTag = "PlayerLeader";
// Speeds up to and including this one count as standing in agentMoving, so slight drift does not
// start the running animation.
constexpr float kRunningSpeed = 0.1f;
constexpr float kBulletFlight = 0.15f;
constexpr float kTowerTurnRate = 15.0f;
}  // namespace

void EnemyAIController::onStart() {
  // Taken once, before the guard has moved; returnToPost sends it back to this world position.
  firstPos = gameObject().position();
  protectingZone = nullptr;
  tl::GameObject* holder = gameObject().parent() ? gameObject().parent()->parent() : nullptr;
  if (holder)
    for (tl::GameObject* c : holder->children())
      if (c->compareTag(kZoneTag)) protectingZone = c;
  if (!protectingZone) tl::log::warning(gameObject().path() + ": EnemyAIController finds no \"ProtectZone\" beside its guard group; it guards nothing");
  // Each of these may be absent and is checked before use. A guard without an EnemyHealth never
  // counts as killed.
  _navMeshAgent = getComponent<tl::NavAgent>();
  enemyAnimator = getComponent<tl::AnimationController>();
  _enemyHealth = getComponent<player::EnemyHealth>();
  gunAudio = getComponent<tl::SoundSource>();
}

player::PlayerHealth* EnemyAIController::targetHealth() const { return _playerHealth.tryGet(); }

bool EnemyAIController::killed() const {
  auto* health = _enemyHealth.tryGet();
  return health && health->IsKilled();
}

float EnemyAIController::zoneRadius() const {
  auto* z = protectingZone.tryGet();
  // The absolute value keeps the radius positive for a mirrored zone: an x scale of -20 gives 10.
  return z ? 0.5f * std::abs(z->lossyScale().x) : 0.0f;
}

bool EnemyAIController::zoneTest() const {
  auto* z = protectingZone.tryGet();
  if (!z) return false;
  return engine().moduleOrAdd<tl::PhysicsWorld>().checkSphere(z->position(), zoneRadius(), whatIsPlayer.bits);
}

std::vector<tl::GameObject*> EnemyAIController::fightersInZone() const {
  std::vector<tl::GameObject*> out;
  auto* z = protectingZone.tryGet();
  if (!z) return out;
  for (tl::Collider* c : engine().moduleOrAdd<tl::PhysicsWorld>().overlapSphere(z->position(), zoneRadius(), whatIsPlayer.bits))
    out.push_back(&c->gameObject());
  return out;
}

// Leaves isTargetsSelected as it is. When chasePlayer finds the flag set but no target, it clears
// the flag, and the next chasing frame picks a new target.
void EnemyAIController::dropTarget() {
  player = nullptr;
  _playerHealth = nullptr;
}

void EnemyAIController::setAnim(const char* parameter, bool value) {
  if (enemyAnimator) enemyAnimator->setBool(parameter, value);
}

bool EnemyAIController::agentMoving() const { return _navMeshAgent && _navMeshAgent->currentSpeed() > kRunningSpeed; }

void EnemyAIController::onFrame() {
  if (killed()) return;
  isPlayerInSightRange = zoneTest();

  if (tl::GameObject* t = player.tryGet()) {
    isPlayerInAttackRange = glm::distance(gameObject().position(), t->position()) <= attackRange;
    // A leader out of range is let go so that the zone is searched again. With only the leader
    // there, one frame selects it, the next drops it and clears the flag, and the third selects it
    // again.
    if (!isPlayerInAttackRange && t->compareTag(kLeaderTag)) dropTarget();
  } else {
    isPlayerInAttackRange = false;
  }

  if (!isPlayerInSightRange) {
    // A target standing just outside the zone but still in range is kept, neither shot nor chased.
    if (!isPlayerInAttackRange) returnToPost();
    return;
  }
  // Also the path for a guard that has no target yet, since the range flag is false then;
  // chasePlayer makes the choice.
  if (!isPlayerInAttackRange) {
    chasePlayer();
    return;
  }
  if (player) attackPlayer();
}

void EnemyAIController::returnToPost() {
  dropTarget();
  if (agentMoving()) {
    setAnim("IsRunning", true);
  } else {
    setAnim("IsRunning", false);
    setAnim("IsAttacking", false);
  }
  if (_navMeshAgent && _navMeshAgent->enabled()) _navMeshAgent->setDestination(firstPos);
}

void EnemyAIController::chasePlayer() {
  if (agentMoving()) {
    setAnim("IsRunning", true);
  } else {
    setAnim("IsRunning", false);
    setAnim("IsAttacking", false);
  }
  if (!isTargetsSelected) {
    isTargetsSelected = true;
    // Any "Player"-tagged fighter wins over the leader; among several the last one found.
    for (tl::GameObject* fighter : fightersInZone()) {
      if (fighter->compareTag(kFighterTag)) player = fighter;
      else if (fighter->compareTag(kLeaderTag) && !player) player = fighter;
    }
    if (player) moveToTarget();
  }
  if (player) moveToTarget();
  else isTargetsSelected = false;
}

void EnemyAIController::moveToTarget() {
  tl::GameObject* t = player.tryGet();
  if (!t || !_navMeshAgent) return;
  // Guards never run after the leader: they shoot it only from where they stand.
  _navMeshAgent->setDestination(t->compareTag(kLeaderTag) ? gameObject().position() : t->position());
}

void EnemyAIController::attackPlayer() {
  if (killed()) return;
  if (tl::GameObject* t = player.tryGet(); t && !t->activeInHierarchy()) dropTarget();  // a dead leader waiting
  // Making its own position the destination stops the agent, so the guard shoots standing.
  if (_navMeshAgent) _navMeshAgent->setDestination(gameObject().position());
  setAnim("IsRunning", false);

  tl::GameObject* t = player.tryGet();
  if (t) {
    // Looked up once per target. Code that changes the target must also empty this reference, or
    // the damage would go to the previous one.
    if (!_playerHealth) _playerHealth = t->getComponent<player::PlayerHealth>();
    aimAt(*t);
  } else {
    isTargetsSelected = false;
  }

  if (!isAlreadyAttacked && t) {
    fireBullets(*t);
    // Other guards flash when they fire; a vehicle flashes in ResetAttack, when its damage lands.
    if (!isVehicle) PlayGunPistolParticles();
    if (gunAudio) {
      gunAudio->pitch = engine().random().range(1.0f, 1.2f);
      gunAudio->play();
    }
    setAnim("IsAttacking", true);
    isAlreadyAttacked = true;
    ++shotsFired_;
    // With an interval of 1.2 s, a shot fired at 0 s deals its damage at 1.2 s, and only then can
    // the next one be fired.
    invoke(&EnemyAIController::ResetAttack, timeBetweenAttacks, "ResetAttack");
  }
}

void EnemyAIController::aimAt(const tl::GameObject& target) {
  const Vec3 to = target.position();
  if (isVehicle) {
    tl::GameObject* tower = vehicleTower.tryGet();
    if (!tower) return;
    const Vec3 from = tower->position();
    // Height is left out so that the tower turns level; a target straight above or below gives a
    // zero direction and no turn.
    const Vec3 look = tl::math::normalizeOrZero(Vec3(to.x - from.x, 0, to.z - from.z));
    if (look == Vec3(0.0f)) return;
    // Turns by a share of the remaining angle: 0.25 for a frame of 1/60 s. The cap at 1 prevents
    // overshooting in frames longer than 1/15 s.
    const float t = std::min(1.0f, engine().time().deltaTime() * kTowerTurnRate);
    tower->setRotation(tl::math::nlerp(tower->rotation(), tl::math::lookRotation(look), t));
    return;
  }
  if (glm::length(to - gameObject().position()) > 0) gameObject().lookAt(to);
}

void EnemyAIController::fireBullets(const tl::GameObject& target) {
  game::fireBullets(gameObject(), projectile, particleFireGun, target, kBulletFlight, /*skipHiddenGuns=*/false);
}

// Runs one interval after a shot. The order matters: an inactive target is dropped before damage
// is dealt, a killed one is released after it, and only then may the guard switch from the leader.
// A guard killed in the meantime deals no damage.
void EnemyAIController::ResetAttack() {
  if (killed()) return;  // the gate stays closed
  if (tl::GameObject* t = player.tryGet(); t && !t->activeInHierarchy()) {
    dropTarget();
    isPlayerInAttackRange = false;
  }
  if (auto* health = _playerHealth.tryGet(); health && isPlayerInAttackRange) {
    health->TakeDamage(damage);
    if (isVehicle) PlayGunParticles();
  }
  if (auto* health = _playerHealth.tryGet(); health && health->IsKilled()) {
    tl::log::info("ISKILLED!");
    isTargetsSelected = false;
    dropTarget();
  }
  isAlreadyAttacked = false;
  if (tl::GameObject* t = player.tryGet(); t && t->compareTag(kLeaderTag)) {
    for (tl::GameObject* fighter : fightersInZone())
      if (fighter->compareTag(kFighterTag)) player = fighter;
    // The target may just have changed without dropTarget, so the cached health is emptied here;
    // the next attackPlayer fetches it again.
    _playerHealth = nullptr;
  }
}

void EnemyAIController::PlayGunParticles() { game::playFlashes(particleFireGun); }

void EnemyAIController::PlayGunPistolParticles() { PlayGunParticles(); }

}  // namespace enemies
