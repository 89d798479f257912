/*
 * Describes the special attacks' components to the level-data registry, tying quoted names and
 * help texts to member pointers. The sniper and rocket pads first get the fields they inherit from
 * their common base through one helper, then their own. The components that work with a pad, such
 * as the scope, target circle and arc, are registered as types of their own and are linked to it
 * through its reference fields. The registration call has to come before level data that uses
 * these types is read, and repeating it does nothing.
 */
#include "attacks/AttacksTypes.h"

#include "attacks/ExplosionCircleRotator.h"
#include "attacks/MaximPulemetStatusManager.h"
#include "attacks/Mina.h"
#include "attacks/ObjectExplosioner.h"
#include "attacks/RayCastObjectScaler.h"
#include "attacks/GranatometZoneController.h"
#include "attacks/RocketLaunchActivator.h"
#include "attacks/RocketRotator.h"
#include "attacks/ScopeImageSingleton.h"
#include "attacks/SniperModeActivator.h"
#include "attacks/SniperScopeMoveController.h"
#include "attacks/SniperUnitController.h"
#include "attacks/TrajectoryDrawer.h"
#include "attacks/TutorialRocketLauncher.h"
#include "platform/physics/Collider.h"
#include "facilities/Timer.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"
#include "platform/render/Effects.h"
#include "platform/ui/Graphics.h"

