/*
 * Follows a goal that belongs to the parent object's component: start caches that component, and
 * each frame steers the agent to the goal plus this scout's offset until it arrives.
 */
#include "enemies/EnemyPositionController.h"

#include "enemies/SquadGoal.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace enemies {

void EnemyPositionController::onStart() {
  _navMeshAgent = getComponent<tl::NavAgent>();
  enemyAnimator = getComponent<tl::AnimationController>();
  if (tl::GameObject* parent = gameObject().parent())
    for (const auto& c : parent->components())
      if (auto* goal = dynamic_cast<SquadGoal*>(c.get())) {
        squadComponent_ = c.get();
        _enemySquadController = goal;
        break;
      }
}

// The goal pointer carries no lifetime of its own, so it is handed out only while the handle to
// the same component tests true.
SquadGoal* EnemyPositionController::squad() const { return squadComponent_ ? _enemySquadController : nullptr; }

void EnemyPositionController::setAnim(const char* parameter, bool value) {
  if (enemyAnimator) enemyAnimator->setBool(parameter, value);
}

void EnemyPositionController::onFrame() {
  isPlayerInSightRange =
      engine().moduleOrAdd<tl::PhysicsWorld>().checkSphere(gameObject().position(), sightRange, whatIsPlayer.bits);
  // Leaving here skips the arrival check too, so both animation flags stay as they were last set.
  if (isPlayerInSightRange || isPlayerInAttackRange) return;
  SquadGoal* goal = squad();
  if (goal && goal->IsWalkPointSet()) {
    const tl::Vec3 point = goal->WalkPoint() + offset;
    setAnim("IsRunning", true);
    if (_navMeshAgent) _navMeshAgent->setDestination(point);
    // The distance is three-dimensional, so a height difference counts towards the 0.25 units as
    // well.
    if (glm::distance(gameObject().position(), point) < kArrival) {
      setAnim("IsRunning", false);
      goal->setIsWalkPointSet(false);
    }
  }
  setAnim("IsAttacking", false);
}

}  // namespace enemies
