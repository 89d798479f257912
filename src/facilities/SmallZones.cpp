// The rows of the members whose differences are only their row, gate and opened look: the
// reforger, the sniper towers and the two bike zones.
#include "facilities/BikeZones.h"
#include "facilities/SniperUnitTowerUnlocker.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "facilities/WeaponReforgerUnlockController.h"
#include "persistence/Keys.h"

namespace facilities {

const PayZoneRow& WeaponReforgerUnlockController::row() const {
  static const PayZoneRow r = [] {
    PayZoneRow r;
    r.cost = &HousesCostManagerScriptableObject::reforgeHouseCost;
    r.fillKey = keys::FillImageReforgerHouse.name;
    r.remainingKey = keys::BuyReforgerHouseCost.name;
    r.openedKey = keys::CheckOpenedReforgerHouse.name;
    r.needsPub = true;
    r.regatesWhileGated = true;
    r.particles = false;
    r.fixedStepWait = 0.15f;
    return r;
  }();
  return r;
}

const PayZoneRow& SniperUnitTowerUnlocker::row() const {
  static const PayZoneRow r = [] {
    PayZoneRow r;
    r.cost = &HousesCostManagerScriptableObject::costOfPub;
    r.fillKey = keys::FillImageSniperTower.prefix;
    r.remainingKey = keys::BuySniperTowerCost.prefix;
    r.openedKey = keys::CheckOpenedSniperTower.prefix;
    r.keysPerInstance = true;
    r.needsPub = true;
    r.regatesWhileGated = true;
    r.particles = false;
    return r;
  }();
  return r;
}

void SniperUnitTowerUnlocker::started() {
  WeaponHouseUnlockController::CheckAvailableMinometBuying.add(this, [this] { CheckUpgradeAvailableBuying(); });
}

const PayZoneRow& MotocycleUnlockController::row() const {
  static const PayZoneRow r = [] {
    PayZoneRow r;
    r.cost = &HousesCostManagerScriptableObject::motocycleCost;
    r.fillKey = keys::FillImageBike.name;
    r.remainingKey = keys::BuyBikeCost.name;
    r.openedKey = keys::CheckOpenedBike.name;
    r.needsPub = true;
    r.regatesWhileGated = true;
    r.particles = false;
    return r;
  }();
  return r;
}

void MotocycleUnlockController::complete() {
  show(rebuyButton, false);
  show(motoBike, true);
  UnLockBuilding(true);
  playAudio();
  SetOpened(1);
  MotoBikeReBuy* rebuy = _motoBikeReBuy.tryGet();
  // A set template cannot name the re-buy zone inside its nested instance: the re-buy object's own.
  if (!rebuy && rebuyButton) rebuy = rebuyButton->getComponentInChildren<MotoBikeReBuy>(/*includeInactive=*/true);
  if (rebuy) rebuy->SetOpenedBike(1);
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
  static const PayZoneRow r = [] {
    PayZoneRow r;
    r.cost = &HousesCostManagerScriptableObject::motocycleCost;
    r.fillKey = keys::FillImageReBike.name;
    r.remainingKey = keys::ReBuyBikeCost.name;
    r.openedKey = keys::CheckReboughtBike.name;
    r.particles = false;
    return r;
  }();
  return r;
}

}  // namespace facilities