namespace attacks {

namespace {

// A pad's own fields, as members of the pad type being registered.
template <class T, class F>
F T::*own(F facilities::AttackPad::*member) {
  // The address of an inherited member has the base class in its type, even when it is written
  // through T. The cast puts T there instead and compiles only if T derives from the pad base.
  return static_cast<F T::*>(member);
}

// Adds the inherited pad fields to a builder the caller already holds, which is why it takes a
// reference and returns nothing. The two words go into the help texts alone: "strike" gives
// "flashed when a strike starts" and "launcher" gives "the launcher's cooldown timer".
template <class T>
void padFields(tl::reg::TypeBuilder<T>& b, const char* runName, const char* timerOwner) {
  // The first piece is made a std::string because two plain character pointers cannot be joined
  // with +.
  b.field("fillUpgradeImage", own<T>(&facilities::AttackPad::fillUpgradeImage), std::string("flashed when a ") + runName + " starts")
      .field("timer", own<T>(&facilities::AttackPad::timer),
             std::string("the ") + timerOwner + "'s cooldown timer (the set's timer canvas names it \"timer/label\")");
}

}  // namespace

// The quoted field names match the members letter for letter, odd spellings such as
// joysctickCircle and Point2Ypositio included. Correcting a spelling in the string would cut off
// level data that uses the old one.
void registerAttacksTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work begins, so a repeated or nested call finds it true and leaves the registry
  // alone.
  done = true;
  using tl::reg::type;
  // Numbers inside help texts, such as the 1000 and the 4 here or the 350 in the rocket tutorial's
  // entry, are plain words. Changing the value in a component does not change them, so edit both
  // together.
  type<Mina>("Mina", "a mine: blinks when the leader steps on it, then blows up (1000 within 4 units)")
      .field("_particleSystem", &Mina::_particleSystem, "the explosion effect, made at the mine")
      .field("_audioSource", &Mina::_audioSource, "the explosion's sound")
      .field("_meshRenderer", &Mina::_meshRenderer, "the mine's renderer; its second material blinks")
      .field("color", &Mina::color, "the blink colour");
  // isDestroyed stays registered although it has no effect, since level data that still sets it
  // would otherwise name an unknown field. The same holds for _layerMask of RayCastObjectScaler.
  type<ObjectExplosioner>("ObjectExplosioner", "a vehicle's piece that flies off when the vehicle dies")
      .field("isDestroyed", &ObjectExplosioner::isDestroyed, "kept for the level data; nothing reads it")
      .field("_playerHealth", &ObjectExplosioner::_playerHealth, "the vehicle's health (player side)")
      .field("_enemyHealth", &ObjectExplosioner::_enemyHealth, "the vehicle's health (enemy side), when no player health is set");
  type<MaximPulemetStatusManager>("MaximPulemetStatusManager", "a mounted machine gun that stays behind when its gunner falls")
      .field("_enemyHealth", &MaximPulemetStatusManager::_enemyHealth, "the gunner's health");
  // The speed is per second: at 90 the ring takes 4 seconds for a full turn, whatever the frame
  // rate.
  type<ExplosionCircleRotator>("ExplosionCircleRotator", "a blast ring spinning about its forward axis")
      .field("speed", &ExplosionCircleRotator::speed, "degrees a second");
  type<RayCastObjectScaler>("RayCastObjectScaler", "a prop that shrinks away while it hides the leader from the camera")
      .field("_layerMask", &RayCastObjectScaler::_layerMask, "kept for the level data; the view is tested against the prop's drawn boxes")
      .field("target", &RayCastObjectScaler::target, "whom it must not hide; unset: the leader");
  using A = SniperModeActivator;
  // Kept in a named variable because padFields needs a builder it can refer to, and the pad's own
  // fields are added to the same builder afterwards.
  auto sniper = type<A>("SniperModeActivator", "the opened sniper post's pad: lifting the finger on it starts a sniping run");
  padFields(sniper, "sniping run", "post");
  sniper.field("sniperScope", &A::sniperScope, "the scope object (SniperScopeMoveController), active only while aiming")
      .field("scopeFOV", &A::scopeFOV, "the camera's field of view while aiming, degrees")
      .field("sniperPos", &A::sniperPos, "where the leader stands while sniping")
      .field("muzzlePos", &A::muzzlePos, "the rifle's muzzle; the camera goes 1 unit above it");
  using S = SniperScopeMoveController;
  // This muzzlePos is separate from the one on the pad: here it is the start of the bullets, there
  // it places the camera. Level data has to set both, and they should agree for the shot to leave
  // from where the view is.
  type<S>("SniperScopeMoveController", "the sniper scope: the finger swings the camera, lifting it fires")
      .field("damage", &S::damage, "hit points each enemy on the line of sight loses")
      .field("_layerMask", &S::_layerMask, "layers the shot hits")
      .field("bullet", &S::bullet, "the visible bullet, one per enemy hit")
      .field("muzzlePos", &S::muzzlePos, "where the bullets start")
      .field("sniperShot", &S::sniperShot, "the shot's sound")
      .field("joystickBack", &S::joystickBack, "hidden while aiming; unset: the joystick's own background")
      .field("joysctickCircle", &S::joysctickCircle, "hidden while aiming; unset: the joystick's own handle");
  using U = SniperUnitController;
  // The range is measured from the leader and not from the tower, so moving the tower does not
  // change which enemies it may pick.
  type<U>("SniperUnitController", "a sniper tower firing at enemies near the leader during the army's attack")
      .field("sightRange", &U::sightRange, "radius around the leader in which targets are picked")
      .field("damage", &U::damage, "hit points a shot removes")
      .field("whatIsEnemy", &U::whatIsEnemy, "layers of the targets")
      .field("gunAudio", &U::gunAudio, "gunshot sound")
      .field("projectile", &U::projectile, "the visible bullet")
      .field("muzzlePos", &U::muzzlePos, "where the bullet starts")
      .field("coolDownShot", &U::coolDownShot, "seconds between shots");
  using R = RocketLaunchActivator;
  // Built in the same two steps as the sniper pad: the shared fields first, through the named
  // builder, then the launcher's own.
  auto rocket = type<R>("RocketLaunchActivator", "the opened rocket launcher's pad: lifting the finger on it starts a strike");
  padFields(rocket, "strike", "launcher");
  rocket.field("rocketZone", &R::rocketZone, "the target circle (GranatometZoneController), active only while aiming")
      .field("trajectoryObject", &R::trajectoryObject, "the arc (TrajectoryDrawer), active only while aiming");
  using G = GranatometZoneController;
  // The circle's object is active only while aiming, and launching ends the aiming. The blast
  // effect and both sounds therefore have to sit on other objects, or they would be switched off
  // with the circle before they finish. The reach ignores height: a circle 3 units along one
  // ground axis and 4 along the other is 5 away, however high the muzzle is.
  type<G>("GranatometZoneController", "the strike's target circle: the joystick steers it, lifting the finger launches")
      .field("speed", &G::speed, "units a second at full deflection")
      .field("damage", &G::damage, "hit points each enemy in the circle at launch loses")
      .field("reach", &G::reach, "farthest the circle goes from the muzzle, measured on the ground")
      .field("_layerMask", &G::_layerMask, "layers the blast hits")
      .field("rocketBullet", &G::rocketBullet, "the rocket (RocketRotator)")
      .field("muzzlePos", &G::muzzlePos, "where the rocket starts")
      .field("_particleSystem", &G::_particleSystem, "the blast effect, moved to the circle; on an object that stays shown")
      .field("rocketShot", &G::rocketShot, "the launch sound; on an object that stays shown")
      .field("rocketExplosion", &G::rocketExplosion, "the blast sound; on an object that stays shown");
  using RR = RocketRotator;
  // Unlike the blast ring's speed, this spin is counted per frame, so it depends on the frame
  // rate: 5 degrees a frame is 300 a second at 60 frames and 150 at 30.
  type<RR>("RocketRotator", "the flying rocket: turns toward its circle and spins its body")
      .field("rocketBody", &RR::rocketBody, "the visible body that spins")
      .field("zAxisRotationSpeed", &RR::zAxisRotationSpeed, "degrees of spin a frame")
      .field("smoothSpeedRotation", &RR::smoothSpeedRotation, "how fast the nose turns toward the circle");
  using T = TrajectoryDrawer;
  // Point2 is placed anew every frame, so a position given to it in the level does not last. Shape
  // the arc through Point2Ypositio instead.
  type<T>("TrajectoryDrawer", "the aiming arc from the launcher to the target circle")
      .field("Point1", &T::Point1, "the launcher end")
      .field("Point2", &T::Point2, "the control point, placed every frame")
      .field("Point3", &T::Point3, "the target end")
      .field("linerenderer", &T::linerenderer, "the line drawn")
      .field("vertexCount", &T::vertexCount, "steps along the curve (up to 1000)")
      .field("Point2Ypositio", &T::Point2Ypositio, "the control point's height");
  using TR = TutorialRocketLauncher;
  // The neighbouring string pieces join into one help text, so the space at the end of the first
  // piece has to stay. Of the three purchase zones buyPubObj alone may be left unset.
  type<TR>("TutorialRocketLauncher",
           "the rocket tutorial's hand: money 350 and the pads' triggers off in level 4, the yard wall up until "
           "the weapon house is bought and the launcher is open")
      .field("buyRocketObj", &TR::buyRocketObj, "the launcher's purchase zone")
      .field("buyWeaponHouseObj", &TR::buyWeaponHouseObj, "the weapon house's purchase zone")
      .field("buyPubObj", &TR::buyPubObj, "optional: the pub zone that opens the launcher, led to while it is locked")
      .field("image", &TR::image, "the hand's image")
      .field("wall", &TR::wall, "the yard wall that keeps the leader in during the tutorial")
      .field("colliders", &TR::colliders, "triggers switched off while the tutorial money is given")
      .field("lerpDuration", &TR::lerpDuration, "seconds of one sweep");
  type<ScopeImageSingleton>("ScopeImageSingleton", "the scope overlay on the HUD, shown while aiming")
      .field("image", &ScopeImageSingleton::image, "the overlay; its object is shown and hidden");
}

}  // namespace attacks
