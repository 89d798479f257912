#pragma once
// A one-off pick-up (the starter cache): the leader touching it gains money and gun money once.
// It is only offered while the gun-money balance is 125 or less when it starts.
#include "platform/scene/Component.h"

namespace game {

class TriggerDollarHandler final : public tl::Component {
 public:
  static constexpr int kOfferedUpToGunMoney = 125;
  std::string_view typeName() const override { return "TriggerDollarHandler"; }

  int addinMoneyAmount = 15;
  int gunMoney = 150;

  void onTriggerEnter(tl::Collider& other) override;

 protected:
  void onStart() override;

 private:
  bool taken_ = false;
};

}  // namespace game
