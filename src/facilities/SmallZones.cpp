// The rows of the members whose differences are only their row, gate and opened look: the
// reforger, the sniper towers and the two bike zones.
#include "facilities/BikeZones.h"
#include "facilities/SniperUnitTowerUnlocker.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "facilities/WeaponReforgerUnlockController.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"

namespace facilities {

namespace {
// The saved keys and price of a zone without money-sucker particles.
PayZoneRow quietRow(int HousesCostManagerScriptableObject::*cost, ZoneFloatKey fill, ZoneIntKey remaining,
                    ZoneIntKey opened) {
  PayZoneRow r;
  r.cost = cost;
  r.fillKey = fill;
  r.remainingKey = remaining;
  r.openedKey = opened;
  r.particles = false;
  return r;
}

// A quiet zone that waits for a pub and re-tests its gate every frame while gated.
PayZoneRow pubGatedRow(int HousesCostManagerScriptableObject::*cost, ZoneFloatKey fill, ZoneIntKey remaining,
                       ZoneIntKey opened) {
  PayZoneRow r = quietRow(cost, fill, remaining, opened);
  r.needsPub = true;
  r.regatesWhileGated = true;
  return r;
}
}  // namespace

const PayZoneRow& WeaponReforgerUnlockController::row() const {
  static const PayZoneRow r = [] {
    PayZoneRow r = pubGatedRow(&HousesCostManagerScriptableObject::reforgeHouseCost, keys::FillImageReforgerHouse,
                               keys::BuyReforgerHouseCost, keys::CheckOpenedReforgerHouse);
    r.fixedStepWait = 0.15f;
    return r;
  }();
  return r;
}

const PayZoneRow& SniperUnitTowerUnlocker::row() const {
  static const PayZoneRow r = [] {
    PayZoneRow r = pubGatedRow(&HousesCostManagerScriptableObject::costOfPub, keys::FillImageSniperTower,
                               keys::BuySniperTowerCost, keys::CheckOpenedSniperTower);
    return r;
  }();
  return r;
}

void SniperUnitTowerUnlocker::started() {
  WeaponHouseUnlockController::CheckAvailableMinometBuying.add(this, [this] { CheckUpgradeAvailableBuying(); });
}

const PayZoneRow& MotocycleUnlockController::row() const {
  static const PayZoneRow r = pubGatedRow(&HousesCostManagerScriptableObject::motocycleCost, keys::FillImageBike,
                                          keys::BuyBikeCost, keys::CheckOpenedBike);
  return r;
}

void MotocycleUnlockController::complete() {
  show(rebuyButton, false);
  show(motoBike, true);
  UnLockBuilding(true);
  playAudio();
  SetOpened(1);
  // The set names the re-buy zone inside its re-buy instance ("rebuy/zone").
  if (MotoBikeReBuy* rebuy = _motoBikeReBuy.tryGet()) rebuy->SetOpenedBike(1);
  else tl::log::warning(gameObject().path() + ": MotocycleUnlockController has no _motoBikeReBuy; the bike cannot be bought again");
  setBought();
}

void MotoBikeReBuy::ReActivateButton() {
  stopPaying();
  resetToFullCost();
  UnLockBuilding(false);
  // The zone sits in its holder, which the first purchase of the bike hid.
  if (tl::GameObject* holder = gameObject().parent(); holder && !holder->activeSelf()) holder->setActive(true);
}

const PayZoneRow& MotoBikeReBuy::row() const {
  static const PayZoneRow r = quietRow(&HousesCostManagerScriptableObject::motocycleCost, keys::FillImageReBike,
                                       keys::ReBuyBikeCost, keys::CheckReboughtBike);
  return r;
}

}  // namespace facilities
