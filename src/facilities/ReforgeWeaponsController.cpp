/*
 * Turns gun money into weapons while the leader stands in the zone. The trigger callbacks track
 * the leader's presence, onFrame() starts the feed when the pointer is released, and the feed()
 * routine spends the money and calls makeWeapon() each time a price is paid. Level and capacity
 * are read from the upgrade zone whenever needed, so an upgrade takes effect during a running
 * feed. The flying tokens and the belt are display only and do not affect the count.
 */
#include "facilities/ReforgeWeaponsController.h"

#include "economy/LevelWallets.h"
#include "facilities/ReforgeWeaponUpgradeController.h"
#include "facilities/ReforgerLook.h"
#include "platform/audio/SoundSource.h"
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

// Without an upgrade zone, level and capacity fall back to its starting values, 1 and 15.
int ReforgeWeaponsController::weaponLvl() const {
  const ReforgeWeaponUpgradeController* up = _reforgeWeaponUpgradeController.tryGet();
  return up ? up->WeaponLvl() : ReforgeWeaponUpgradeController::kStartWeaponLvl;
}

int ReforgeWeaponsController::capacity() const {
  const ReforgeWeaponUpgradeController* up = _reforgeWeaponUpgradeController.tryGet();
  return up ? up->WeaponsCapacity() : ReforgeWeaponUpgradeController::kStartCapacity;
}

int ReforgeWeaponsController::storedWeapons() const {
  const tl::GameObject* store = storeGunsPoint.tryGet();
  return store ? store->childCount() : 0;
}

// Level 1 uses entry 0, and levels past the end use the last entry: with prices {3, 5}, level 4
// costs 5. The result is at least 1, also for an empty list.
int ReforgeWeaponsController::priceOfOne() const {
  const size_t index = static_cast<size_t>(std::max(0, weaponLvl() - 1));
  if (costOfOneWeapons.empty()) return 1;
  return std::max(1, costOfOneWeapons[std::min(index, costOfOneWeapons.size() - 1)]);
}

bool ReforgeWeaponsController::canFeed() const {
  return game::GunMoneySystem::CountOfGunMoney() > 0 && storedWeapons() < capacity();
}

// n up to half the capacity goes in the first column, the rest in the second, set back by -1; x is
// returned as the z component. height remembers the top of the first column, so its weapons must
// be placed before the second's. With capacity 15, n = 7 gives 1.75, and n = 8 gives 2.0 - 1.75 =
// 0.25.
tl::Vec3 ReforgeWeaponsController::stackOffset(int n) {
  if (n == 0) i = x = 0;
  if (n > capacity() / 2) {
    x = -1;
    i = static_cast<float>(n) * kStackStep - height;
  } else {
    x = 0;
    i = static_cast<float>(n) * kStackStep;
    height = i;
  }
  return {0, i, x};
}

void ReforgeWeaponsController::onCreate() {
  weapons = reforger_look::childrenOf(weaponsParent);
  requiredMoneyForUpgrade = priceOfOne();
}

void ReforgeWeaponsController::onStart() {
  requiredMoneyForUpgrade = priceOfOne();
  showPrice();
}

void ReforgeWeaponsController::showPrice() {
  if (tl::Label* l = priceText.tryGet()) l->text = std::to_string(requiredMoneyForUpgrade);
}

void ReforgeWeaponsController::onFrame() {
  if (isMoving) {
    y += 0.1f * engine().time().deltaTime();
    reforger_look::scrollBelt(renderer.tryGet(), y);
  }
  if (isReadyToPress && tl::Input::of(engine()).pointerReleased() && !isUpgrading) {
    if (storedWeapons() >= capacity()) return;
    startFeeding();
    // Set even if the wallet was empty and no routine started; only onTriggerExit() clears it.
    isUpgrading = true;
  }
}

void ReforgeWeaponsController::fade(float alpha) {
  tl::Image* image = fillUpgradeImage.tryGet();
  if (!image) return;
  // The tween outlives this call, so its callbacks hold a Ref and check it in case the image is
  // gone by then.
  tl::Ref<tl::Image> ref(image);
  auto get = [ref] { return ref.tryGet() ? ref->color : tl::Color{}; };
  auto set = [ref](tl::Color c) {
    if (auto* im = ref.tryGet()) im->color = c;
  };
  tl::tween::tweenFade(*image, get, set, alpha, 0.5f).setEase(tl::Ease::InFlash);
}

void ReforgeWeaponsController::startFeeding() {
  if (game::GunMoneySystem::CountOfGunMoney() <= 0) return;
  // An earlier routine is stopped first, so two feeds cannot spend from the wallet at once.
  if (exchangeIenum) stopRoutine(exchangeIenum);
  exchangeIenum = startRoutine(feed(), "reforger feed");
  fade(1);
}

