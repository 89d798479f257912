#pragma once
// A marker arrow that bobs: from its start it moves 2 units down its world Z over 0.75 s and back,
// forever.
#include "platform/scene/Component.h"

namespace effects {

class ArrowRotator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ArrowRotator"; }
  static constexpr float kDistance = 2;
  static constexpr float kSeconds = 0.75f;

 protected:
  void onStart() override;
};

}  // namespace effects
