/*
 * Turns the leader's stay on a pad and a lifted pointer into one run, and sets how long the pad
 * then rests. The trigger callbacks keep the ready and pressed flags, and the frame update checks
 * them with the timer and canStart before startRun. Starting the cooldown is left to the derived
 * pad, as nothing here calls startCooldown.
 */
#include "facilities/AttackPad.h"

#include "facilities/Timer.h"
#include "framework/SavedState.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"

namespace facilities {

namespace {
bool isLeader(const tl::Collider& c) { return c.gameObject().compareTag("PlayerLeader"); }
}  // namespace

void AttackPad::SetFreeTimes(int value) {
  freeTimes = value;
  if (const QuickRecharges* quick = quickRecharges()) game::savedState().set(quick->key, value);
}

void AttackPad::onCreate() {
  const QuickRecharges* quick = quickRecharges();
  if (!quick) return;
  freeTimes = game::savedState().get(quick->key, 0);
  // Quick recharges belong to the early levels only; past them they are spent for good.
  if (scene().buildIndex() > quick->lastLevel) SetFreeTimes(kQuickRechargesSpent);
}

Timer* AttackPad::cooldownTimer() const { return timer.tryGet(); }

void AttackPad::onTriggerStay(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = true;
  player = &other.gameObject();
}

void AttackPad::onTriggerExit(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = false;
  isPressed = false;
  leaderLeft();
}

void AttackPad::onFrame() {
  if (!isReadyToPress || isPressed || !tl::Input::of(engine()).pointerReleased()) return;
  Timer* t = cooldownTimer();
  if (t && t->TimeValue() > 0) return;
  if (!canStart()) return;
  startRun();
  isPressed = true;
}

void AttackPad::flash(tl::Image& image) {
  // The tweens hold a handle instead of the image itself, so a flash that outlasts its image reads
  // a default colour and writes nothing.
  tl::Ref<tl::Image> ref(&image);
  auto get = [ref] { return ref ? ref->color : tl::Color{}; };
  auto set = [ref](tl::Color c) {
    if (ref) ref->color = c;
  };
  tl::tween::tweenFade(image, get, set, 1, 0.35f).onComplete([ref, get, set] {
    if (auto* i = ref.tryGet()) tl::tween::tweenFade(*i, get, set, 0, 0.25f);
  });
}

void AttackPad::startCooldown() {
  Timer* t = cooldownTimer();
  if (!t) return;
  const QuickRecharges* quick = quickRecharges();
  // With uses at 3 and IsFirstTime still true, counts 0, 1 and 2 each give a 5 second recharge and
  // raise the saved count; at 3 the full time applies.
  if (quick && t->IsFirstTime() && freeTimes < quick->uses) {
    SetFreeTimes(freeTimes + 1);
    t->StartCooldown(kQuickRecharge);
  } else {
    auto* settings = t->GetTimerScriptableObject();
    t->StartCooldown(settings ? settings->time : t->TimeValue());
  }
}

}  // namespace facilities
