#include "attacks/AttacksTypes.h"

#include "attacks/ScopeImageSingleton.h"
#include "attacks/SniperModeActivator.h"
#include "attacks/SniperScopeMoveController.h"
#include "attacks/SniperUnitController.h"
#include "facilities/Timer.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/ui/Graphics.h"

namespace attacks {

void registerAttacksTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  using tl::reg::type;
  using A = SniperModeActivator;
  type<A>("SniperModeActivator", "the opened sniper post's pad: lifting the finger on it starts a sniping run")
      .field("fillUpgradeImage", &A::fillUpgradeImage, "flashed when a sniping run starts")
      .field("sniperScope", &A::sniperScope, "the scope object (SniperScopeMoveController), active only while aiming")
      .field("scopeFOV", &A::scopeFOV, "the camera's field of view while aiming, degrees")
      .field("timer", &A::timer, "the post's cooldown timer")
      .field("sniperPos", &A::sniperPos, "where the leader stands while sniping")
      .field("muzzlePos", &A::muzzlePos, "the rifle's muzzle; the camera goes 1 unit above it");
  using S = SniperScopeMoveController;
  type<S>("SniperScopeMoveController", "the sniper scope: the finger swings the camera, lifting it fires")
      .field("damage", &S::damage, "hit points each enemy on the line of sight loses")
      .field("_layerMask", &S::_layerMask, "layers the shot hits")
      .field("bullet", &S::bullet, "the visible bullet, one per enemy hit")
      .field("muzzlePos", &S::muzzlePos, "where the bullets start")
      .field("sniperShot", &S::sniperShot, "the shot's sound")
      .field("joystickBack", &S::joystickBack, "hidden while aiming; unset: the joystick's own background")
      .field("joysctickCircle", &S::joysctickCircle, "hidden while aiming; unset: the joystick's own handle");
  using U = SniperUnitController;
  type<U>("SniperUnitController", "a sniper tower firing at enemies near the leader during the army's attack")
      .field("sightRange", &U::sightRange, "radius around the leader in which targets are picked")
      .field("damage", &U::damage, "hit points a shot removes")
      .field("whatIsEnemy", &U::whatIsEnemy, "layers of the targets")
      .field("gunAudio", &U::gunAudio, "gunshot sound")
      .field("projectile", &U::projectile, "the visible bullet")
      .field("muzzlePos", &U::muzzlePos, "where the bullet starts")
      .field("coolDownShot", &U::coolDownShot, "seconds between shots");
  type<ScopeImageSingleton>("ScopeImageSingleton", "the scope overlay on the HUD, shown while aiming")
      .field("image", &ScopeImageSingleton::image, "the overlay; its object is shown and hidden");
}

}  // namespace attacks
