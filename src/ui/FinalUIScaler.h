#pragma once
// Pops a screen element in: from nothing to full size over half a second, after a short delay.
#include "platform/scene/Component.h"

namespace game {

class FinalUIScaler final : public tl::Component {
 public:
  static constexpr float kDelay = 0.15f;
  static constexpr float kDuration = 0.5f;

  std::string_view typeName() const override { return "FinalUIScaler"; }

 protected:
  void onStart() override;
};

}  // namespace game
