/*
 * Runs a purchase from the leader's arrival in the zone to its completion. onCreate fixes cost,
 * progress and gate, and onStart puts them on screen; after that onTriggerStay marks the leader as
 * present and onFrame turns a release into raise(true). That reaches BuyBase, directly or through
 * a hook, which starts the payment routine, and step moves the money until complete is called.
 * onTriggerExit raises false, and the same path stops the routine. The gauge image holds the live
 * progress and onFrame copies it back, so code that changes fillValue has to change the image too.
 */
#include "facilities/PayZone.h"

#include <algorithm>

#include "economy/LevelWallets.h"
#include "framework/ArmyRank.h"
#include "facilities/PubUnlockController.h"
#include "framework/SaturatingMath.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"
#include "services/HapticHandler.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"

namespace facilities {

namespace {
bool isLeader(const tl::Collider& c) { return c.gameObject().compareTag("PlayerLeader"); }
void showImage(const tl::Ref<tl::Image>& image, bool shown) {
  if (tl::Image* i = image.tryGet()) i->gameObject().setActive(shown);
}
}  // namespace

int PayZone::walletBalance() const {
  return row().wallet == Wallet::Money ? game::MoneyManager::CountOfMoney() : game::GunMoneySystem::CountOfGunMoney();
}

void PayZone::setWalletBalance(int value) const {
  if (row().wallet == Wallet::Money)
    game::MoneyManager::SetCountOfMoney(value);
  else
    game::GunMoneySystem::SetCountOfGunMoney(value);
}

void PayZone::SetCurrentFillImage(float value) {
  fillValue = value;
  if (std::string key = keyOf(row().fillKey); !key.empty()) game::savedState().setFloat(key, value);
}

void PayZone::SetRequiredMoneyForUpgrade(int value) {
  requiredMoneyForUpgrade = value;
  if (std::string key = keyOf(row().remainingKey); !key.empty()) game::savedState().setInt(key, value);
}

void PayZone::SetOpened(int value) {
  opened = value;
  if (std::string key = keyOf(row().openedKey); !key.empty()) game::savedState().setInt(key, value);
}

int PayZone::fullCost() const {
  // Without an asset or a price member the cost is 0, and the first step of a run then completes
  // the purchase.
  if (!_housesCostManagerScriptableObject || !row().cost) return 0;
  return (*_housesCostManagerScriptableObject).*(row().cost);
}

int PayZone::rankCount() const { return game::ArmyRankSource::rankOf(_spawnController.tryGet()); }

int PayZone::buildIndex() const { return scene().buildIndex(); }

void PayZone::show(const tl::Ref<tl::GameObject>& object, bool shown) {
  if (tl::GameObject* o = object.tryGet()) o->setActive(shown);
}

void PayZone::setGated(bool gated) {
  isLockedUpgrading = gated;
  // A closed gate leaves the lock marker as it was; showLockOnly is what turns it on.
  if (!gated) showImage(lockIcon, false);
  showImage(buyImage, !gated);
}

void PayZone::showLockOnly() {
  isLockedUpgrading = true;
  showImage(buyImage, false);
  showImage(lockIcon, true);
}

void PayZone::showRemaining() {
  if (tl::Label* text = requiredMoneyText.tryGet()) text->text = std::to_string(requiredMoneyForUpgrade);
}

void PayZone::playAudio() {
  if (tl::SoundSource* a = audio.tryGet()) a->play();
}

void PayZone::CheckAvailableBuying() { setGated(!gateOpen()); }

void PayZone::onCreate() {
  if (!_housesCostManagerScriptableObject)
    tl::log::error(std::string(typeName()) + " on '" + gameObject().path() + "': _housesCostManagerScriptableObject is not set, the zone costs 0");
  costOfHouse = fullCost();
  // A saved remainder of 30 at a price of 50 stays 30; a saved 80 after a price cut to 50 becomes
  // 50.
  if (row().readsBack) {
    // What is left to pay is at most the whole price.
    requiredMoneyForUpgrade = std::min(game::savedState().readInt(keyOf(row().remainingKey), costOfHouse), costOfHouse);
    fillValue = game::savedState().readFloat(keyOf(row().fillKey), 0.0f);
    opened = game::savedState().readInt(keyOf(row().openedKey), 0);
  } else {
    // Every load starts closed, at the full cost, with an empty gauge.
    requiredMoneyForUpgrade = costOfHouse;
    fillValue = 0;
    opened = 0;
  }
  // Needed before the gate test below, because rankGateOpen reads the rank through this reference.
  _spawnController = game::ArmyRankSource::on(*gameObject().root());
  // Kept because pausing sets the emission rate to 0 and the next run has to put it back.
  if (tl::ParticleEffect* p = moneySucker.tryGet()) suckerRate_ = p->emissionRate;
  created();
  CheckAvailableBuying();
}

void PayZone::onStart() {
  started();
  // Has to precede the first onFrame, which copies the image's fill amount into fillValue and its
  // saved key; otherwise restored progress would be replaced by whatever the image started with.
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) gauge->setFillAmount(fillValue);
  UnLockBuilding(opened == 1);
  showRemaining();
}

