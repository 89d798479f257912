#pragma once
// The headquarters' pay zone (money): until it is bought the base buildings are hidden and the
// army spawner is switched off. No gate, no markers, no price label; the dollars are carried on
// the leader's back on their way in.
#include <vector>

#include "facilities/PayZone.h"

namespace facilities {

class BaseUnlockController final : public PayZone {
 public:
  std::string_view typeName() const override { return "BaseUnlockController"; }
  const PayZoneRow& row() const override;

  inline static ZoneHook BuyHouse;

  // Level data
  std::vector<tl::Ref<tl::GameObject>> baseBuildings;
  tl::Ref<tl::Component> _unitSpawnController;

  void UnLockBuildings(bool isOpened);
  void UnLockBuilding(bool isIOpened) override { UnLockBuildings(isIOpened); }

 protected:
  void raise(bool isWorking) override { raiseHook(BuyHouse, isWorking); }
  void complete() override;
  void created() override;
  void started() override { joinHook(BuyHouse); }
};

}  // namespace facilities
