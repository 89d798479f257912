#pragma once
// A pub's fight-ring pay zone (gun money), under the bought pub: the purchase builds the ring and
// raises the pub's level by one, so the pub sends the next unit template. Rank gate
// (`rankLvlUnlock` 0 unless set: open from the start).
#include "facilities/PayZone.h"

namespace facilities {

class PubLvlHandler;

class PubRingUnLockController final : public PayZone {
 public:
  std::string_view typeName() const override { return "PubRingUnLockController"; }
  const PayZoneRow& row() const override;

  // Level data
  int pubID = 0;
  tl::Ref<PubLvlHandler> pubRing;

  void CheckUpgradeAvailableBuying() { CheckAvailableBuying(); }
  // The zone is there exactly while the ring is not bought.
  void UnLockBuilding(bool isIOpened) override { setZoneActive(!isIOpened); }

 protected:
  int keyId() const override { return pubID; }
  bool gateOpen() override { return rankGateOpen(); }
  void complete() override;
};

}  // namespace facilities
