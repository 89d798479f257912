#pragma once
// The unit-count upgrade pad (paid with money). A release inside raises UpgradeSystem with true
// and the army spawner runs the payment; leaving raises it with false. The spawner sets
// isForCurrentLvlMaxed once the level's rank cap is reached, which this pad (its max label), the
// gates and the tutorial hand read. The gauge's progress is saved every frame.
#include "army/UpgradePad.h"
#include "framework/SharedFacts.h"
#include "framework/StaticHook.h"

namespace army {

class UnitsCountupgradeSystem final : public UpgradePad {
 public:
  std::string_view typeName() const override { return "UnitsCountupgradeSystem"; }

  // (isStarted, the pad's money particles, the pad's fill gauge)
  inline static game::StaticHook<void(bool, tl::ParticleEffect*, tl::Image*)> UpgradeSystem;
  // The count upgrades this level allows are used up.
  inline static bool& isForCurrentLvlMaxed = game::countUpgradesMaxed;

  // Level data
  tl::TemplateRef dollar;
  tl::Ref<tl::GameObject> textMoney;
  tl::Ref<tl::GameObject> textMaxUpgradeForLvl;

  float CurrentFillImage() const { return currentFillImage; }
  void SetCurrentFillImage(float value);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void raise(bool isWorking) override;
  bool tokensMayFly() const override;
  float tokenInterval() const override { return 0.15f; }
  void stayStep() override { showMaxed(); }
  void sendToken(tl::GameObject& leader) override { sendCarried(dollar, leader); }

 private:
  void showMaxed();
  float currentFillImage = 0;
};

}  // namespace army
