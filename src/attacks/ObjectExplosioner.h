#pragma once
// A piece of a vehicle that flies off when the vehicle dies: kinematic and a trigger while the
// vehicle lives; on its death (its `PlayerHealth`, or else its `EnemyHealth`) the piece leaves the
// vehicle, becomes a solid falling body pushed away by an explosion (375, radius 50) and is
// cleared away a few seconds later.
#include "platform/scene/Component.h"

namespace tl {
class Body;
class Collider;
}  // namespace tl

namespace player {
class EnemyHealth;
class PlayerHealth;
}  // namespace player

namespace attacks {

class ObjectExplosioner final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ObjectExplosioner"; }

  static constexpr float kForce = 375;
  static constexpr float kRadius = 50;
  static constexpr double kLyingSeconds = 6;

  // Level data
  bool isDestroyed = false;
  tl::Ref<player::PlayerHealth> _playerHealth;
  tl::Ref<player::EnemyHealth> _enemyHealth;

  bool IsDone() const { return isDone; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  bool vehicleKilled() const;

  tl::Ref<tl::Body> rb;
  tl::Ref<tl::Collider> coll;
  bool isDone = false;
};

}  // namespace attacks
