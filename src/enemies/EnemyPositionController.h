#pragma once
// A squad member that does not fight (a scout): it walks with its squad to the squad's goal plus
// its own offset, and stops on arrival, which ends the walk for the whole squad. While a
// player-side fighter is within its sight it keeps its last destination.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class AnimationController;
class NavAgent;
}  // namespace tl

namespace enemies {

class SquadGoal;

class EnemyPositionController : public tl::Component {
 public:
  std::string_view typeName() const override { return "EnemyPositionController"; }

  tl::LayerMask whatIsPlayer;
  float sightRange = 8;
  // Its formation point relative to the squad's goal.
  tl::Vec3 offset{0.0f};

  bool playerInSightRange() const { return isPlayerInSightRange; }
  SquadGoal* squad() const;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  static constexpr float kArrival = 0.25f;
  void setAnim(const char* parameter, bool value);

  tl::NavAgent* _navMeshAgent = nullptr;
  tl::AnimationController* enemyAnimator = nullptr;
  // The squad's component on the parent, and the goal it provides.
  tl::Ref<tl::Component> squadComponent_;
  SquadGoal* _enemySquadController = nullptr;
  bool isPlayerInSightRange = false;
  bool isPlayerInAttackRange = false;  // never set: a scout does not fight
};

}  // namespace enemies
