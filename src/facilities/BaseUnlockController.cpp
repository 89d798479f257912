/*
 * Hides the base buildings and switches off the army spawner until the zone is paid for, then
 * reverses both, records the purchase and closes the zone.
 */
#include "facilities/BaseUnlockController.h"

#include "persistence/Keys.h"

namespace facilities {

namespace {
PayZoneRow baseRow() {
  PayZoneRow r;
  r.wallet = Wallet::Money;
  r.cost = &HousesCostManagerScriptableObject::costOfBase;
  r.remainingKey = keys::BuyHouseCost;  // the fill value stays in memory; no opened key
  r.flight = TokenFlight::Carried;
  r.tokenInterval = 0.15f;
  r.tokenSound = false;
  return r;
}
}  // namespace

const PayZoneRow& BaseUnlockController::row() const {
  static const PayZoneRow r = baseRow();
  return r;
}

void BaseUnlockController::created() {
  // The hook is static and outlives a single zone, so it is reset here, before started joins it.
  BuyHouse.reset();
  UnLockBuildings(false);
}

void BaseUnlockController::UnLockBuildings(bool isOpened) {
  for (const auto& building : baseBuildings) show(building, isOpened);
  if (tl::Component* spawner = _unitSpawnController.tryGet()) spawner->setEnabled(isOpened);
}

void BaseUnlockController::complete() {
  UnLockBuildings(true);
  setBought();
  setZoneActive(false);
}

}  // namespace facilities
