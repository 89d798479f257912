#pragma once
// A sniper tower's pay zone (gun money, the price of a pub): needs a pub bought in this load and
// an army rank count above `rankLvlUnlock` - 2 (11 unless set).
#include "facilities/PayZone.h"

namespace facilities {

class SniperUnitTowerUnlocker final : public PayZone {
 public:
  std::string_view typeName() const override { return "SniperUnitTowerUnlocker"; }
  const PayZoneRow& row() const override;
  SniperUnitTowerUnlocker() { rankLvlUnlock = 11; }

  // Level data
  int sniperID = 0;
  tl::Ref<tl::GameObject> sniperTower;

  void CheckUpgradeAvailableBuying() { CheckAvailableBuying(); }
  void UnLockBuilding(bool isIOpened) override {
    show(sniperTower, isIOpened);
    setZoneActive(!isIOpened);
  }

 protected:
  int keyId() const override { return sniperID; }
  bool gateOpen() override { return rankGateOpen(); }
  void started() override;
  void complete() override {
    UnLockBuilding(true);
    playAudio();
    SetOpened(1);
    setBought();
  }
};

}  // namespace facilities
