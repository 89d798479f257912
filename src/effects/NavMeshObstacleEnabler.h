#pragma once
// A navigation obstacle that waits for a machine-gunner to fall: once the gunner is killed (or
// gone), the obstacle on this object is switched on, so that walkers route around the gun the
// gunner left behind, and this component switches itself off.
#include "platform/scene/Component.h"

namespace tl {
class NavObstacle;
}
namespace player {
class EnemyHealth;
}

namespace effects {

class NavMeshObstacleEnabler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "NavMeshObstacleEnabler"; }

  // Level data
  tl::Ref<tl::GameObject> pulemetMan;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::NavObstacle> _navMeshObstacle;
  tl::Ref<player::EnemyHealth> _enemyHealth;
  bool hadGunner_ = false;
};

}  // namespace effects
