#pragma once
// A vehicle upgrade pad (paid with gun money). It stays gated until a pub has been bought in this
// load and the army rank count passes rankLvlUnlock - 2; then a release inside raises
// UpgradeVehicleSystem with true and the army spawner runs the payment, switching the pad's
// trigger off once the vehicle position is bought. Of a group of pads only the current one takes
// payment (VehicleButtonsManager); a pad whose trigger is off shows as bought. A pad switched off
// in play keeps its gauge and stops its own payment run; the hook, which the spawner joins once
// at its start, is reset only when a pad is created.
#include "army/UpgradePad.h"
#include "framework/StaticHook.h"

namespace tl {
class Collider;
}

namespace army {

class VehicleCountUpgradeSystem final : public UpgradePad {
 public:
  std::string_view typeName() const override { return "VehicleCountUpgradeSystem"; }

  // (isStarted, the pad's money particles, the pad's fill gauge, the pad's trigger)
  inline static game::StaticHook<void(bool, tl::ParticleEffect*, tl::Image*, tl::Collider*)> UpgradeVehicleSystem;

  static constexpr float kDimAlpha = 0.33f;

  // Level data
  tl::TemplateRef dollar;
  tl::Ref<tl::Image> wheelImage;
  tl::Ref<tl::GameObject> vehiclePrice;
  int rankLvlUnlock = 6;

  float CurrentFillImage() const { return currentFillImage; }
  void SetCurrentFillImage(float value);
  bool IsCurrentUpgradingButton() const { return isCurrentUpgradingButton; }
  void SetIsCurrentUpgradingButton(bool value) { isCurrentUpgradingButton = value; }
  bool IsUpgraded() const { return isUpgraded; }
  bool IsLockedUpgrading() const { return isLockedUpgrading; }
  tl::Collider* Coll() const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDisable() override;
  void raise(bool isWorking) override;
  bool tokensMayFly() const override;
  float tokenInterval() const override { return 0.15f; }
  void sendToken(tl::GameObject& leader) override { sendCarried(dollar, leader); }

 private:
  void checkGate();
  void fadeWheel(float alpha, float seconds);

  float currentFillImage = 0;
  tl::Ref<tl::Collider> coll;
  bool isCurrentUpgradingButton = false;
  bool isUpgraded = false;
  bool isLockedUpgrading = true;
  tl::Ref<tl::Component> _spawnController;
};

}  // namespace army