void PayZone::onFrame() {
  if (!beforeFrame()) return;
  if (row().needsPub && !PubUnlockController::isUnlockedPub) {
    showLockOnly();
    return;
  }
  // The lock set above outlasts the pub purchase: a zone without regatesWhileGated stays gated
  // until something else calls CheckAvailableBuying. A frame that re-tests the gate still ends
  // here, so a release counts from the next frame at the earliest.
  if (isLockedUpgrading) {
    if (row().regatesWhileGated) CheckAvailableBuying();
    return;
  }
  if (isReadyToPress && tl::Input::of(engine()).pointerReleased() && !isUpgrading) {
    raise(true);
    isUpgrading = true;
  }
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) SetCurrentFillImage(gauge->fillAmount());
}

void PayZone::onTriggerStay(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = true;
  if (walletBalance() > 0 && !isBoughtHouse && isUpgrading) {
    time += engine().time().deltaTime();
    // With calls 0.1 s apart and an interval of 0.25 the token leaves on the third call, at 0.3 s,
    // and the surplus is dropped. Tokens carry no money; step does the paying.
    if (time > row().tokenInterval) {
      time = 0;
      if (row().tokenSound)
        if (tl::SoundSource* s = moneySpendingSound.tryGet()) s->play();
      sendToken(other.gameObject());
    }
  }
}

void PayZone::onTriggerExit(tl::Collider& other) {
  if (!isLeader(other)) return;
  isReadyToPress = false;
  isUpgrading = false;
  raise(false);
}

void PayZone::BuyBase(bool isWorking, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage) {
  // A hook raised by another zone of this class names that zone's gauge: not ours to pay.
  if (fillableImage != fillUpgradeImage.tryGet()) return;
  if (isWorking) {
    if (!isReadyToPress || paying_ || walletBalance() <= 0) return;
    if (moneyParticles) {
      moneyParticles->emissionRate = suckerRate_;
      moneyParticles->play();
    }
    paying_ = true;
    run_ = startRoutine(WaitToUpgradeSpeed(tl::Ref<tl::ParticleEffect>(moneyParticles), tl::Ref<tl::Image>(fillableImage)),
                        "payment run");
    if (!run_) paying_ = false;
  } else {
    if (run_) stopRoutine(run_);
    run_ = {};
    paying_ = false;
    if (moneyParticles) moneyParticles->emissionRate = 0;
  }
}

tl::Routine PayZone::WaitToUpgradeSpeed(tl::Ref<tl::ParticleEffect>, tl::Ref<tl::Image> fillableImage) {
  while (walletBalance() > 0 && !isBoughtHouse) {
    const float fixed = row().fixedStepWait;
    // A cost of 100 gives 0.02 s a step, so at speed 1 the waits add up to 2 s; a cost of 200
    // halves the wait and doubles the steps.
    co_await tl::waitSeconds(fixed > 0 ? fixed : costOfHouse > 0 ? 2.0 / costOfHouse : 0.0);
    step(fillableImage.tryGet());
  }
  paying_ = false;
  run_ = {};
}

void PayZone::step(tl::Image* fillableImage) {
  SetRequiredMoneyForUpgrade(game::subSat(requiredMoneyForUpgrade, speedMoneyTaking));
  showRemaining();
  setWalletBalance(game::subSat(walletBalance(), speedMoneyTaking));
  if (fillableImage && costOfHouse > 0)
    fillableImage->setFillAmount(fillableImage->fillAmount() + static_cast<float>(speedMoneyTaking) / static_cast<float>(costOfHouse));
  if (requiredMoneyForUpgrade <= 0) {
    game::HapticHandler::SmallHaptic();
    // complete is expected to end the run, as MotoBikeReBuy does with setBought; while
    // isBoughtHouse stays false the loop would go on taking money.
    complete();
  }
}

void PayZone::stopPaying() {
  if (run_) stopRoutine(run_);
  run_ = {};
  paying_ = false;
  isReadyToPress = false;
  isUpgrading = false;
  stopAllRoutines();
}

// Leaves the zone's visibility and its gate as they are; those are up to the caller.
void PayZone::resetToFullCost() {
  SetOpened(0);
  // Read from the prices here: a zone never shown yet has not taken its cost on creation.
  costOfHouse = fullCost();
  SetRequiredMoneyForUpgrade(costOfHouse);
  showRemaining();
  SetCurrentFillImage(0);
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) gauge->setFillAmount(0);
  isBoughtHouse = false;
}

void PayZone::sendToken(tl::GameObject& leader) {
  if (!token) return;
  tl::GameObject* made = nullptr;
  if (row().flight == TokenFlight::Flying) {
    made = &token.instantiate(scene(), leader.localPosition() + tl::Vec3(0, 2, -1.25f));
  } else {
    made = &token.instantiateWithOwnRotation(scene(), leader.localPosition() + tl::Vec3(0, 2, -0.5f));
    made->setParent(&leader, true);
    made->setLocalPosition({0, 1.1f, -0.35f});
    made->setLocalEuler({0, 90, 0});
  }
  // A reference rather than a raw pointer, since the token may be destroyed before its flight
  // ends, 0.85 s from now (0.1 delay plus 0.75). A carried token is a child of the leader, so it
  // rides along during the delay.
  tl::Ref<tl::GameObject> flying(made);
  tl::tween::move(*made, gameObject().position(), kTokenFlight).setDelay(kTokenDelay).onComplete([flying] {
    if (tl::GameObject* o = flying.tryGet()) o->scene().destroy(*o);
  });
}

}  // namespace facilities
