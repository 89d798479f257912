#pragma once
// A pub's pay zone (gun money). Pub 0 is the first purchase of every level; the others wait for
// a pub to be bought in this load. Each pub's gate opens from the build index its number names in
// the pub levels asset; pub 1 also opens in level 1 once the level's unit-count upgrades are
// maxed, and pub 2 at an army rank count of 4 or more. Buying a pub in a level late enough opens
// the rocket launcher and the sniper post for free.
#include "facilities/PayZone.h"
#include "framework/SharedFacts.h"

namespace facilities {

class RocketLaunchUnlockController;
class SniperModeUnlockController;

class PubUnlockController final : public PayZone {
 public:
  std::string_view typeName() const override { return "PubUnlockController"; }
  const PayZoneRow& row() const override;

  // True once a pub purchase has completed in this load of a level (reset by every pub made; a
  // later load, with or without a pub, starts with it false).
  inline static game::LevelFlag& isUnlockedPub = game::pubBoughtInThisLoad;

  // Level data
  int pubID = 0;
  int numberOfPub = 0;  // the entry of the pub levels asset that gates this pub
  tl::Ref<tl::GameObject> pubHouse;
  // The zones this pub opens (the home area names the ones of its rocket and sniper sets).
  tl::Ref<RocketLaunchUnlockController> minomet;
  tl::Ref<SniperModeUnlockController> sniperPost;
  tl::SettingsRef<BaseUtilitesLvlsUnlocking> _baseUtilitesLvlsUnlocking;
  tl::SettingsRef<PubLvlsUnlocking> _pubLvlsUnlocking;

  void CheckUpgradeAvailableBuying() { CheckAvailableBuying(); }
  void UnLockBuilding(bool isIOpened) override;

 protected:
  int keyId() const override { return pubID; }
  int fullCost() const override;
  bool gateOpen() override;
  bool beforeFrame() override;
  void complete() override;
  void created() override;
  void started() override;

 private:
  int number = 0;  // the build index of the level
};

}  // namespace facilities
