/*
 * Assembles a playable scene in code, wiring each object to those it depends on. The joystick
 * comes first because the leader stores a reference to it, and the leader comes before the camera
 * and the resurrection rules, which both point at it. The base and the enemies follow. Shapes,
 * materials and HUD come from the looks helpers, while gameplay components and layout values are
 * set here.
 */
#include "player/FirstSlice.h"

#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/MoveTween.h"
#include "platform/ui/Canvas.h"
#include "player/CameraFollowing.h"
#include "player/CameraRotator.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "player/FirstSliceLooks.h"
#include "player/HealthBar.h"
#include "player/PlayerBaseMatController.h"
#include "player/PlayerHealth.h"
#include "player/ResurrectionController.h"

namespace player {

namespace {

void animate(tl::GameObject& o, const std::string& content) {
  auto& a = o.addComponent<tl::AnimationController>();
  a.graphFile = content + "/animation/character.graph.json";
  a.animationsFile = content + "/animation/character.clips.json";
}

// Each sound gets its own child object, so the random pitch given to gunshots does not touch the
// death sound.
tl::SoundSource& sound(tl::GameObject& parent, const std::string& name, const std::string& file) {
  auto& o = parent.scene().createObject(name, &parent);
  auto& s = o.addComponent<tl::SoundSource>();
  s.clipFile = file;
  return s;
}

tl::GameObject& leader(tl::Scene& s, const std::string& content, const FirstSliceLayout& layout, tl::Joystick& stick) {
  auto& o = s.createObject("Leader");
  o.setTag("PlayerLeader");
  o.setLayer(s.engine().layers().index("PlayerLayer"));
  o.setPosition(layout.leaderStart);
  o.addComponent<tl::CharacterMover>();
  animate(o, content);
  looks::characterFigure(o, looks::kLeaderBlue, false);
  auto& health = o.addComponent<PlayerHealth>();
  health.healthPoints = layout.leaderHealth;
  health.audio = &sound(o, "DeathAudio", content + "/sounds/explosion.sound.json");

  auto& muzzle = s.createObject("MuzzleFlash", &o);
  muzzle.setLocalPosition({0.4f, 1.3f, 0.8f});
  auto& flash = muzzle.addComponent<tl::ParticleEffect>();
  // The effect stays silent until PlayGunParticles calls play(), and each call gives a single 0.1
  // s burst.
  flash.playOnAwake = false;
  flash.loop = false;
  flash.duration = 0.1f;
  flash.startColor = {1, 0.85f, 0.3f, 1};
  flash.startSize = 0.3f;

  auto& movement = o.addComponent<CharacterMovement>();
  movement.speed = layout.leaderSpeed;
  movement.sightRange = layout.sightRange;
  // Targets must be on one of these layers to be seen. target() uses EnemyLayer, and a killed
  // enemy moves to layer 0, which drops it from this mask.
  movement.whatIsEnemy.bits = s.engine().layers().mask({"EnemyLayer", "EnemyOnBase"});
  movement.variableJoystick = &stick;
  // The flash also marks where bullets start. No projectile is set here, so shots deal damage
  // without a visible bullet.
  movement.particleFireGun = &flash;
  movement.gunAudio = &sound(o, "GunAudio", content + "/sounds/gunshot.sound.json");

  auto& fill = looks::healthBar(o);
  // healthBar returns the fill, whose parent is the bar that carries the canvas.
  fill.addComponent<HealthBar>()._canvas = fill.parent()->getComponent<tl::Canvas>();
  fill.parent()->addComponent<LookAtCameraHPBar>();
  return o;
}

tl::GameObject& target(tl::Scene& s, tl::GameObject& group, const std::string& name, tl::Vec3 at,
                       const std::string& content, int hp) {
  auto& o = s.createObject(name, &group);
  o.setTag("Enemy");
  o.setLayer(s.engine().layers().index("EnemyLayer"));
  o.setPosition(at);
  // Turned half round to face back along z, towards the default leader start at the origin.
  o.setEuler({0, 180, 0});
  // The leader's sight queries return colliders, so a target without one could not be found.
  // Centre 1 and height 2 make the capsule reach from the feet at 0 to 2.
  auto& c = o.addComponent<tl::Collider>();
  c.shape = tl::ColliderShape::Capsule;
  c.center = {0, 1, 0};
  c.radius = 0.4f;
  c.height = 2;
  animate(o, content);
  looks::characterFigure(o, looks::kEnemyRed, true);
  o.addComponent<EnemyHealth>().healthPoints = hp;
  return o;
}

}  // namespace

void buildFirstSlice(tl::Scene& s, const std::string& content, const FirstSliceLayout& layout) {
  looks::sun(s);
  looks::ground(s, 120);
  auto& stickObject = looks::hudJoystick(s);
  auto& lead = leader(s, content, layout, *stickObject.getComponent<tl::Joystick>());

  auto& cam = s.createObject("MainCamera");
  looks::camera(cam);
  // Position and aim match what CameraFollowing works towards, so the view has no gap to close
  // when play begins.
  cam.setPosition(layout.leaderStart + layout.cameraOffset);
  cam.lookAt(layout.leaderStart + CameraFollowing::kAimAbove);
  // Must be the camera's first child, because CameraFollowing takes child(0) as the scope glass.
  // Inactive, it selects the slower follow rate.
  s.createObject("ScopeGlass", &cam).setActive(false);
  auto& follow = cam.addComponent<CameraFollowing>();
  follow.currentTarget = &lead;
  follow.offset = layout.cameraOffset;
  // Starts disabled because it writes the camera's rotation, as CameraFollowing does, and the two
  // would compete.
  cam.addComponent<CameraRotator>().setEnabled(false);

  // The level's rules object, from the scene file when it has one.
  tl::GameObject* rulesObject = s.findObject("LevelRules");
  auto& rules = rulesObject ? *rulesObject : s.createObject("LevelRules");
  auto& resurrection = rules.addComponent<ResurrectionController>();
  resurrection.playerChar = &lead;
  resurrection._layerMask.bits = 1u;  // "Default"

  auto& base = s.createObject("PlayerHQ");
  base.setPosition(layout.basePosition);
  auto& colouring = base.addComponent<PlayerBaseMatController>();
  looks::baseMaterials(colouring, content);
  auto& models = s.createObject("BuildingModels", &base);
  // The house is built under this same object, so the colouring controller's parent reference
  // covers it.
  colouring.buildingModelsParent = &models;
  looks::house(models, content);

  auto& enemies = s.createObject("Enemies");
  // The counter runs on through both loops, so the default layout gives Target1 to Target3, then
  // Walker4 and Walker5.
  int n = 0;
  for (const tl::Vec3& at : layout.standingTargets)
    target(s, enemies, "Target" + std::to_string(++n), at, content, layout.targetHealth);
  for (const auto& walk : layout.walkingTargets) {
    auto& walker = target(s, enemies, "Walker" + std::to_string(++n), walk.from, content, layout.targetHealth);
    auto& yoyo = walker.addComponent<tl::MoveTween>();
    yoyo.to = walk.to;
    // This is the time for one leg: the default 3 s walker covers 8 units each way and is back at
    // its start after 6 s.
    yoyo.duration = walk.seconds;
    yoyo.ease = tl::Ease::Linear;
    yoyo.loops = -1;
    yoyo.loopType = tl::LoopType::Yoyo;
  }
}

}  // namespace player
