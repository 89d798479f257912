/*
 * Turns the leader's trigger contacts and a pointer release into start and stop signals, and sends
 * tokens while the derived pad allows them. Staying arms the pad, a release then starts it, and
 * leaving clears both flags and signals the stop.
 */
#include "army/UpgradePad.h"

#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace army {

namespace {
bool isLeader(const tl::Collider& c) { return c.gameObject().compareTag("PlayerLeader"); }
}  // namespace

void UpgradePad::checkRelease() {
  // isUpgrading stays set until the leader exits, so further releases during the same visit do not
  // raise the hook again.
  if (isReadyToPress && !isUpgrading && tl::Input::of(engine()).pointerReleased()) {
    raise(true);
    isUpgrading = true;
  }
}

void UpgradePad::onTriggerStay(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = true;
  stayStep();
  const bool flying = tokensMayFly();
  // With an interval of 0.15 and steps of 0.02, the eighth step reaches 0.16 and sends a token.
  if (!timerOnlyWhileFlying() || flying) time += engine().time().deltaTime();
  if (!flying || time <= tokenInterval()) return;
  time = 0;
  if (tl::SoundSource* s = moneySpendingSound.tryGet()) {
    if (randomPitch()) s->pitch = engine().random().range(1.0f, 1.15f);
    s->play();
  }
  sendToken(other.gameObject());
}

void UpgradePad::onTriggerExit(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = false;
  isUpgrading = false;
  raise(false);
}

void UpgradePad::sendCarried(const tl::TemplateRef& token, tl::GameObject& leader) {
  if (!token) return;
  tl::GameObject& made = token.instantiateWithOwnRotation(scene(), leader.localPosition() + tl::Vec3(0, 2, -0.5f));
  made.setParent(&leader, true);
  made.setLocalPosition({0, 1.1f, -0.35f});
  made.setLocalEuler({0, 90, 0});
  flyToPad(made);
}

void UpgradePad::flyToPad(tl::GameObject& made) {
  // The Ref lets the callback find nothing if the token was destroyed during its 0.85 seconds of
  // delay and flight.
  tl::Ref<tl::GameObject> flying(&made);
  tl::tween::move(made, gameObject().position(), kTokenFlight).setDelay(kTokenDelay).onComplete([flying] {
    if (tl::GameObject* o = flying.tryGet()) o->scene().destroy(*o);
  });
}

}  // namespace army
