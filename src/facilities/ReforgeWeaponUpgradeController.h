#pragma once
// The reforger's upgrade zone (gun money): opens once the army rank count reaches
// `rankLvlUnlock` - 1, and its purchase raises the reforger's weapon level by one and its
// storage capacity by `capacityPerUpgrade` for the rest of the load. Every load starts again at
// weapon level 1 and capacity 15 (the two values are saved but never read back).
#include "facilities/PayZone.h"

namespace facilities {

class ReforgeWeaponUpgradeController final : public PayZone {
 public:
  static constexpr int kStartWeaponLvl = 1;
  static constexpr int kStartCapacity = 15;
  std::string_view typeName() const override { return "ReforgeWeaponUpgradeController"; }
  const PayZoneRow& row() const override;

  // Level data
  int capacityPerUpgrade = 10;

  int WeaponLvl() const { return weaponLvl; }
  void SetWeaponLvl(int value);
  int WeaponsCapacity() const { return weaponsCapacity; }
  void SetWeaponsCapacity(int value);

  void UnLockBuilding(bool isIOpened) override { setZoneActive(!isIOpened); }

 protected:
  void created() override;
  bool gateOpen() override { return rankGateOpen(); }
  void complete() override;

 private:
  int weaponLvl = kStartWeaponLvl;
  int weaponsCapacity = kStartCapacity;
};

}  // namespace facilities
