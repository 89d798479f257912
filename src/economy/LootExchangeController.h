#pragma once
// The exchanger's stack area; its children are the stacked guns. The leader walking in collects
// every stacked gun at once: each pays paymentNumber gun money and flies to the leader. Nobody
// else collects anything.
#include "platform/scene/Component.h"

namespace tl {
class SoundSource;
}

namespace game {

class LootExchangeController final : public tl::Component {
 public:
  static constexpr float kFlightSeconds = 0.25f;
  std::string_view typeName() const override { return "LootExchangeController"; }

  // Level data
  int paymentNumber = 5;
  tl::Ref<tl::SoundSource> gunpickUpSound;

  void onTriggerEnter(tl::Collider& other) override;

 private:
  tl::Routine collect(tl::Ref<tl::GameObject> visitor);
};

}  // namespace game
