/*
 * Decides when a pub may be bought and what its purchase brings. gateOpen() tests the level and
 * rank, while beforeFrame() holds back every pub but pub 0 until isUnlockedPub is set. complete()
 * shows the house, opens the linked zones and then sets that shared flag, which releases the other
 * pubs.
 */
#include "facilities/PubUnlockController.h"

#include "facilities/TimedFacilityZones.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace facilities {


namespace {
// The variable exists for its initializer, which registers the reset during static initialization.
// The flag is static and so outlives the pubs.
const bool registered = [] {
  tl::statics::registerReset("PubUnlockController", [] { PubUnlockController::isUnlockedPub = false; });
  return true;
}();

PayZoneRow pubRow() {
  PayZoneRow r;
  r.wallet = Wallet::GunMoney;
  r.cost = &HousesCostManagerScriptableObject::costOfPub;
  r.fillKey = keys::FillImagePub;
  r.remainingKey = keys::BuyPubCost;
  r.openedKey = keys::CheckOpenedPub;
  r.regatesWhileGated = true;
  return r;
}
}  // namespace

const PayZoneRow& PubUnlockController::row() const {
  static const PayZoneRow r = pubRow();
  return r;
}

// Pubs 2 and up cost 5 more: a base price of 20 becomes 25 for pub 2 and stays 20 for pub 1.
int PubUnlockController::fullCost() const { return PayZone::fullCost() + (pubID >= 2 ? 5 : 0); }

void PubUnlockController::created() { isUnlockedPub = false; }

void PubUnlockController::started() {
  WeaponHouseUnlockController::CheckAvailableMinometBuying.add(this, [this] { CheckUpgradeAvailableBuying(); });
}

// An entry of 3 opens the pub from build index 3 on. The rank test for pub 2 comes last, so it can
// open that pub whatever the asset says.
bool PubUnlockController::gateOpen() {
  number = buildIndex();
  bool open = false;
  if (!_pubLvlsUnlocking) {
    tl::log::error("PubUnlockController on '" + gameObject().path() + "': _pubLvlsUnlocking is not set, the pub stays locked");
  } else if (numberOfPub < 0 || numberOfPub >= static_cast<int>(_pubLvlsUnlocking->lvls.size())) {
    tl::log::error("PubUnlockController on '" + gameObject().path() + "': numberOfPub " + std::to_string(numberOfPub) +
                   " is not an entry of '" + _pubLvlsUnlocking.path + "', the pub stays locked");
  } else {
    open = number >= _pubLvlsUnlocking->lvls[static_cast<size_t>(numberOfPub)];
  }
  // The third pub opens at a rank count of 4, whatever the level.
  if (pubID == 2 && rankCount() > 3) open = true;
  return open;
}

bool PubUnlockController::beforeFrame() {
  if (pubID == 0) return true;
  if (!isUnlockedPub) {
    showLockOnly();
    return false;
  }
  // number is 0 until gateOpen() or UnLockBuilding() has read the build index, so this cannot
  // match before then.
  if (pubID == 1 && game::countUpgradesMaxed && number == 1 && isLockedUpgrading) setGated(false);
  return true;
}

void PubUnlockController::UnLockBuilding(bool isIOpened) {
  show(pubHouse, isIOpened);
  if (pubHouse && pubHouse->activeSelf()) {
    number = buildIndex();
    if (_baseUtilitesLvlsUnlocking) {
      // The home area names them inside their sets ("rocketSet/rocketZone/zone", ...).
      if (number >= _baseUtilitesLvlsUnlocking->minometLvl)
        if (auto* rocket = minomet.tryGet()) rocket->SetOpened(1);
      // Tested apart from the rocket: with thresholds 4 and 6, level 5 opens the rocket launcher
      // only.
      if (number >= _baseUtilitesLvlsUnlocking->sniperPostLvl)
        if (auto* sniper = sniperPost.tryGet()) sniper->SetOpened(1);
    }
  }
  setZoneActive(!isIOpened);
}

void PubUnlockController::complete() {
  UnLockBuilding(true);
  playAudio();
  SetOpened(1);
  setBought();
  isUnlockedPub = true;
}

}  // namespace facilities