void ReforgeWeaponsController::stopFeeding() {
  if (exchangeIenum) stopRoutine(exchangeIenum);
  exchangeIenum = {};
  fade(0);
}

// Takes one unit per pass and checks wallet and stack again after each wait. A price of 3 takes
// three passes, the third making the weapon. What is left to pay lives in requiredMoneyForUpgrade,
// so a feed that is stopped halfway resumes from there.
tl::Routine ReforgeWeaponsController::feed() {
  while (canFeed()) {
    game::GunMoneySystem::SetCountOfGunMoney(game::GunMoneySystem::CountOfGunMoney() - 1);
    --requiredMoneyForUpgrade;
    showPrice();
    if (requiredMoneyForUpgrade > 0) {
      co_await tl::waitSeconds(kStepWait);
      continue;
    }
    makeWeapon();
    requiredMoneyForUpgrade = priceOfOne();
    // The label keeps showing 0 for this short wait before the next price appears.
    co_await tl::waitSeconds(0.125);
    showPrice();
    co_await tl::waitSeconds(kStepWait);
  }
  // The routine ends by itself here, so the handle is cleared to keep stopFeeding() from stopping
  // a finished one.
  exchangeIenum = {};
}

void ReforgeWeaponsController::makeWeapon() {
  // A weapon paid for while the machine is still running does not restart the animation, but it is
  // still made.
  if (!isCreatedWeapon) playReforging();
  tl::GameObject* store = storeGunsPoint.tryGet();
  tl::GameObject* belt = gunsConveer.tryGet();
  const size_t index = static_cast<size_t>(std::max(0, weaponLvl() - 1));
  if (!store || !belt || gun.empty()) return;
  const tl::TemplateRef& finished = gun[std::min(index, gun.size() - 1)];
  if (!finished) return;
  // Read before setParent(): the child count is then the new weapon's own index, 0 for the first.
  const tl::Vec3 offset = stackOffset(store->childCount());
  tl::GameObject& made = finished.instantiate(scene(), belt->position() + tl::Vec3(0.5f, -0.5f, 0));
  // It lies on the stack (and counts there) at once; the jump onto it is the look.
  made.setParent(store, true);
  tl::tween::jump(made, store->position() + offset, 3, 1, 0.35f).setDelay(kJumpDelay);
  const tl::Vec3 turned = weaponLvl() >= 2 ? tl::Vec3(90, 0, 0) : tl::Vec3(0, 90, 90);
  tl::tween::rotate(made, turned, 0.35f);
}

void ReforgeWeaponsController::playReforging() {
  isCreatedWeapon = true;
  isMoving = true;
  reforger_look::Machine machine{weaponsParent, pressHand, points, weapons, _particleReforging, poofEffect};
  // The callback runs when the animation is done, so it reaches the controller through a Ref that
  // may be empty by then.
  tl::Ref<ReforgeWeaponsController> self(this);
  reforger_look::play(machine, weaponLvl(), [self] {
    if (ReforgeWeaponsController* c = self.tryGet()) {
      c->isCreatedWeapon = false;
      c->isMoving = false;
    }
  });
}

void ReforgeWeaponsController::sendToken(tl::GameObject& leader) {
  if (!dollar) return;
  tl::GameObject& token = dollar.instantiateWithOwnRotation(scene(), leader.localPosition() + tl::Vec3(0, 2, -0.5f));
  token.setParent(&leader, true);
  token.setLocalPosition({0, 1.1f, -0.35f});
  token.setLocalEuler({0, 90, 0});
  tl::Ref<tl::GameObject> made(&token);
  // The token is destroyed on arrival, through a Ref in case it has already gone.
  tl::tween::move(token, gameObject().position(), 0.75f).setDelay(0.1f).onComplete([made] {
    if (tl::GameObject* t = made.tryGet()) t->scene().destroy(*t);
  });
}

void ReforgeWeaponsController::onTriggerStay(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = true;
  if (!isUpgrading || !canFeed()) return;
  // Tokens run on their own clock, apart from the feed's steps, so their number does not match the
  // money spent.
  time += engine().time().deltaTime();
  if (time > kTokenInterval) {
    time = 0;
    if (tl::SoundSource* s = moneySpendingSound.tryGet()) s->play();
    sendToken(other.gameObject());
  }
}

void ReforgeWeaponsController::onTriggerExit(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = false;
  isUpgrading = false;
  stopFeeding();
}

}  // namespace facilities
