/*
 * Runs a sniper turn as one routine: the leader jumps to the post, the camera moves to the muzzle
 * and narrows its view, the scope waits for one shot or a won level, and after a camera shake
 * everything is wound back. What windDown restores is recorded at different moments: the normal
 * view and scope position at the start, the leader's place before the jump, the camera's rotation
 * at the zoom. isSniping_ blocks a second run until the first has ended.
 */
#include "attacks/SniperModeActivator.h"

#include "attacks/ScopeImageSingleton.h"
#include "attacks/SniperScopeMoveController.h"
#include "facilities/Timer.h"
#include "framework/SharedFacts.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"
#include "player/CameraFollowing.h"
#include "player/CameraRotator.h"
#include "player/CharacterMovement.h"

namespace attacks {

namespace {

bool levelWon() { return game::currentGameState == game::GameState::LevelComplete; }

player::CharacterMovement* movementOf(tl::GameObject* leader) {
  return leader ? leader->getComponent<player::CharacterMovement>() : nullptr;
}

// A missing leader, movement or animator is passed over, so callers need not check.
void setSniperPose(tl::GameObject* leader, bool isSniper) {
  if (auto* m = movementOf(leader); m && m->Animator()) m->Animator()->setBool("IsSniper", isSniper);
}

}  // namespace

void SniperModeActivator::onStart() { startRoutine(takeCameraParts(), "takeCameraParts"); }

tl::Routine SniperModeActivator::takeCameraParts() {
  if (tl::Camera* cam = tl::Camera::main(scene())) {
    _cameraFollowing = cam->getComponent<player::CameraFollowing>();
    _camera = cam;
    normalFOV = cam->fieldOfView;
  }
  if (auto* scope = sniperScope.tryGet()) firstScopePos = scope->position();
  co_await tl::nextFrame();
  if (auto* cam = _camera.tryGet()) {
    // The glass must stay the camera's first child, as it is found by position alone. These two
    // are taken a frame after the rest; until then they are empty and the code that uses them
    // skips them.
    glassScope = cam->gameObject().child(0);
    cameraRotator = cam->getComponent<player::CameraRotator>();
  }
}

void SniperModeActivator::ActivateLaunch(bool isWorking, tl::Image* fillableImage, tl::GameObject* leader) {
  tl::log::info("Launching!");
  if (isWorking) {
    if (isSniping_) return;  // one run at a time
    activateLaunchIenum = startRoutine(snipingRun(fillableImage, leader), "snipingRun");
  } else {
    stopRoutine(activateLaunchIenum);
    isSniping_ = false;
  }
}

tl::Routine SniperModeActivator::snipingRun(tl::Ref<tl::Image> fillableImage, tl::Ref<tl::GameObject> leader) {
  isSniping_ = true;
  if (auto* image = fillableImage.tryGet()) flash(*image);
  co_await tl::nextFrame();

  // Onto the sniper position, frozen and facing the way the scope looks.
  if (auto* l = leader.tryGet()) {
    if (auto* m = movementOf(l)) m->setEnabled(false);
    // Recorded before the jump, for windDown to put the leader back.
    leaderHome_ = l->position();
    l->setRotation(tl::math::identity());
    if (auto* pos = sniperPos.tryGet()) {
      // The pose changes only on landing, 0.5 s in, well inside the 2 s wait below. The callback
      // holds a reference, so a leader lost in mid-jump is passed over.
      tl::tween::jump(*l, pos->position(), 1, 1, 0.5f).setEase(tl::Ease::InSine).onComplete([leader] {
        setSniperPose(leader.tryGet(), true);
      }, leader);
    }
  }
  co_await tl::waitSeconds(2);

  zoomIn();
  // Slightly longer than the 0.5 s camera move, whose completion brings up the scope, so the wait
  // for a shot starts with the scope in place.
  co_await tl::waitSeconds(0.51);

  // One shot (the scope fires it in the frame of the release), or the level won while aiming.
  co_await tl::waitUntil([this] { return shotOrWon(); });

  startCooldown();
  if (auto* s = sniperScope.tryGet()) s->setActive(false);
  if (auto* r = cameraRotator.tryGet()) r->setEnabled(false);
  if (auto* cam = _camera.tryGet()) {
    tl::tween::ShakeOptions shake;
    shake.duration = 0.5f;
    shake.strength = tl::Vec3(0.5f);
    shake.vibrato = 9;
    shake.randomness = 89;
    tl::tween::shakePosition(cam->gameObject(), shake);
  }
  // Outlasts the 0.5 s shake, so the camera has settled before windDown turns it back.
  co_await tl::waitSeconds(2);

  windDown(leader.tryGet());
  isSniping_ = false;
}

bool SniperModeActivator::shotOrWon() const {
  if (levelWon()) return true;
  // With a scope only its own shots count: 2 at the zoom and 3 now ends the wait. Without one,
  // lifting the finger stands in for the shot.
  if (auto* s = scope_.tryGet()) return s->shotsFired() > shotsBefore_;
  return tl::Input::of(engine()).pointerReleased();
}

void SniperModeActivator::zoomIn() {
  scope_ = sniperScope ? sniperScope->getComponent<SniperScopeMoveController>() : nullptr;
  // Read while the scope is not yet up, so the first shot of this run already exceeds it. It is
  // also set when there is no camera and the zoom itself is skipped.
  shotsBefore_ = scope_ ? scope_->shotsFired() : 0;
  tl::Camera* cam = _camera.tryGet();
  if (!cam) return;
  cam->fieldOfView = scopeFOV;
  // The follower is off while the tweens and then the rotator drive the camera; windDown switches
  // it on again.
  if (auto* f = _cameraFollowing.tryGet()) f->setEnabled(false);
  tl::GameObject& camObject = cam->gameObject();
  cameraHome_ = camObject.rotation();
  tl::tween::rotate(camObject, tl::Vec3(0.0f), 0.5f);
  // The eye sits one unit above the muzzle, or above the camera's present place if no muzzle is
  // set.
  const tl::Vec3 eye = (muzzlePos ? muzzlePos->position() : camObject.position()) + tl::Vec3(0, 1, 0);
  // The rotator and the overlays wait for the end of the move, so aiming begins only from the
  // final eye point.
  tl::tween::move(camObject, eye, 0.5f).onComplete([this] {
    if (auto* r = cameraRotator.tryGet()) r->setEnabled(true);
    if (auto* g = glassScope.tryGet()) g->setActive(true);
    if (auto* s = sniperScope.tryGet()) s->setActive(true);
    ScopeImageSingleton::ActivateImage(true);
  }, tl::Ref<tl::Object>(this));
}

// Camera, scope and overlay are restored even when the leader is gone; the follower then keeps the
// target it had. Only the camera's rotation and field of view are set here, not its position.
void SniperModeActivator::windDown(tl::GameObject* leader) {
  if (auto* f = _cameraFollowing.tryGet()) {
    f->setEnabled(true);
    if (leader) f->setCurrentTarget(leader);
  }
  if (auto* cam = _camera.tryGet()) {
    cam->gameObject().setRotation(cameraHome_);
    cam->fieldOfView = normalFOV;
  }
  if (auto* s = sniperScope.tryGet()) s->setPosition(firstScopePos);
  if (auto* g = glassScope.tryGet()) g->setActive(false);
  ScopeImageSingleton::ActivateImage(false);
  setSniperPose(leader, false);
  if (leader) {
    tl::tween::kill(*leader);  // a jump still under way must not carry the leader off again
    leader->setPosition(leaderHome_);
    if (auto* m = movementOf(leader)) m->setEnabled(true);
  }
}

}  // namespace attacks
