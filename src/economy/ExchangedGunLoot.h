#pragma once
// A single gun lying in the level by itself: the leader stepping on it takes it, and it flies to
// the leader and adds its worth to the gun-money wallet.
#include "platform/scene/Component.h"

namespace game {

class ExchangedGunLoot final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ExchangedGunLoot"; }

  // Level data
  int addingMoneyAmount = 10;

  bool isPickedUp = false;

  void onTriggerStay(tl::Collider& other) override;
};

}  // namespace game
