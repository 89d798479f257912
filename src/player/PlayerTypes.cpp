/*
 * Describes the player-side components to the level-data registry, giving each type a name and a
 * description and, where it has any, the fields that level data may fill. Fields inherited from a
 * base class pass through a small conversion helper, and the set shared by gang members is written
 * once and applied to both member types. Registration runs once per program, with the aura types
 * first.
 */
#include "player/PlayerTypes.h"

#include "player/AuraTypes.h"

#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/input/Joystick.h"
#include "platform/render/Effects.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/physics/Body.h"
#include "player/BasicCameraController.h"
#include "player/BusyBanditChecker.h"
#include "player/CameraFollowing.h"
#include "player/FreePointChecker.h"
#include "player/GangRecruits.h"
#include "player/IndependentPlayerAI.h"
#include "player/LeaderBanditController.h"
#include "player/PlayerManager.h"
#include "player/PlayerMoveLerping.h"
#include "player/PlayerMovement.h"
#include "player/CameraRotator.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "player/HealthBar.h"
#include "player/HurtBar.h"
#include "player/FallenBody.h"
#include "player/PlayerBaseMatController.h"
#include "player/PlayerHealth.h"
#include "player/ResurrectionController.h"
#include "player/TakenDamageEffect.h"

namespace player {

namespace {

// A field a component type inherits, named as the type's own.
template <class M, class B, class F>
F M::*own(F B::*member) {
  // Naming an inherited field through the derived class still yields a pointer to a member of the
  // base, so the builder for M would see the wrong class. The return converts it implicitly:
  // own<PlayerMoveLerping>(&GangMember::sightRange) becomes a pointer to a member of
  // PlayerMoveLerping. M is given by the caller, while B and F are deduced. The conversion
  // compiles only if B is an accessible, unambiguous and non-virtual base of M.
  return member;
}

// The level-data fields every gang member shares.
template <class M>
tl::reg::TypeBuilder<M> memberFields(tl::reg::TypeBuilder<M> t) {
  // The finished builder is returned so that a caller can chain the fields only its own type has,
  // as the head bandit's registration does. A field added here reaches both member types.
  return t.field("sightRange", own<M>(&GangMember::sightRange), "radius in which enemy fighters are seen")
      .field("attackRange", own<M>(&GangMember::attackRange), "a target this close or closer can be shot")
      .field("timeBetweenAttacks", own<M>(&GangMember::timeBetweenAttacks), "seconds between shots; a shot's damage lands then")
      .field("damage", own<M>(&GangMember::damage), "hit points removed per shot")
      .field("whatIsEnemy", own<M>(&GangMember::whatIsEnemy), "layers of enemy fighters in the field")
      .field("whatIsEnemyOnBase", own<M>(&GangMember::whatIsEnemyOnBase), "layer of enemy bandits standing at a barracks")
      .field("particleFireGun", own<M>(&GangMember::particleFireGun), "muzzle flash")
      .field("destinationPoint", own<M>(&GangMember::destinationPoint), "the gang's formation object (set on joining)")
      .field("offset", own<M>(&GangMember::offset), "this member's formation point from the formation object (set on joining)");
}

using C = PlayerBaseMatController;

}  // namespace

void registerPlayerTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call that came back in during registration would return at
  // once instead of registering the types twice.
  done = true;
  registerAuraTypes();
  using tl::reg::type;
  // The first string of each field is its name in the level data and is independent of the C++
  // member. Renaming a member leaves existing data readable, while changing the string does not.
  type<CharacterMovement>("CharacterMovement", "the leader's joystick walking and automatic fire")
      .field("speed", &CharacterMovement::speed, "units per second at full deflection")
      .field("rotateSpeed", &CharacterMovement::rotateSpeed, "steering turn rate factor")
      .field("damage", &CharacterMovement::damage, "hit points removed per shot")
      .field("timeBetweenAttacks", &CharacterMovement::timeBetweenAttacks, "seconds between shots; a shot's damage lands then")
      .field("sightRange", &CharacterMovement::sightRange, "radius in which enemies are seen and fired at")
      .field("whatIsEnemy", &CharacterMovement::whatIsEnemy, "layers of the enemies")
      .field("variableJoystick", &CharacterMovement::variableJoystick, "the joystick that steers the leader")
      .field("particleFireGun", &CharacterMovement::particleFireGun, "muzzle flash; the bullet starts there")
      .field("projectile", &CharacterMovement::projectile, "the visible bullet")
      .field("gunAudio", &CharacterMovement::gunAudio, "gunshot sound")
      .field("isBiking", &CharacterMovement::isBiking, "riding the motorbike");
  // healthPoints has to be filled in before onStart, which copies it as the ceiling for
  // regeneration. isDamageTaken and isKilled are left out because they record what happened in
  // play.
  type<PlayerHealth>("PlayerHealth", "hit points of a player-side fighter")
      .field("healthPoints", &PlayerHealth::healthPoints, "starting hit points")
      .field("explosion", &PlayerHealth::explosion, "played when a fighter without animation dies")
      .field("audio", &PlayerHealth::audio, "death sound")
      .field("hpRegeneration", &PlayerHealth::hpRegeneration, "hit points the leader regains a second out of combat")
      .field("bodySeconds", &PlayerHealth::bodySeconds, "seconds a fallen fighter's body lies after its death animation");
  type<EnemyHealth>("EnemyHealth", "hit points of an enemy fighter")
      .field("healthPoints", &EnemyHealth::healthPoints, "starting hit points")
      .field("explosion", &EnemyHealth::explosion, "played when a fighter without animation dies")
      .field("deathSound", &EnemyHealth::deathSound, "explosion sound of a dying vehicle")
      .field("bodySeconds", &EnemyHealth::bodySeconds, "seconds a fallen fighter's body lies after its death animation");
  type<HealthBar>("HealthBar", "the fill image of the leader's floating health bar")
      .field("_canvas", &HealthBar::_canvas, "the bar's canvas, shown below full health");
  type<HurtBar>("HurtBar", "floating health bar of any fighter or vehicle, placed on its first hit")
      .field("bar", &HurtBar::bar, "the bar: a world-space canvas with an Image child named \"Fill\"")
      .field("height", &HurtBar::height, "how far above the fighter's origin the bar floats")
      .field("color", &HurtBar::color, "colour of the fill");
  // No fields are offered: PlayerHealth passes the lying time as an argument when it leaves a
  // body.
  type<FallenBody>("FallenBody", "the body a fallen fighter leaves lying for a moment (made by its health)");
  type<LookAtCameraHPBar>("LookAtCameraHPBar", "keeps a floating bar facing the way the camera faces")
      .field("_camera", &LookAtCameraHPBar::_camera, "the camera; the main camera when empty");
  type<TakenDamageEffect>("TakenDamageEffect", "damage flash of a player-side fighter's body");
  type<TakenDamageEffectEnemy>("TakenDamageEffectEnemy", "damage flash of an enemy fighter's body");
  // time and isChangedLayer are public too but are not offered as level data.
  type<ResurrectionController>("ResurrectionController", "brings the killed leader back at its starting point")
      .field("playerChar", &ResurrectionController::playerChar, "the leader")
      .field("_layerMask", &ResurrectionController::_layerMask, "the layer of the dead leader");
  // The three material fields carry names ending in File, unlike the members they fill. C is only
  // a short alias, so both spellings below name the same class.
  type<PlayerBaseMatController>("PlayerBaseMatController", "colours the player's base building")
      .field("playerMatFile", &C::playerMat, "material of a bought base")
      .field("unBoughtMatFile", &C::unBoughtMat, "material while the base is for sale")
      .field("buildingWallMatFile", &C::buildingWallMat, "material of the house wall")
      .field("buildingModelsParent", &PlayerBaseMatController::buildingModelsParent, "parent of the building models")
      .field("buyHouseButton", &PlayerBaseMatController::buyHouseButton, "the base's purchase object");
  // A value set in the level lasts at most until the gang makes a new head bandit, which clears
  // the flag on the markers it knows.
  type<BusyBanditChecker>("BusyBanditChecker", "marks a fighter some opponent has chosen as its target")
      .field("isFighting", &BusyBanditChecker::isFighting, "some opponent has chosen this fighter");
  // A formation point needs this component to receive an ordinary bandit, because choosePoint
  // passes over points without it. Point 0 can still take the head bandit, provided the checker
  // list has its entry.
  type<FreePointChecker>("FreePointChecker", "a formation point and the bandit holding it")
      .field("isBusyPoint", &FreePointChecker::isBusyPoint, "a bandit holds the point")
      .field("banditOnThisPoint", &FreePointChecker::banditOnThisPoint, "the bandit holding the point");
  // The formation object is not a field: the manager takes the first child of its own object. With
  // leaderPlayer empty, a head bandit is made from the template once the delay has passed, so the
  // template is needed even in a level that places no head bandit.
  type<PlayerManager>("PlayerManager", "the player's gang: formation points, joining, head bandit, fight flags")
      .field("enemiesParent", &PlayerManager::enemiesParent, "the object holding every enemy fighter and its busy marker")
      .field("playerGameObjectBandit", &PlayerManager::playerGameObjectBandit, "template of a new head bandit")
      .field("destinationMovingPoint", &PlayerManager::destinationMovingPoint, "the gang's moving point (with a Body)")
      .field("leaderPlayer", &PlayerManager::leaderPlayer, "the head bandit placed in the level, if any");
  // The speed depends on the physics step as well as on this factor: at a step of 0.01 s the
  // default 425 gives 4.25 units a second at full deflection.
  type<PlayerMovement>("PlayerMovement", "drives the gang's moving point by the joystick")
      .field("variableJoystick", &PlayerMovement::variableJoystick, "the joystick that moves the gang")
      .field("speedMoving", &PlayerMovement::speedMoving, "velocity per deflection and second of physics step");
  type<GangRecruits>("GangRecruits", "bandits placed in the level that join its gang on the first frame")
      .field("gang", &GangRecruits::gang, "the gang they join; the first child becomes its head bandit");
  // With no leader set, the object stays where the level put it.
  type<LeaderTether>("LeaderTether", "keeps the gang's moving point on the leader")
      .field("leader", &LeaderTether::leader, "the leader the moving point stays on");
  // Values given for destinationPoint and offset do not outlast joining, when the manager passes
  // in the formation object and the offset of the chosen point.
  memberFields(type<PlayerMoveLerping>("PlayerMoveLerping", "a gang follower: formation, chase, shots, regroup"));
  // destRB is likewise handed over by the manager when it takes this bandit as head.
  memberFields(type<LeaderBanditController>("LeaderBanditController", "the gang's head bandit on formation point 0"))
      .field("isLeader", &LeaderBanditController::isLeader, "heads a moving gang: follows while it moves")
      .field("destRB", &LeaderBanditController::destRB, "the gang's moving-point body (set by the gang)");
  // These fields come from BarracksDefender, so they are converted one by one instead of through
  // memberFields. The manager disables this component when the bandit joins the gang.
  type<IndependentPlayerAI>("IndependentPlayerAI", "a bandit defending its barracks before it joins the gang")
      .field("whatIsEnemy", own<IndependentPlayerAI>(&BarracksDefender::whatIsEnemy), "layers of the fighters it defends against")
      .field("targetTag", own<IndependentPlayerAI>(&BarracksDefender::targetTag), "tag of the fighters it takes as targets");
  type<CameraFollowing>("CameraFollowing", "the main camera following its target")
      .field("currentTarget", &CameraFollowing::currentTarget, "the object followed")
      .field("offset", &CameraFollowing::offset, "the camera's position from the target")
      .field("smoothSpeedRotation", &CameraFollowing::smoothSpeedRotation, "rotation smoothing rate");
  type<BasicCameraController>("BasicCameraController", "pans the camera across the ground by dragging the pointer")
      .field("Speed", &BasicCameraController::Speed, "units a second while dragging");
  // Both accumulated angles are fields, so level data can supply their initial values.
  type<CameraRotator>("CameraRotator", "turns the camera by the joystick while aiming")
      .field("variableJoystick", &CameraRotator::variableJoystick, "the joystick that turns the camera")
      .field("mouseSensitivity", &CameraRotator::mouseSensitivity, "degrees a second at full deflection")
      .field("xRotation", &CameraRotator::xRotation, "accumulated pitch")
      .field("yRotation", &CameraRotator::yRotation, "accumulated yaw");
}

}  // namespace player
