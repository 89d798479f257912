#pragma once
// The trigger in front of a released barrel: the leader walking in sets the barrel rolling
// toward the leader.
#include "platform/scene/Component.h"

namespace game {

class BarrelRotator;

class BarrelEnabler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "BarrelEnabler"; }

  // Level data
  tl::Ref<BarrelRotator> _barrelRotator;

  void onTriggerEnter(tl::Collider& other) override;
};

}  // namespace game
