#pragma once
// A mounted machine gun: when its gunner falls, the gun leaves the gunner and stays where it
// stands in the level.
#include "platform/scene/Component.h"

namespace player {
class EnemyHealth;
}

namespace attacks {

class MaximPulemetStatusManager final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MaximPulemetStatusManager"; }

  // Level data
  tl::Ref<player::EnemyHealth> _enemyHealth;

 protected:
  void onFrame() override;
};

}  // namespace attacks
