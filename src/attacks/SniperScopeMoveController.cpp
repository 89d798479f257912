/*
 * Turns a drag of the finger into aiming and its lift into a shot. onEnable and each press call
 * spreadJoystick, which records the joystick's settings in authored_ before overwriting them; a
 * lift calls fire, which counts the shot, hands the joystick back and sends bullets from the
 * muzzle to what the camera's line meets. The damage is dealt in the flight tween's completion
 * callback, so it lands with the bullet. isSpread_ pairs a spread with a single restore, whichever
 * of fire and onDisable comes first.
 */
#include "attacks/SniperScopeMoveController.h"

#include "framework/SharedFacts.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "player/EnemyHealth.h"

namespace attacks {

namespace {

constexpr float kBulletLinger = 0.1f;

// The bullet flies to `to`; on arrival the victim (if any, and still there) takes the damage and
// the bullet goes a moment later.
void flyBullet(tl::GameObject& bullet, const tl::Vec3& to, tl::Ref<player::EnemyHealth> victim, int damage) {
  // The callback runs 0.35 s later, when bullet or victim may be gone, so it holds refs and looks
  // both up again on arrival.
  tl::Ref<tl::GameObject> bulletRef(&bullet);
  tl::tween::move(bullet, to, SniperScopeMoveController::kBulletFlight)
      .setEase(tl::Ease::Linear)
      .onComplete([bulletRef, victim, damage] {
        if (auto* health = victim.tryGet()) health->TakeDamage(damage);
        if (auto* b = bulletRef.tryGet()) b->scene().destroy(*b, kBulletLinger);
      });
}

}  // namespace

void SniperScopeMoveController::onStart() { variableJoystick = tl::Joystick::find(scene()); }

// The scope comes up with the finger often still on the screen: the whole screen steers at once.
void SniperScopeMoveController::onEnable() {
  // Looked up here as well as in onStart, because without a joystick spreadJoystick returns having
  // done nothing.
  if (!variableJoystick) variableJoystick = tl::Joystick::find(scene());
  spreadJoystick();
}

void SniperScopeMoveController::onDisable() { restoreJoystick(); }

tl::Rect* SniperScopeMoveController::touchArea() const {
  auto* stick = variableJoystick.tryGet();
  return stick ? stick->rangeRect() : nullptr;
}

void SniperScopeMoveController::spreadJoystick() {
  auto* stick = variableJoystick.tryGet();
  // A press right after onEnable finds the stick already spread. Recording again would store the
  // aiming values as the authored ones, and restoreJoystick would then bring those back.
  if (!stick || isSpread_) return;
  isSpread_ = true;
  authored_.deadZone = stick->deadZone;
  stick->deadZone = kAimDeadZone;
  // The scope is what the drag moves: the stick's base and knob stay hidden.
  authored_.showsImagesOnDrag = stick->showImagesOnDrag;
  stick->showImagesOnDrag = false;
  if (tl::Rect* area = touchArea()) {
    authored_.touchArea = area->size;
    area->size = {kAimTouchArea, kAimTouchArea};
  }
  if (auto* own = stick->getComponent<tl::Rect>()) {
    authored_.anchorMin = own->anchorMin;
    authored_.anchorMax = own->anchorMax;
    authored_.anchoredPosition = own->anchoredPosition;
    authored_.size = own->size;
    // Anchors on opposite corners with no offset and no extra size stretch the stick's own rect
    // over its whole parent.
    own->anchorMin = {0, 0};
    own->anchorMax = {1, 1};
    own->anchoredPosition = {0, 0};
    own->size = {0, 0};
  }
  authored_.images.clear();
  for (tl::Image* i : {stick->background.tryGet(), stick->handle.tryGet(), joystickBack.tryGet(), joysctickCircle.tryGet()}) {
    if (!i) continue;
    // The state is read before the image is switched off. An image listed twice, say as background
    // and as joystickBack, is therefore recorded as shown and then as hidden.
    authored_.images.emplace_back(i, i->enabled());
    i->setEnabled(false);
  }
}

// Back to the joystick the level was made with.
void SniperScopeMoveController::restoreJoystick() {
  auto* stick = variableJoystick.tryGet();
  if (!stick || !isSpread_) return;
  isSpread_ = false;
  stick->deadZone = authored_.deadZone;
  stick->showImagesOnDrag = authored_.showsImagesOnDrag;
  if (tl::Rect* area = touchArea()) area->size = authored_.touchArea;
  if (auto* own = stick->getComponent<tl::Rect>()) {
    own->anchorMin = authored_.anchorMin;
    own->anchorMax = authored_.anchorMax;
    own->anchoredPosition = authored_.anchoredPosition;
    own->size = authored_.size;
  }
  // In reverse, so an image named twice gets its first recorded state back.
  for (auto it = authored_.images.rbegin(); it != authored_.images.rend(); ++it)
    if (tl::Image* i = it->first.tryGet()) i->setEnabled(it->second);
  authored_.images.clear();
}

void SniperScopeMoveController::onFrame() {
  // Returning before the input is read keeps a finger lifted after the win from firing.
  if (game::currentGameState == game::GameState::LevelComplete) {
    gameObject().setActive(false);
    return;
  }
  const tl::Input& input = tl::Input::of(engine());
  // Press before release: if both fall in one frame, the stick is spread and then restored by
  // fire. The other way round it would stay spread with no finger down.
  if (input.pointerPressed()) spreadJoystick();
  if (input.pointerReleased()) fire();
}

void SniperScopeMoveController::recoil() {
  tl::GameObject& self = gameObject();
  tl::tween::move(self, {0, 0, 0.5f}, 0.25f).setRelative().setDelay(0.1f);
  tl::tween::ShakeOptions shake;
  shake.duration = 0.5f;
  shake.strength = tl::Vec3(1.1f);
  shake.vibrato = 9;
  shake.randomness = 89;
  tl::tween::shakePosition(self, shake);
}

void SniperScopeMoveController::fire() {
  // Counted before the early returns below, so a lift counts as a shot even with no camera or no
  // bullet template.
  ++shotsFired_;
  if (auto* shot = sniperShot.tryGet()) shot->playDelayed(0.025f);
  restoreJoystick();
  tl::Camera* cam = tl::Camera::main(scene());
  if (!cam) return;
  // The aim comes from the camera but the bullets start at the muzzle, so they fly at a slight
  // angle to the line of sight and meet it at the hit point.
  const tl::Vec3 eye = cam->gameObject().position();
  const tl::Vec3 forward = cam->gameObject().forward();
  const tl::Vec3 muzzle = muzzlePos ? muzzlePos->position() : gameObject().position();
  auto& physics = engine().moduleOrAdd<tl::PhysicsWorld>();
  const std::vector<tl::RayHit> hits = physics.raycastAll(eye, forward, kShotRange, _layerMask.bits);
  if (!hits.empty()) {
    for (const tl::RayHit& hit : hits) {
      auto* health = hit.collider->gameObject().getComponentInParent<player::EnemyHealth>();
      // A collider with no EnemyHealth on itself or a parent gets no bullet, but the loop goes on
      // to the hits behind it.
      if (!health || !bullet) continue;
      tl::GameObject& b = bullet.instantiate(scene(), muzzle);
      recoil();
      flyBullet(b, hit.point, tl::Ref<player::EnemyHealth>(health), damage);
    }
    return;
  }
  if (!bullet) return;
  // The masked ray met nothing within 100 units. This bullet is only for show: it flies to the
  // first non-trigger collider on any layer at any distance with no victim, or is removed after
  // 0.35 + 0.1 = 0.45 s.
  tl::GameObject& b = bullet.instantiate(scene(), muzzle);
  if (auto hit = physics.raycast(eye, forward, tl::PhysicsWorld::kUnlimited, tl::PhysicsWorld::kAllLayers,
                                 tl::QueryTriggers::Ignore)) {
    flyBullet(b, hit->point, {}, damage);
  } else {
    // Nothing in sight: the bullet is not left hanging at the muzzle.
    b.scene().destroy(b, kBulletFlight + kBulletLinger);
  }
}

}  // namespace attacks
