#pragma once
// The pay zones of the facilities with a cooldown timer (gun money): the car garage, the rocket
// launcher and the sniper post. Once bought, the facility, its buttons (and their collider) and
// its timer canvas appear, and the timer learns that the facility has been opened, so the very
// first purchase ever makes it ready at once.
//
// The car needs a pub bought in this load and an army rank count above `rankLvlUnlock` - 2. The
// rocket launcher and the sniper post are never paid for in our levels (their own gate opens at
// build index 3300): a pub bought in a level late enough opens them for free.
#include "facilities/PayZone.h"

namespace facilities {

class Timer;

class TimedFacilityZone : public PayZone {
 public:
  // Level data
  tl::Ref<tl::GameObject> weaponButtons;  // the facility's buttons (its pad)
  tl::Ref<tl::GameObject> timerCanvas;
  tl::Ref<tl::Collider> buttonsCollider;
  tl::Ref<Timer> _timer;  // the cooldown timer (inside timerCanvas)

 protected:
  // Shows the buttons and timer canvas, enables the buttons' collider, hides the zone.
  void showOpened(bool isIOpened);
  void complete() override;
  void markTimerOpened();
};

class CarUnlockController final : public TimedFacilityZone {
 public:
  std::string_view typeName() const override { return "CarUnlockController"; }
  const PayZoneRow& row() const override;

  inline static ZoneHook BuyCar;

  // Level data
  tl::Ref<tl::GameObject> carGarageParent;
  tl::Ref<tl::GameObject> canvasBenzin;  // the car's fuel bar

  void UnLockBuilding(bool isIOpened) override;

 protected:
  bool gateOpen() override { return rankGateOpen(); }
  void raise(bool isWorking) override { raiseHook(BuyCar, isWorking); }
  void created() override { BuyCar.reset(); }
  void started() override { joinHook(BuyCar); }
};

// Opened by a pub: when its opened flag is set (by a pub purchase) and it is not bought yet, it
// opens in the next frame without being paid.
class PubOpenedFacilityZone : public TimedFacilityZone {
 public:
  static constexpr int kFromBuildIndex = 3300;

 protected:
  bool gateOpen() override { return buildIndex() >= kFromBuildIndex; }
  bool beforeFrame() override;
};

class RocketLaunchUnlockController final : public PubOpenedFacilityZone {
 public:
  std::string_view typeName() const override { return "RocketLaunchUnlockController"; }
  const PayZoneRow& row() const override;

  inline static ZoneHook BuyRocketLauncher;

  // Level data
  tl::Ref<tl::GameObject> rocketLauncherParent;
  tl::Ref<tl::GameObject> rocketsObject;

  void CheckUpgradeAvailableBuying() { CheckAvailableBuying(); }
  void UnLockBuilding(bool isIOpened) override;

 protected:
  void raise(bool isWorking) override { raiseHook(BuyRocketLauncher, isWorking); }
  void created() override { BuyRocketLauncher.reset(); }
  void started() override;
};

class SniperModeUnlockController final : public PubOpenedFacilityZone {
 public:
  std::string_view typeName() const override { return "SniperModeUnlockController"; }
  const PayZoneRow& row() const override;

  inline static ZoneHook BuySniperMode;

  // Level data
  tl::Ref<tl::GameObject> sniperWholeHouse;

  void UnLockBuilding(bool isIOpened) override;

 protected:
  void raise(bool isWorking) override { raiseHook(BuySniperMode, isWorking); }
  void created() override { BuySniperMode.reset(); }
  void started() override { joinHook(BuySniperMode); }
};

}  // namespace facilities
