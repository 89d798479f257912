/*
 * Runs one army unit frame by frame: march() moves it until the attack starts, and in combat
 * checkRange(), chase() and attack() take over. chase() picks a target and sends the agent after
 * it; attack() halts the agent, aims and fires. A shot closes the isAlreadyAttacked gate, and the
 * delayed ResetAttack() settles the damage and opens it again. enemy, _enemyHealth and
 * isTargetsSelected describe one target together, so dropTarget() clears all three.
 */
#include "player/PlayerAIController.h"

#include <algorithm>

#include "framework/Gunfire.h"
#include "framework/SharedFacts.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "player/ArmyAttackController.h"
#include "player/AttackRootController.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"

namespace player {

using tl::Vec3;

namespace {
constexpr float kWeaponReach = 1.5f;
constexpr float kRunningSpeed = 0.1f;
constexpr float kBodyTurnRate = 35.0f;
constexpr float kTowerTurnRate = 15.0f;
constexpr float kBulletFlight = 0.1f;
constexpr float kParkedVehicleRadius = 0.1f;
constexpr float kFightingVehicleRadius = 1.75f;
const Vec3 kWorldForward(0, 0, 1);
}  // namespace

void PlayerAIController::onStart() {
  agent = getComponent<tl::NavAgent>();
  gangstaAnimator = getComponent<tl::AnimationController>();
  _playerHealth = getComponent<PlayerHealth>();
  _attackRootController = gameObject().root()->getComponent<AttackRootController>();
  if (!_attackRootController)
    tl::log::warning(gameObject().path() + ": PlayerAIController finds no AttackRootController on its root object; it has no base to attack");
  if (auto* root = _attackRootController.tryGet()) enemyParent = root->CurrentBaseToAttack();
  if (isVehicle && agent) agent->radius = kParkedVehicleRadius;
  gunAudio = getComponent<tl::SoundSource>();
  path.clear();
}

bool PlayerAIController::killed() const {
  auto* health = _playerHealth.tryGet();
  return health && health->IsKilled();
}

void PlayerAIController::setAnim(const char* parameter, bool value) {
  if (gangstaAnimator) gangstaAnimator->setBool(parameter, value);
}

void PlayerAIController::goTo(const tl::GameObject& where) {
  if (agent) agent->setDestination(where.position());
}

void PlayerAIController::march() {
  if (tl::GameObject* weapons = targetToWeapons.tryGet()) {
    const bool far = glm::distance(gameObject().position(), weapons->position()) >= kWeaponReach;
    if (far && !isTakenWeapon) {
      // An empty weapon place still gets this frame's walk order; from the next frame the flag
      // sends the unit to its stand position instead. The flag is not cleared again, so a unit
      // pushed back out of reach does not return for a weapon.
      if (weapons->childCount() == 0) isTakenWeapon = true;  // nothing to take there
      goTo(*weapons);
    } else {
      isTakenWeapon = true;
      if (tl::GameObject* point = targetToPoint.tryGet()) goTo(*point);
    }
    return;
  }
  if (isVehicle) return;
  if (tl::GameObject* point = targetToPoint.tryGet()) goTo(*point);
}

void PlayerAIController::onFrame() {
  if (!ArmyAttackController::IsAttackStarted()) {
    march();
    // Before the attack, a vehicle with no weapon place stops here, so neither the win animation
    // nor the turning below runs for it.
    if (!targetToWeapons && isVehicle) return;
  }

  if (game::currentGameState == game::GameState::LevelComplete) {
    setAnim("IsWin", true);
    setAnim("IsRunning", false);
    setAnim("IsAttacking", false);
    return;
  }

  const bool moving = agent && agent->currentSpeed() > kRunningSpeed;
  setAnim("IsRunning", moving);
  if (isVehicle && !isCombatState && !moving) {
    // The sum of the two directions points halfway between them, so a halted vehicle swings round
    // to world +Z in shrinking steps: facing +X, it aims at 45 degrees first. Facing exactly -Z
    // the sum is zero, and it keeps its rotation.
    const Vec3 look = tl::math::normalizeOrZero(gameObject().forward() + kWorldForward);
    if (look != Vec3(0.0f)) {
      // The cap keeps a long frame from overshooting: 0.02 s gives 0.7 of the turn, and 0.1 s
      // would give 3.5 without it.
      const float t = std::min(1.0f, engine().time().deltaTime() * kBodyTurnRate);
      gameObject().setRotation(tl::math::slerp(gameObject().rotation(), tl::math::lookRotation(look), t));
    }
  }

  if (!isCombatState || killed()) return;
  if (isVehicle && agent) agent->radius = kFightingVehicleRadius;

  checkRange();
  if (!enemy) setAnim("IsAttacking", false);

  if (!isEnemyInAttackRange) {
    if (auto* root = _attackRootController.tryGet()) {
      // Read again on each frame without a target in range, so that chase() picks from the base
      // now under attack and not from the one known at start.
      enemyParent = root->CurrentBaseToAttack();
      tl::GameObject* group = enemyParent.tryGet();
      if (root->IsLastEnemyBase() && (!group || group->childCount() == 0) && agent) agent->radius = 0;
    }
    chase();
    // A newly picked target may already be in range, as chase() measures it on picking; the unit
    // then fires in this same frame.
    if (!isEnemyInAttackRange) return;
  }
  if (enemy) attack();
}

void PlayerAIController::checkRange() {
  tl::GameObject* t = enemy.tryGet();
  isEnemyInAttackRange = t && glm::distance(gameObject().position(), t->position()) <= attackRange;
}

void PlayerAIController::dropTarget() {
  enemy = nullptr;
  _enemyHealth = nullptr;
  isTargetsSelected = false;
}

bool PlayerAIController::completePathTo(const Vec3& to) {
  if (!agent) return false;
  // A partial path counts as a failure, so the agent keeps its earlier destination instead of
  // walking to a dead end.
  return agent->calculatePath(to, path) && path.status == tl::NavPathStatus::complete;
}

void PlayerAIController::chase() {
  if (!isTargetsSelected) {
    // Set before the pick and taken back below when the group is empty or the chosen defender is
    // already killed, so the next call picks again.
    isTargetsSelected = true;
    tl::GameObject* group = enemyParent.tryGet();
    enemy = nullptr;
    _enemyHealth = nullptr;  // a health cached for an earlier target is not this one's
    if (group && group->childCount() > 0) enemy = group->child(engine().random().range(0, group->childCount()));
    tl::GameObject* t = enemy.tryGet();
    if (t && !_enemyHealth) _enemyHealth = t->getComponent<EnemyHealth>();
    if (auto* health = _enemyHealth.tryGet(); health && health->IsKilled()) dropTarget();
    if (tl::GameObject* still = enemy.tryGet()) {
      checkRange();
      if (!isEnemyInAttackRange) {
        setAnim("IsAttacking", false);
        if (completePathTo(still->position())) agent->setDestination(still->position());
      }
    } else {
      isTargetsSelected = false;
    }
  }
  if (tl::GameObject* t = enemy.tryGet()) {
    if (!_enemyHealth) _enemyHealth = t->getComponent<EnemyHealth>();
    // Repeated on each chase, since the target may have moved since the last destination was set.
    if (completePathTo(t->position())) agent->setDestination(t->position());
  } else {
    isTargetsSelected = false;
  }
}

void PlayerAIController::attack() {
  if (killed()) return;
  // Its own position as the destination brings the agent to a halt while it shoots.
  if (agent) agent->setDestination(gameObject().position());
  setAnim("IsRunning", false);

  tl::GameObject* t = enemy.tryGet();
  if (t) {
    if (!_enemyHealth) {
      _enemyHealth = t->getComponent<EnemyHealth>();
      // chase() looks for the health only on the target itself; one that sits on a child object is
      // found here, before the damage needs it.
      if (!_enemyHealth) _enemyHealth = t->getComponentInChildren<EnemyHealth>();
    }
    aimAt(*t);
  } else {
    isTargetsSelected = false;
  }

  if (!isAlreadyAttacked && t) {
    fireBullets(*t);
    if (!isVehicle) game::playShownFlashes(particleFireGun);
    if (gunAudio) {
      gunAudio->pitch = engine().random().range(0.95f, 1.2f);
      gunAudio->play();
    }
    setAnim("IsAttacking", true);
    ++shotsFired_;
    if (!t->parent()) {
      dropTarget();  // it has fallen: the shot is wasted, the next one may go at once
      return;
    }
    isAlreadyAttacked = true;
    // With the default values, a shot at 0 s deals its 15 damage at 1 s if the target is then
    // within 6 units, and the next shot can follow from that moment.
    invoke(&PlayerAIController::ResetAttack, timeBetweenAttacks, "ResetAttack");
    if (auto* health = _enemyHealth.tryGet(); health && health->IsKilled()) {
      tl::log::info("ISKILLED!");
      // The gate is already closed at this point, so the next target has to wait out the interval.
      dropTarget();
    }
  }

  // Checked on frames without a shot too, so a target that loses its parent between shots is let
  // go without waiting for the gate.
  if (tl::GameObject* still = enemy.tryGet(); still && !still->parent()) dropTarget();
}

void PlayerAIController::aimAt(const tl::GameObject& target) {
  const Vec3 to = target.position();
  tl::GameObject* turning = &gameObject();
  float rate = kBodyTurnRate;
  if (isVehicle) {
    turning = vehicleTower.tryGet();
    rate = kTowerTurnRate;
    // A vehicle without a tower does not aim, but attack() still fires.
    if (!turning) return;
  }
  const Vec3 from = turning->position();
  // The height difference is left out so the turn stays level; a target straight above or below
  // gives a zero vector and no turn.
  const Vec3 look = tl::math::normalizeOrZero(Vec3(to.x - from.x, 0, to.z - from.z));
  if (look == Vec3(0.0f)) return;
  const float t = std::min(1.0f, engine().time().deltaTime() * rate);
  turning->setRotation(tl::math::slerp(turning->rotation(), tl::math::lookRotation(look), t));
}

void PlayerAIController::fireBullets(const tl::GameObject& target) {
  game::fireBullets(gameObject(), projectile, particleFireGun, target, kBulletFlight, /*skipHiddenGuns=*/true);
}

void PlayerAIController::ResetAttack() {
  if (killed()) return;  // the gate stays closed
  if (auto* health = _enemyHealth.tryGet()) {
    checkRange();
    if (isEnemyInAttackRange) {
      health->TakeDamage(damage);
      ++hitsLanded_;
      // attack() skips the muzzle flashes for a vehicle; they play here, when a hit lands.
      if (isVehicle) PlayGunParticles();
    }
  }
  // Reached after a miss as well, so a target that walked out of range costs the unit only that
  // shot.
  isAlreadyAttacked = false;
}

void PlayerAIController::PlayGunParticles() { game::playFlashes(particleFireGun); }

void PlayerAIController::PlayGunPistolParticles() {
  for (const auto& flashRef : particleFireGun)
    if (auto* flash = flashRef.tryGet()) {
      tl::log::info("PARTICLE SHOOT!");
      flash->play();
    }
}

}  // namespace player
