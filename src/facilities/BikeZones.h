#pragma once
// The motorbike's pay zone and its re-buy zone (both gun money, guns fly in). The first needs a
// pub bought in this load and an army rank count above `rankLvlUnlock` - 2 (8 unless set); it
// shows the bike house and the bike, and marks the re-buy zone bought. The re-buy zone is always
// open; the bike's destruction re-opens it.
#include "facilities/PayZone.h"

namespace facilities {

class MotoBikeReBuy final : public PayZone {
 public:
  std::string_view typeName() const override { return "MotoBikeReBuy"; }
  const PayZoneRow& row() const override;

  // Level data
  tl::Ref<tl::GameObject> bikeHouse;  // the bike itself

  int OpenedBike() const { return Opened(); }
  void SetOpenedBike(int value) { SetOpened(value); }
  void CheckUpgradeAvailableBuying() { CheckAvailableBuying(); }
  void UnLockBuilding(bool isIOpened) override {
    show(bikeHouse, isIOpened);
    setZoneActive(!isIOpened);
  }
  // Opens the zone again at the full cost with an empty gauge (the bike was destroyed). Works on
  // a zone never shown before: showing it creates it.
  void ReActivateButton();

 protected:
  void complete() override {
    UnLockBuilding(true);
    playAudio();
    SetOpened(1);
    setBought();
  }
};

class MotocycleUnlockController final : public PayZone {
 public:
  std::string_view typeName() const override { return "MotocycleUnlockController"; }
  const PayZoneRow& row() const override;
  MotocycleUnlockController() { rankLvlUnlock = 8; }

  // Level data
  tl::Ref<tl::GameObject> bikeHouse;
  tl::Ref<tl::GameObject> motoBike;
  tl::Ref<tl::GameObject> rebuyButton;
  tl::Ref<MotoBikeReBuy> _motoBikeReBuy;  // the re-buy zone (inside rebuyButton)

  void CheckUpgradeAvailableBuying() { CheckAvailableBuying(); }
  void UnLockBuilding(bool isIOpened) override {
    show(bikeHouse, isIOpened);
    setZoneActive(!isIOpened);
  }

 protected:
  bool gateOpen() override { return rankGateOpen(); }
  void complete() override;
};

}  // namespace facilities
