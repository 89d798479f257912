#pragma once
// The unit-level upgrade pad (paid with gun money). A release inside raises UpgradeUnitLvl with
// true and the army spawner runs the payment; leaving raises it with false. While paying, a random
// gun flies in every 0.25 s; the gauge's progress is saved every frame.
#include <vector>

#include "army/UpgradePad.h"
#include "framework/StaticHook.h"

namespace tl {
class Label;
}

namespace army {

class UnitLvlUpgradeSystem final : public UpgradePad {
 public:
  std::string_view typeName() const override { return "UnitLvlUpgradeSystem"; }

  // (isWorking, the pad's money particles, the pad's fill gauge)
  inline static game::StaticHook<void(bool, tl::ParticleEffect*, tl::Image*)> UpgradeUnitLvl;

  static constexpr float kGunTokenScale = 12;

  // Level data
  std::vector<tl::TemplateRef> guns;
  // The price label, where the army spawner shows the gun money still to pay when its own data
  // names none.
  tl::Ref<tl::Label> priceText;

  float CurrentFillImageUnitLvl() const { return currentFillImageUnitLvl; }
  void SetCurrentFillImageUnitLvl(float value);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void raise(bool isWorking) override;
  bool tokensMayFly() const override;
  float tokenInterval() const override { return 0.25f; }
  bool timerOnlyWhileFlying() const override { return true; }
  bool randomPitch() const override { return false; }
  void sendToken(tl::GameObject& leader) override;

 private:
  float currentFillImageUnitLvl = 0;
};

}  // namespace army
