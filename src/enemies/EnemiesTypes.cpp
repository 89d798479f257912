/*
 * Tells the level-data registry which enemy components exist, which of their fields a level may
 * set, and a help text for each. EnemyAI and IndependentEnemyAI keep their settings in base
 * classes from the player namespace, so those fields pass through the own helper first. Some of
 * them also get a name seen from the enemy's side.
 */
#include "enemies/EnemiesTypes.h"

#include "enemies/EnemyAI.h"
#include "enemies/EnemyAIController.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySquadController.h"
#include "enemies/IndependentEnemyAI.h"
#include "enemies/EnemyPositionController.h"
#include "platform/data/Registry.h"
#include "platform/render/Effects.h"

namespace enemies {

namespace {

// A field a component type inherits, named as the type's own.
template <class M, class B, class F>
F M::*own(F B::*member) {
  // A pointer to a base member converts implicitly to a pointer to a member of the derived class.
  // The step is needed because &EnemyAI::sightRange would still have the type float GangMember::*,
  // which names the base and not EnemyAI. It compiles only if M derives from B.
  return member;
}

}  // namespace

void registerEnemiesTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a second call returns above and no type is registered twice.
  done = true;
  using tl::reg::type;
  // The quoted names are what level data refers to, so changing one breaks the levels that use it,
  // while the C++ member can be renamed freely. vehicleTower is read only when isVehicle is set; a
  // vehicle without a tower still shoots but does not turn.
  type<EnemyAIController>("EnemyAIController", "a guard defending the protected zone of its post")
      .field("timeBetweenAttacks", &EnemyAIController::timeBetweenAttacks, "seconds between shots; a shot's damage lands then")
      .field("attackRange", &EnemyAIController::attackRange, "a target this far or closer can be shot")
      .field("damage", &EnemyAIController::damage, "hit points removed per shot")
      .field("whatIsPlayer", &EnemyAIController::whatIsPlayer, "layers of the player side's fighters")
      .field("particleFireGun", &EnemyAIController::particleFireGun, "one muzzle flash per gun; bullets start there")
      .field("projectile", &EnemyAIController::projectile, "the visible bullet")
      .field("isVehicle", &EnemyAIController::isVehicle, "a vehicle: turns its tower instead of its body")
      .field("vehicleTower", &EnemyAIController::vehicleTower, "the vehicle's gun tower");
  // EnemyManager works out offsets for EnemyAI members alone, so the offset of this component does
  // not come from there.
  type<EnemyPositionController>("EnemyPositionController", "a squad member that walks with its squad and does not fight")
      .field("whatIsPlayer", &EnemyPositionController::whatIsPlayer, "layers of the player side's fighters")
      .field("sightRange", &EnemyPositionController::sightRange, "radius in which it sees player-side fighters")
      .field("offset", &EnemyPositionController::offset, "its formation point from the squad's goal");
  // EnemyAI::patrolPoint adds the member's offset to the squad's WalkPoint(): a goal of (10, 0, 5)
  // and an offset of (3, 0, 1) send that member to (13, 0, 6).
  type<EnemySquadController>("EnemySquadController", "an enemy squad walking between barracks and chasing as one")
      .field("walkPoint", &EnemySquadController::walkPoint, "the squad's goal; members run to it plus their offset")
      .field("playersParent", &EnemySquadController::playersParent, "the object holding the player side's fighters and their busy markers")
      .field("buildingsParent", &EnemySquadController::buildingsParent, "parent of the barracks whose gathering points the squad walks to")
      .field("timeBetweenWalking", &EnemySquadController::timeBetweenWalking, "seconds of play between two goal choices");
  // Only the template, the spawn place and the delay are set here; the formation points and the
  // first members are read from the object's children at start.
  type<EnemyManager>("EnemyManager", "an enemy squad's roster: formation points, joining, respawn")
      .field("enemyGameObjectBandit", &EnemyManager::enemyGameObjectBandit, "template of the bandit made when the squad is wiped out")
      .field("destinationPoint", &EnemyManager::destinationPoint, "where that bandit is made (reset to its parent's origin)")
      .field("respawnTime", &EnemyManager::respawnTime, "seconds of play from the wipe-out to the respawn");
  using player::GangMember;
  // The base class calls its opponents the enemy; for this type they are the player's side, so
  // whatIsEnemy is exposed as whatIsPlayer and whatIsEnemyOnBase as whatIsPlayerOnBase.
  type<EnemyAI>("EnemyAI", "a fighting member of an enemy squad")
      .field("sightRange", own<EnemyAI>(&GangMember::sightRange), "radius of the sight tests and of the search among bandits on base")
      .field("attackRange", own<EnemyAI>(&GangMember::attackRange), "a target this close or closer can be shot")
      .field("timeBetweenAttacks", own<EnemyAI>(&GangMember::timeBetweenAttacks), "seconds between shots; a shot's damage lands then")
      .field("damage", own<EnemyAI>(&GangMember::damage), "hit points removed per shot")
      .field("whatIsPlayer", own<EnemyAI>(&GangMember::whatIsEnemy), "layers of the player side's fighters in the field")
      .field("whatIsPlayerOnBase", own<EnemyAI>(&GangMember::whatIsEnemyOnBase), "layer of the player's bandits standing at a barracks")
      .field("particleFireGun", own<EnemyAI>(&GangMember::particleFireGun), "muzzle flash")
      .field("offset", own<EnemyAI>(&GangMember::offset), "its formation point from the squad's goal (set on joining)");
  using player::BarracksDefender;
  // A bandit can carry this component beside EnemyAI, each with its own ranges and damage. Joining
  // a squad disables this one and enables the other, so the EnemyAI values apply from then on.
  type<IndependentEnemyAI>("IndependentEnemyAI", "an enemy bandit defending its barracks before it joins a squad")
      .field("sightRange", own<IndependentEnemyAI>(&BarracksDefender::sightRange), "radius in which player-side fighters are seen")
      .field("attackRange", own<IndependentEnemyAI>(&BarracksDefender::attackRange), "a target strictly closer than this can be shot")
      .field("damage", own<IndependentEnemyAI>(&BarracksDefender::damage), "hit points removed per shot")
      .field("timeBetweenAttacks", own<IndependentEnemyAI>(&BarracksDefender::timeBetweenAttacks), "seconds between shots; a shot's damage lands then")
      .field("whatIsPlayer", own<IndependentEnemyAI>(&BarracksDefender::whatIsEnemy), "layers of the player side's fighters");
}

}  // namespace enemies
