/*
 * Supplies the building blocks of a group fighter's behaviour: sensing enemies, keeping formation,
 * chasing and attacking, in the field or at a barracks. onStart binds the member to the group on
 * its parent, and mayAct tells whether it may take part. The chase methods choose a target and
 * steer to it, with isTargetsSelected holding the choice until the target is lost; attack halts,
 * faces the target and fires. A shot's damage waits for ResetAttack, which also opens the gate for
 * the next shot. Opponent markers and the fought barracks are shared through FightingGroup.
 */
#include "player/GangMember.h"

#include "framework/ShotTracer.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/BarracksBandits.h"
#include "player/BusyBanditChecker.h"
#include "player/FightingGroup.h"

namespace player {

namespace {

// The component of `object` that stands for a barracks, or nullptr.
tl::Component* barracksOn(const tl::GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<BarracksBandits*>(c.get())) return c.get();
  return nullptr;
}

}  // namespace

void GangMember::onCreate() {
  // A disabled member leaves the defender component as it is; an enabled one takes over from it.
  if (!enabled()) return;
  if (tl::Component* defender = defenderOnSameObject()) defender->setEnabled(false);
}

void GangMember::onStart() {
  tl::GameObject* parent = gameObject().parent();
  // Either early return leaves bound_ false, and mayAct then stays false.
  if (!parent) return;
  playerHealth = FighterHealth::of(gameObject());
  if (playerHealth.killed()) return;
  _navMeshAgent = getComponent<tl::NavAgent>();
  banditAnimator = getComponent<tl::AnimationController>();
  if (banditAnimator) {
    // Members do not run in step.
    randomSpeedAnim = engine().random().range(banditAnimator->speed, 1.25f);
    banditAnimator->speed = randomSpeedAnim;
  }
  group_ = groupOn(*parent);
  bound_ = true;
}

// The group is kept as a component reference and cast on each call, so a destroyed group gives
// nullptr instead of a dangling pointer.
FightingGroup* GangMember::group() const {
  tl::Component* c = group_.tryGet();
  return c ? dynamic_cast<FightingGroup*>(c) : nullptr;
}

bool GangMember::mayAct() const {
  return bound_ && gameObject().parent() && !playerHealth.killed() && group();
}

void GangMember::GetPlayersData(float& outSightRange, float& outAttackRange, float& outTimeBetweenAttacks,
                                int& outDamage) const {
  // The cut applies to the handed-out value alone; senseEnemies uses the full sightRange.
  outSightRange = sightRange - defenderSightCut();
  outAttackRange = attackRange;
  outTimeBetweenAttacks = timeBetweenAttacks;
  outDamage = damage;
}

void GangMember::PlayGunParticles() {
  if (auto* flash = particleFireGun.tryGet()) flash->play();
}

tl::Vec3 GangMember::formationPoint() const {
  const tl::GameObject* point = destinationPoint.tryGet();
  return (point ? point->position() : gameObject().position()) + (point ? offset : tl::Vec3(0.0f));
}

float GangMember::distanceTo(const tl::GameObject& other) const {
  return glm::length(other.position() - gameObject().position());
}

void GangMember::setAnimation(bool running, bool attacking) {
  if (!banditAnimator) return;
  banditAnimator->setBool("IsAttacking", attacking);
  banditAnimator->setBool("IsRunning", running);
}

void GangMember::senseEnemies() {
  auto& physics = engine().moduleOrAdd<tl::PhysicsWorld>();
  const tl::Vec3 at = gameObject().position();
  isEnemyInSightRange = physics.checkSphere(at, sightRange, whatIsEnemy.bits);
  isEnemyOnBaseInSightRange = whatIsEnemyOnBase.bits != 0 && physics.checkSphere(at, sightRange, whatIsEnemyOnBase.bits);
  const tl::GameObject* onBase = enemyOnBase.tryGet();
  // Measured to the one bandit chaseOnBase picked, so it stays false until there is a pick.
  isEnemyOnBaseInAttackRange = onBase && distanceTo(*onBase) <= attackRange;
}

void GangMember::keepFormation(float arrivalThreshold) {
  if (!destinationPoint) return;
  const tl::Vec3 point = formationPoint();
  if (_navMeshAgent) _navMeshAgent->setDestination(point);
  const tl::Vec3 self = gameObject().position();
  // Compares at the member's own height, so a slope does not keep it running: with no offset, 0.3
  // units to the side and 2 below the point counts as 0.3, which a threshold of 0.5 treats as
  // arrived.
  const tl::Vec3 level(point.x, self.y + offset.y, point.z);
  setAnimation(glm::length(self - level) > arrivalThreshold, false);
}

