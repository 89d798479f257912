/*
 * Describes the army's components to the level-data registry. Each chain names a type, gives it a
 * help text and binds its public members by pointer, so the classes themselves hold no
 * registration code. A static flag inside the function keeps the whole list from being registered
 * twice.
 */
#include "player/ArmyTypes.h"

#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/render/Effects.h"
#include "platform/ui/Graphics.h"
#include "player/ArmyAttackController.h"
#include "player/AttackRootController.h"
#include "player/AttackSoundsManager.h"
#include "player/AttackUIButton.h"
#include "player/PlayerAIController.h"

namespace player {

void registerArmyTypes() {
  // The flag is set before the registering begins, so a second call returns at once even if the
  // first is still running. It is a plain bool, meant for calls from one thread.
  static bool done = false;
  if (done) return;
  done = true;
  using tl::reg::type;
  type<PlayerAIController>("PlayerAIController", "an army unit or vehicle: marches to its place, fights on the attack order")
      .field("timeBetweenAttacks", &PlayerAIController::timeBetweenAttacks, "seconds between shots; a shot's damage lands then")
      .field("attackRange", &PlayerAIController::attackRange, "a target this far or closer can be shot")
      .field("damage", &PlayerAIController::damage, "hit points removed per shot")
      .field("whatIsEnemy", &PlayerAIController::whatIsEnemy, "layers of the enemies")
      .field("particleFireGun", &PlayerAIController::particleFireGun, "one muzzle flash per gun the unit may hold; bullets start at the held one")
      .field("projectile", &PlayerAIController::projectile, "the visible bullet")
      .field("isVehicle", &PlayerAIController::isVehicle, "an army vehicle: turns its tower instead of its body")
      .field("vehicleTower", &PlayerAIController::vehicleTower, "the vehicle's gun tower")
      .field("targetToWeapons", &PlayerAIController::targetToWeapons, "the weapon place it visits first, or none")
      .field("targetToPoint", &PlayerAIController::targetToPoint, "its stand position");
  // The list order decides the targets, as the first base with defenders left is attacked. The
  // component has to sit on a root object, because ArmyAttackController looks for it only there.
  type<AttackRootController>("AttackRootController", "on the army's root: the enemy bases in attack order")
      .field("enemyBases", &AttackRootController::enemyBases, "the bases, first attacked first");
  // Units must be direct children of SquadParent, since the zone counts and orders just that
  // level. The image and the sounds may stay empty; the order then goes out without them.
  type<ArmyAttackController>("ArmyAttackController", "the attack zone: shows the attack button and sends the army")
      .field("SquadParent", &ArmyAttackController::SquadParent, "the parent of every army unit")
      .field("fadingPressedButton", &ArmyAttackController::fadingPressedButton, "full-screen image flashed on the order")
      .field("attackSoundsManager", &ArmyAttackController::attackSoundsManager, "plays the battle cry");
  // AttackEnemies is registered as an operation, not a value, so that it can be called by name.
  type<AttackUIButton>("AttackUIButton", "the attack button; its image sits on the same object")
      .field("backImage", &AttackUIButton::backImage, "the image behind the button")
      .op("AttackEnemies", &AttackUIButton::AttackEnemies);
  type<AttackSoundsManager>("AttackSoundsManager", "the army's battle cries")
      .field("audioClips", &AttackSoundsManager::audioClips, "battle cries; one plays per order")
      .field("audioSource", &AttackSoundsManager::audioSource, "the source that plays them");
}

}  // namespace player
