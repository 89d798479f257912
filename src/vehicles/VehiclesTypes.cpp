/*
 * Enters the vehicle components into the type registry, each with a name, a description and the
 * members, if any, that level data can fill by name. The work is one list of registrations,
 * guarded by a flag so that repeated calls add nothing. The strings are the keys and the member
 * pointers tie them to the classes, so renaming a member does not by itself change its key.
 */
#include "vehicles/VehiclesTypes.h"

#include "facilities/BikeZones.h"
#include "facilities/Timer.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "vehicles/BenzinBar.h"
#include "vehicles/BikeHealthBar.h"
#include "vehicles/CarController.h"
#include "vehicles/CarDamageDealing.h"
#include "vehicles/MotoBikeEnabler.h"
#include "vehicles/MotoBikeEngineSound.h"
#include "vehicles/MotoBikeRenderDisabler.h"
#include "vehicles/PlayersCarActivator.h"
#include "vehicles/WheelRotator.h"

namespace vehicles {

void registerVehiclesTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  using tl::reg::type;
  using E = MotoBikeEnabler;
  // Both areas are this one type. motoBikeHP, explosionSound, _particleSystem and _motoBikeReBuy
  // have an effect on a mount area alone, because a dismount area does not call mount() and its
  // onFrame() returns at once. The speeds and the seat are constants of the class and cannot be
  // set from here.
  type<E>("MotoBikeEnabler", "the motorbike's mount area (at the bike) or dismount area (at the home)")
      .field("bike", &E::bike, "the motorbike")
      .field("isGoingToBase", &E::isGoingToBase, "the dismount area: parks the bike and puts the leader on foot")
      .field("explosionSound", &E::explosionSound, "played when the bike's hit points are used up")
      .field("_particleSystem", &E::_particleSystem, "the explosion effect, made at the bike")
      .field("poofEffect", &E::poofEffect, "the effect made at the bike on mounting and dismounting")
      .field("motoBikeHP", &E::motoBikeHP, "hit points the bike adds to the leader's")
      .field("_motoBikeReBuy", &E::_motoBikeReBuy, "the re-buy zone opened when the bike explodes")
      .field("_bikeHealthBar", &E::_bikeHealthBar, "the bike bar; the one among the leader's children when empty");
  // A baseHealth given in level data lasts until the first mount, which writes the leader's
  // current hit points over it.
  type<BikeHealthBar>("BikeHealthBar", "the fill image of the motorbike's bar above the leader (its canvas two levels up)")
      .field("_canvas", &BikeHealthBar::_canvas, "the bar's canvas, shown once the bike has taken damage")
      .field("baseHealth", &BikeHealthBar::baseHealth, "the leader's hit points without the bike (set at each mount)");
  // The key fadeSoundSpeeed has three e's in a row, matching the member; level data has to use the
  // same spelling.
  type<MotoBikeEngineSound>("MotoBikeEngineSound", "the motorbike's engine, louder while the leader rides")
      .field("fadeSoundSpeeed", &MotoBikeEngineSound::fadeSoundSpeeed, "volume change a second")
      .field("bikeEngineSound", &MotoBikeEngineSound::bikeEngineSound, "the engine loop");
  type<MotoBikeRenderDisabler>("MotoBikeRenderDisabler", "hides the carried motorbike while the leader is not on foot");
  tl::reg::enumeration<RotationAxis>("RotationAxis", {{"X", RotationAxis::X}, {"Y", RotationAxis::Y}, {"Z", RotationAxis::Z}});
  type<WheelRotator>("WheelRotator", "spins a wheel about a local axis while its vehicle moves")
      .field("rotorRotationAxis", &WheelRotator::rotorRotationAxis, "the spin axis")
      .field("rotationSpeed", &WheelRotator::rotationSpeed, "blend factor a second")
      .field("isRotatable", &WheelRotator::isRotatable, "judge motion by the wheel's own position (else the body or agent)")
      .field("_navMeshAgent", &WheelRotator::_navMeshAgent, "the vehicle's navigation agent")
      .field("rb", &WheelRotator::rb, "the vehicle's body");
  using P = PlayersCarActivator;
  // The two pad fields are declared in AttackPad, so their addresses are pointers to members of
  // AttackPad. The casts turn them into pointers to members of PlayersCarActivator, a conversion
  // that template argument deduction would not make by itself.
  type<P>("PlayersCarActivator", "the car's launch pad: lifting the finger on it with the cooldown over starts a drive")
      .field("fillUpgradeImage", static_cast<tl::Ref<tl::Image> P::*>(&facilities::AttackPad::fillUpgradeImage),
             "image flashed when a drive starts")
      .field("car", &P::car, "the car")
      .field("_carController", &P::_carController, "the car's controller; the one on the car when empty")
      .field("playersPosInCar", &P::playersPosInCar, "the seat the leader sits on")
      .field("timer", static_cast<tl::Ref<facilities::Timer> P::*>(&facilities::AttackPad::timer),
             "the car's cooldown timer; the one in the pad's set when empty");
  using C = CarController;
  // timeBenzinValue is also the size of the tank: PlayersCarActivator reads it at start and
  // refills to it, so 30 gives 30 seconds of touching per drive.
  type<C>("CarController", "the player's car, driven by the joystick while it has fuel (disabled until the first launch)")
      .field("speed", &C::speed, "force factor")
      .field("rotateSpeed", &C::rotateSpeed, "turning factor")
      .field("timeBenzinValue", &C::timeBenzinValue, "fuel, seconds of touching the screen")
      .field("carEngine", &C::carEngine, "the engine sound")
      .field("fadeSoundSpeeed", &C::fadeSoundSpeeed, "engine volume change a second");
  // The 150 and the 2 in this text repeat kDamage and kPush and do not follow them when they
  // change.
  type<CarDamageDealing>("CarDamageDealing", "the car's hit box: an enemy coming in takes 150 and slides 2 units away")
      .field("hitSound", &CarDamageDealing::hitSound, "played at each blow");
  type<BenzinBar>("BenzinBar", "the car's fuel bar, on its fill image")
      .field("benzin", &BenzinBar::benzin, "the car's controller");
}

}  // namespace vehicles