void GangMember::chase() {
  setAnimation(true, false);
  FightingGroup* g = group();
  if (!isTargetsSelected && g) {
    isTargetsSelected = true;
    const auto& markers = g->GetAllPlayers();
    for (BusyBanditChecker* marker : markers) {
      // Taking an unmarked opponent and marking it spreads the members out: with A marked and B
      // and C free, the first chooser gets B and, while that mark stands, the next gets C.
      if (marker->IsFighting()) continue;
      enemy = &marker->gameObject();
      marker->setIsFighting(true);
      g->setIsChasingEnemy(true);
      // The agent is sent off on the next call, by the branch below that follows a chosen target.
      return;
    }
    // Every opponent is taken already: share them out at random.
    if (!markers.empty()) enemy = &markers[static_cast<size_t>(engine().random().range(0, static_cast<int>(markers.size())))]->gameObject();
    if (auto* target = enemy.tryGet(); target && _navMeshAgent) _navMeshAgent->setDestination(target->position());
  }
  if (auto* target = enemy.tryGet()) {
    if (_navMeshAgent) _navMeshAgent->setDestination(target->position());
  } else {
    isTargetsSelected = false;
  }
}

void GangMember::chaseOnBase() {
  setAnimation(true, false);
  FightingGroup* g = group();
  if (!isTargetsSelected && g) {
    isTargetsSelected = true;
    // Only what the member sees now counts: a barracks fought earlier may stand far off.
    BarracksBandits* barracks = nullptr;
    auto hits = engine().moduleOrAdd<tl::PhysicsWorld>().overlapSphere(gameObject().position(), sightRange,
                                                                       whatIsEnemyOnBase.bits);
    // The first hit alone decides, through its parent, which barracks is meant; the group's
    // remembered one is considered only when nothing is in sight.
    if (!hits.empty()) {
      tl::GameObject* parent = hits.front()->gameObject().parent();
      tl::Component* seen = parent ? barracksOn(*parent) : nullptr;
      if (seen) g->setFoughtBarracks(seen);
      barracks = seen ? dynamic_cast<BarracksBandits*>(seen) : nullptr;
    } else if (joinsUnseenFight() && g->IsBattleOnBase()) {
      barracks = g->foughtBarracks();
    }
    if (barracks && barracks->CountBanditsOnBase() > 0) {
      const auto& bandits = barracks->BanditsOnBase();
      const tl::Ref<tl::GameObject>& pick =
          bandits[static_cast<size_t>(engine().random().range(0, static_cast<int>(bandits.size())))];
      // An empty entry leaves the selected flag set; if enemyOnBase is empty too, the next call
      // clears the flag and the one after picks again.
      if (!pick) return;
      enemyOnBase = pick;
      g->setIsBattleOnBase(true);
      return;
    }
  }
  if (auto* target = enemyOnBase.tryGet()) {
    if (_navMeshAgent) _navMeshAgent->setDestination(target->position());
  } else {
    isTargetsSelected = false;
  }
}

// Clears the flag and the barracks together, since chaseOnBase reads both when a member joins a
// fight it cannot see.
void GangMember::endFinishedBaseFight() {
  FightingGroup* g = group();
  if (!g) return;
  if (BarracksBandits* barracks = g->foughtBarracks(); !barracks || barracks->CountBanditsOnBase() == 0) {
    g->setIsBattleOnBase(false);
    g->setFoughtBarracks(nullptr);
  }
}

void GangMember::attack(bool onBase) {
  if (playerHealth.killed()) return;
  if (_navMeshAgent) _navMeshAgent->setDestination(gameObject().position());
  if (banditAnimator) banditAnimator->setBool("IsRunning", false);
  if (tl::GameObject* target = (onBase ? enemyOnBase : enemy).tryGet()) {
    // The cached health is replaced only once it no longer exists.
    if (!_enemyHealth.exists()) _enemyHealth = FighterHealth::of(*target);
    gameObject().lookAt(target->position());
  } else {
    isTargetsSelected = false;
  }
  // Halting and turning happen on every call, a shot only once per interval.
  if (isAlreadyAttacked) return;
  if (banditAnimator) banditAnimator->setBool("IsAttacking", true);
  if (logsShot(onBase)) tl::log::info("Enemy Is Attacking!");
  isAlreadyAttacked = true;
  ++shotsFired_;
  if (auto* gun = getComponent<tl::SoundSource>()) gun->play();
  showShot(onBase);
  invoke(&GangMember::ResetAttack, timeBetweenAttacks, "ResetAttack");
}

void GangMember::showShot(bool onBase) {
  auto* flash = particleFireGun.tryGet();
  if (flash && flash->isActiveAndEnabled()) flash->play();
  const tl::GameObject* target = (onBase ? enemyOnBase : enemy).tryGet();
  if (!target) return;
  // Without a flash the trace starts 1.2 units above the member's origin; a flash that is switched
  // off still gives its position.
  const tl::Vec3 muzzle = flash ? flash->gameObject().position() : gameObject().position() + tl::Vec3(0, 1.2f, 0);
  game::traceShot(gameObject(), muzzle, *target);
}

// A member killed during the interval loses the damage of the shot it has already fired.
void GangMember::ResetAttack() {
  if (playerHealth.killed()) return;  // a dead member's gate stays closed
  _enemyHealth.takeDamage(damage);
  isAlreadyAttacked = false;
}

}  // namespace player
