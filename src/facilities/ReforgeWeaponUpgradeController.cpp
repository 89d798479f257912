/*
 * Holds the reforger's weapon level and storage capacity, which ReforgeWeaponsController reads for
 * price, model and stack size. A completed purchase raises both through their setters, which also
 * write them to the saved state.
 */
#include "facilities/ReforgeWeaponUpgradeController.h"

#include "framework/SavedState.h"
#include "persistence/Keys.h"

namespace facilities {

const PayZoneRow& ReforgeWeaponUpgradeController::row() const {
  static const PayZoneRow r = [] {
    PayZoneRow r;
    r.wallet = Wallet::GunMoney;
    r.cost = &HousesCostManagerScriptableObject::reforgeHouseUpgradeCost;
    r.fillKey = keys::FillImageReforgeUpgrade;
    r.remainingKey = keys::BuyReforgeUpgradeCost;
    r.openedKey = keys::CheckReforgeUpgradeOpened;
    r.regatesWhileGated = true;
    r.particles = false;
    return r;
  }();
  return r;
}

void ReforgeWeaponUpgradeController::SetWeaponLvl(int value) {
  weaponLvl = value;
  game::savedState().set(keys::WeaponLvl, value);
}

void ReforgeWeaponUpgradeController::SetWeaponsCapacity(int value) {
  weaponsCapacity = value;
  game::savedState().set(keys::WeaponsCapacity, value);
}

// Assigns the fields directly, so the saved values are not touched until a setter runs.
void ReforgeWeaponUpgradeController::created() {
  weaponLvl = kStartWeaponLvl;
  weaponsCapacity = kStartCapacity;
}

// With the default step, the first purchase takes level 1 to 2 and capacity 15 to 25.
void ReforgeWeaponUpgradeController::complete() {
  setZoneActive(false);
  playAudio();
  SetWeaponLvl(weaponLvl + 1);
  SetWeaponsCapacity(weaponsCapacity + capacityPerUpgrade);
  SetOpened(1);
  setBought();
}

}  // namespace facilities
