#include "enemies/EnemiesTypes.h"

#include "enemies/EnemyAIController.h"
#include "enemies/EnemyPositionController.h"
#include "platform/data/Registry.h"
#include "platform/render/Effects.h"

namespace enemies {

void registerEnemiesTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  using tl::reg::type;
  type<EnemyAIController>("EnemyAIController", "a guard defending the protected zone of its post")
      .field("timeBetweenAttacks", &EnemyAIController::timeBetweenAttacks, "seconds between shots; a shot's damage lands then")
      .field("attackRange", &EnemyAIController::attackRange, "a target this far or closer can be shot")
      .field("damage", &EnemyAIController::damage, "hit points removed per shot")
      .field("whatIsPlayer", &EnemyAIController::whatIsPlayer, "layers of the player side's fighters")
      .field("particleFireGun", &EnemyAIController::particleFireGun, "one muzzle flash per gun; bullets start there")
      .field("projectile", &EnemyAIController::projectile, "the visible bullet")
      .field("isVehicle", &EnemyAIController::isVehicle, "a vehicle: turns its tower instead of its body")
      .field("vehicleTower", &EnemyAIController::vehicleTower, "the vehicle's gun tower");
  type<EnemyPositionController>("EnemyPositionController", "a squad member that walks with its squad and does not fight")
      .field("whatIsPlayer", &EnemyPositionController::whatIsPlayer, "layers of the player side's fighters")
      .field("sightRange", &EnemyPositionController::sightRange, "radius in which it sees player-side fighters")
      .field("offset", &EnemyPositionController::offset, "its formation point from the squad's goal");
}

}  // namespace enemies
