#include "player/PlayerTypes.h"

#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/input/Joystick.h"
#include "platform/render/Effects.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "player/BasicCameraController.h"
#include "player/CameraFollowing.h"
#include "player/CameraRotator.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "player/HealthBar.h"
#include "player/PlayerBaseMatController.h"
#include "player/PlayerHealth.h"
#include "player/ResurrectionController.h"
#include "player/TakenDamageEffect.h"

namespace player {

namespace {

using C = PlayerBaseMatController;
using PathField = std::string C::*;
using MaterialField = tl::MaterialPtr C::*;

// The base colouring's materials are files under materials/, loaded with the scene.
template <PathField path>
std::string baseMaterialPath(const C& c) {
  return c.*path;
}
template <PathField pathField, MaterialField material>
void loadBaseMaterial(C& c, const std::string& path, const std::string& file) {
  c.*pathField = path;
  c.*material = file.empty() ? nullptr : tl::materials::load(file);
}
template <PathField pathField, MaterialField material>
void copyBaseMaterial(const C& from, C& to) {
  to.*pathField = from.*pathField;
  to.*material = from.*material;
}

}  // namespace

void registerPlayerTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  using tl::reg::type;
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
  type<PlayerHealth>("PlayerHealth", "hit points of a player-side fighter")
      .field("healthPoints", &PlayerHealth::healthPoints, "starting hit points")
      .field("explosion", &PlayerHealth::explosion, "played when a fighter without animation dies")
      .field("audio", &PlayerHealth::audio, "death sound")
      .field("hpRegeneration", &PlayerHealth::hpRegeneration, "hit points the leader regains a second out of combat");
  type<EnemyHealth>("EnemyHealth", "hit points of an enemy fighter")
      .field("healthPoints", &EnemyHealth::healthPoints, "starting hit points")
      .field("explosion", &EnemyHealth::explosion, "played when a fighter without animation dies")
      .field("deathSound", &EnemyHealth::deathSound, "explosion sound of a dying vehicle");
  type<HealthBar>("HealthBar", "the fill image of the leader's floating health bar")
      .field("_canvas", &HealthBar::_canvas, "the bar's canvas, shown below full health");
  type<LookAtCameraHPBar>("LookAtCameraHPBar", "keeps a floating bar facing the way the camera faces")
      .field("_camera", &LookAtCameraHPBar::_camera, "the camera; the main camera when empty");
  type<TakenDamageEffect>("TakenDamageEffect", "damage flash of a player-side fighter's body");
  type<TakenDamageEffectEnemy>("TakenDamageEffectEnemy", "damage flash of an enemy fighter's body");
  type<ResurrectionController>("ResurrectionController", "brings the killed leader back at its starting point")
      .field("playerChar", &ResurrectionController::playerChar, "the leader")
      .field("_layerMask", &ResurrectionController::_layerMask, "the layer of the dead leader");
  type<PlayerBaseMatController>("PlayerBaseMatController", "colours the player's base building")
      .asset("playerMatFile", "material", baseMaterialPath<&C::playerMatFile>, loadBaseMaterial<&C::playerMatFile, &C::playerMat>,
             copyBaseMaterial<&C::playerMatFile, &C::playerMat>, "material of a bought base")
      .asset("unBoughtMatFile", "material", baseMaterialPath<&C::unBoughtMatFile>,
             loadBaseMaterial<&C::unBoughtMatFile, &C::unBoughtMat>, copyBaseMaterial<&C::unBoughtMatFile, &C::unBoughtMat>,
             "material while the base is for sale")
      .asset("buildingWallMatFile", "material", baseMaterialPath<&C::buildingWallMatFile>,
             loadBaseMaterial<&C::buildingWallMatFile, &C::buildingWallMat>,
             copyBaseMaterial<&C::buildingWallMatFile, &C::buildingWallMat>, "material of the house wall")
      .field("buildingModelsParent", &PlayerBaseMatController::buildingModelsParent, "parent of the building models")
      .field("buyHouseButton", &PlayerBaseMatController::buyHouseButton, "the base's purchase object");
  type<CameraFollowing>("CameraFollowing", "the main camera following its target")
      .field("currentTarget", &CameraFollowing::currentTarget, "the object followed")
      .field("offset", &CameraFollowing::offset, "the camera's position from the target")
      .field("smoothSpeedRotation", &CameraFollowing::smoothSpeedRotation, "rotation smoothing rate");
  type<BasicCameraController>("BasicCameraController", "pans the camera across the ground by dragging the pointer")
      .field("Speed", &BasicCameraController::Speed, "units a second while dragging");
  type<CameraRotator>("CameraRotator", "turns the camera by the joystick while aiming")
      .field("variableJoystick", &CameraRotator::variableJoystick, "the joystick that turns the camera")
      .field("mouseSensitivity", &CameraRotator::mouseSensitivity, "degrees a second at full deflection")
      .field("xRotation", &CameraRotator::xRotation, "accumulated pitch")
      .field("yRotation", &CameraRotator::yRotation, "accumulated yaw");
}

}  // namespace player
