#pragma once
// The weapon reforger's pay zone (gun money): needs a pub bought in this load and an army rank
// count of 3 or more. Its run takes one step every 0.15 s whatever the price.
#include "facilities/PayZone.h"

namespace facilities {

class WeaponReforgerUnlockController final : public PayZone {
 public:
  static constexpr int kFromRank = 3;
  std::string_view typeName() const override { return "WeaponReforgerUnlockController"; }
  const PayZoneRow& row() const override;

  // Level data
  tl::Ref<tl::GameObject> reforgerHouse;

  void CheckUpgradeAvailableBuying() { CheckAvailableBuying(); }
  void UnLockBuilding(bool isIOpened) override {
    show(reforgerHouse, isIOpened);
    setZoneActive(!isIOpened);
  }

 protected:
  bool gateOpen() override { return rankCount() >= kFromRank; }
  void complete() override {
    UnLockBuilding(true);
    SetOpened(1);
    setBought();
    playAudio();
  }
};

}  // namespace facilities
