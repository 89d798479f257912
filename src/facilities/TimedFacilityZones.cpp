/*
 * Opens a timed facility along two paths: complete() finishes a paid purchase, while beforeFrame()
 * follows an opened flag that was set from outside. Both flag the timer and then call the
 * subclass's UnLockBuilding, which switches its own objects and leaves the shared ones to
 * showOpened. Each row is a static built on first use, so all zones of a class share one.
 */
#include "facilities/TimedFacilityZones.h"

#include "facilities/Timer.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace facilities {

namespace {
// needsPub drives two fields, so of the three rows only the car's, which passes true, waits for a
// pub and tests its gate again while gated.
PayZoneRow timedRow(int HousesCostManagerScriptableObject::*cost, ZoneFloatKey fill, ZoneIntKey remaining,
                    ZoneIntKey opened, bool needsPub) {
  PayZoneRow r;
  r.wallet = Wallet::GunMoney;
  r.cost = cost;
  r.fillKey = fill;
  r.remainingKey = remaining;
  r.openedKey = opened;
  r.needsPub = needsPub;
  r.regatesWhileGated = needsPub;  // the car's rank gate; the others' level gate is decided once
  return r;
}
}  // namespace

void TimedFacilityZone::showOpened(bool isIOpened) {
  show(weaponButtons, isIOpened);
  show(timerCanvas, isIOpened);
  if (tl::Collider* c = buttonsCollider.tryGet()) c->setEnabled(isIOpened);
  setZoneActive(!isIOpened);
}

void TimedFacilityZone::markTimerOpened() {
  // The set names the timer inside its timer canvas ("timer/label").
  if (Timer* t = _timer.tryGet()) t->SetIsFirstTime(true);
  else tl::log::warning(gameObject().path() + ": " + std::string(typeName()) + " has no _timer; its cooldown starts as after a use");
}

// The timer is flagged before UnLockBuilding shows its canvas, so a timer that starts only then
// already finds the flag in onStart.
void TimedFacilityZone::complete() {
  markTimerOpened();
  UnLockBuilding(true);
  SetOpened(1);
  setBought();
  playAudio();
}

const PayZoneRow& CarUnlockController::row() const {
  static const PayZoneRow r = timedRow(&HousesCostManagerScriptableObject::costOfCarCarage, keys::FillImageCarHouse,
                                       keys::BuyCarCost, keys::CheckOpenedCar, true);
  return r;
}

void CarUnlockController::UnLockBuilding(bool isIOpened) {
  show(carGarageParent, isIOpened);
  show(canvasBenzin, isIOpened);
  showOpened(isIOpened);
}

// Polls for a flag of 1 with isBoughtHouse still false, which means the building has not followed
// the flag yet. Unlike complete(), it does not call SetOpened, as the flag is already 1.
bool PubOpenedFacilityZone::beforeFrame() {
  if (Opened() == 1 && !isBoughtHouse) {
    setGated(false);
    markTimerOpened();
    UnLockBuilding(true);
    setBought();
    playAudio();
  }
  return true;
}

const PayZoneRow& RocketLaunchUnlockController::row() const {
  static const PayZoneRow r =
      timedRow(&HousesCostManagerScriptableObject::costOfRocketLauncherHouse, keys::FillImageRocketHouse,
               keys::BuyRocketCost, keys::CheckOpenedRocket, false);
  return r;
}

// Besides its own hook it joins the weapon house's, which is first raised a frame after that house
// starts, so joining during start is early enough.
void RocketLaunchUnlockController::started() {
  joinHook(BuyRocketLauncher);
  WeaponHouseUnlockController::CheckAvailableMinometBuying.add(this, [this] { CheckUpgradeAvailableBuying(); });
}

void RocketLaunchUnlockController::UnLockBuilding(bool isIOpened) {
  show(rocketLauncherParent, isIOpened);
  show(rocketsObject, isIOpened);
  showOpened(isIOpened);
}

const PayZoneRow& SniperModeUnlockController::row() const {
  static const PayZoneRow r = timedRow(&HousesCostManagerScriptableObject::costOfSniperPost, keys::FillImageSniperHouse,
                                       keys::BuySniperModeCost, keys::CheckOpenedSniperMode, false);
  return r;
}

void SniperModeUnlockController::UnLockBuilding(bool isIOpened) {
  show(sniperWholeHouse, isIOpened);
  showOpened(isIOpened);
}

}  // namespace facilities
