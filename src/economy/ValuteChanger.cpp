/*
 * Trades money for guns while the leader stands in the zone. The trigger callbacks and the frame
 * check share isReadyToPress and isUpgrading: staying in the zone arms it, a pointer release then
 * raises the static hook, and leaving raises it again to stop. The hook's handler starts or stops
 * a routine that takes money and stacks one gun per step. The flying tokens run on their own timer
 * in the trigger callback and move no money.
 */
#include "economy/ValuteChanger.h"

#include "economy/LevelWallets.h"
#include "framework/SaturatingMath.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"

namespace game {

StaticHook<void(bool, tl::Image*)> ValuteChanger::ExChangeValute;

namespace {
// These limits give four columns, with x at 0, -1, -2 and -3, each rising to about 2.25. Once the
// last is full the position stays put, so further guns land on its top spot.
constexpr float kColumnTop = 2.25f;
constexpr float kStepUp = 0.05f;
constexpr float kLastColumn = -3;
bool isLeader(const tl::Collider& c) { return c.gameObject().compareTag("PlayerLeader"); }
const bool registered = [] {
  tl::statics::registerReset("ValuteChanger.ExChangeValute", [] { ValuteChanger::ExChangeValute.reset(); });
  return true;
}();
}  // namespace

void ValuteChanger::onCreate() { ExChangeValute.reset([](bool, tl::Image*) {}); }

// Added here rather than in onCreate, where the reset of an exchanger created later would drop it.
void ValuteChanger::onStart() { ExChangeValute.add(this, &ValuteChanger::ExchangeMoney); }

void ValuteChanger::onTriggerStay(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = true;
  if (MoneyManager::CountOfMoney() <= 0 || !isUpgrading) return;
  time += engine().time().deltaTime();
  if (time <= kTokenSeconds) return;
  time = 0;
  if (auto* s = moneySpendingSound.tryGet()) s->play();
  sendToken(other.gameObject());
}

void ValuteChanger::onFrame() {
  if (!isReadyToPress || isUpgrading || !tl::Input::of(engine()).pointerReleased()) return;
  raise(true);
  isUpgrading = true;
  tl::log::info("LALALA");
}

void ValuteChanger::onTriggerExit(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = false;
  isUpgrading = false;
  raise(false);
}

void ValuteChanger::raise(bool isWorking) {
  // The previous raiser is put back afterwards, so a raise made from inside a handler leaves the
  // outer one identified.
  const ValuteChanger* outer = raising_;
  raising_ = this;
  ExChangeValute(isWorking, fillUpgradeImage.tryGet());
  raising_ = outer;
}

void ValuteChanger::ExchangeMoney(bool isWorking, tl::Image* fillableImage) {
  // Another exchanger's raise is not this one's to answer.
  const bool mine = raising_ ? raising_ == this : fillableImage && fillableImage == fillUpgradeImage.tryGet();
  if (!mine) return;
  if (isWorking) {
    if (MoneyManager::CountOfMoney() <= 0) return;
    stopRoutine(exchangeIenum);  // one exchange at a time
    exchangeIenum = startRoutine(exchange(), "ValuteChanger.exchange");
    fade(fillableImage, 1);
  } else {
    stopRoutine(exchangeIenum);
    fade(fillableImage, 0);
  }
}

tl::Routine ValuteChanger::exchange() {
  // 30 money makes three guns, at about 0, 0.06 and 0.12 s, as the first step does not wait.
  while (MoneyManager::CountOfMoney() > 0) {
    MoneyManager::SetCountOfMoney(subSat(MoneyManager::CountOfMoney(), kMoneyPerGun));
    stackOneGun();
    co_await tl::waitSeconds(kStepSeconds);
  }
}

void ValuteChanger::stackOneGun() {
  tl::GameObject* stack = storeGunsPoint.tryGet();
  if (!stack) return;
  // An emptied stack starts over in the first column at height 0.05; later columns start at 0.
  if (stack->childCount() == 0) {
    i = kStepUp;
    x = 0;
  } else if (i < kColumnTop) {
    i += kStepUp;
  } else if (x > kLastColumn) {
    x -= 1;
    i = 0;
  }
  ++gunsMade_;
  if (!gun) return;
  const tl::GameObject* conveyor = gunsConveer.tryGet();
  tl::GameObject& g = gun.instantiate(scene(), conveyor ? conveyor->position() : stack->position());
  g.setParent(stack, true);
  tl::tween::jump(g, stack->position() + tl::Vec3(0, i, x), 3, 1, 0.35f);
  tl::tween::rotate(g, tl::Vec3(90, 0, 0), 0.35f);
}

void ValuteChanger::sendToken(tl::GameObject& leader) {
  if (!dollar) return;
  tl::GameObject& token = dollar.instantiateWithOwnRotation(scene(), leader.localPosition() + tl::Vec3(0, 2, -0.5));
  token.setParent(&leader, true);
  token.setLocalPosition(tl::Vec3(0, 1.1f, -0.35f));
  token.setLocalEuler(tl::Vec3(0, 90, 0));
  // The token is the leader's child and may be gone before it lands, so the callback holds a
  // reference it can test.
  tl::Ref<tl::GameObject> made(&token);
  tl::tween::move(token, gameObject().position(), 0.75f).setDelay(0.1f).onComplete([made] {
    if (tl::GameObject* t = made.tryGet()) t->scene().destroy(*t);
  });
}

void ValuteChanger::fade(tl::Image* image, float alpha) {
  if (!image) return;
  // The image may go during the half-second fade; the setter then does nothing.
  tl::Ref<tl::Image> ref(image);
  auto get = [ref] { return ref.tryGet() ? ref->color : tl::Color{}; };
  auto set = [ref](tl::Color c) {
    if (auto* im = ref.tryGet()) im->color = c;
  };
  tl::tween::tweenFade(*image, get, set, alpha, 0.5f).setEase(tl::Ease::InFlash);
}

}  // namespace game
