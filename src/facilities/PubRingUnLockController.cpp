/*
 * Gives the shared pay zone logic the ring's currency, price and saved keys through row(), and on
 * a completed payment hides the zone, has the pub build its ring and records the purchase.
 */
#include "facilities/PubRingUnLockController.h"

#include "facilities/PubLvlHandler.h"
#include "persistence/Keys.h"

namespace facilities {

const PayZoneRow& PubRingUnLockController::row() const {
  static const PayZoneRow r = [] {
    PayZoneRow r;
    r.wallet = Wallet::GunMoney;
    r.cost = &HousesCostManagerScriptableObject::trainingCenter;
    r.fillKey = keys::FillImagePubRing;
    r.remainingKey = keys::BuyPubRingCost;
    r.openedKey = keys::CheckOpenedPubRing;
    r.regatesWhileGated = true;
    return r;
  }();
  return r;
}

void PubRingUnLockController::complete() {
  setZoneActive(false);
  playAudio();
  // With no pub set, the purchase is still recorded below.
  if (PubLvlHandler* pub = pubRing.tryGet()) pub->BuildFightRing();
  SetOpened(1);
  setBought();
}

}  // namespace facilities
