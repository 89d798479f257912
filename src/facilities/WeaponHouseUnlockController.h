#pragma once
// The weapon house's pay zone (money). It opens from the level of build index 2 on and is the
// one facility kept between levels: its remaining cost, gauge and opened flag are read back on
// creation. The building takes the player's colours once bought. Its hook
// `CheckAvailableMinometBuying` re-runs the gates of the pubs, the rocket launcher and the sniper
// towers.
#include <string>

#include "facilities/PayZone.h"
#include "platform/render/MaterialRef.h"

namespace tl {
class MeshRenderer;
}

namespace facilities {

class WeaponHouseUnlockController final : public PayZone {
 public:
  static constexpr int kFromBuildIndex = 2;
  std::string_view typeName() const override { return "WeaponHouseUnlockController"; }
  const PayZoneRow& row() const override;

  inline static ZoneHook BuyHouse;
  inline static game::StaticHook<void()> CheckAvailableMinometBuying;

  // Level data
  tl::Ref<tl::GameObject> weaponBuilding;
  tl::MaterialRef playerMat, unBoughtMat;
  tl::Ref<tl::GameObject> weaponButtons;
  tl::Ref<tl::Collider> buttonsCollider;

  void UnLockBuilding(bool isIOpened) override;

 protected:
  bool gateOpen() override { return buildIndex() >= kFromBuildIndex; }
  void raise(bool isWorking) override { raiseHook(BuyHouse, isWorking); }
  void complete() override;
  void created() override;
  void onStart() override;

 private:
  tl::Routine startAfterTheOthers();
  void colour(const tl::Material& look);
  tl::Ref<tl::MeshRenderer> renderer_;  // the building may go before the zone
};

}  // namespace facilities
