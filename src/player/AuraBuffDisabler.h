#pragma once
// The holder of the leader's aura (its first child is the aura): keeps the aura upright, with the
// holder's pitch and yaw and no roll, however the leader leans.
#include "platform/scene/Component.h"

namespace player {

class AuraBuffDisabler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AuraBuffDisabler"; }

 protected:
  void onFrame() override;
};

}  // namespace player
