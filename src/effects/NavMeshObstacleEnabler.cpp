/*
 * Polls the gunner's health each frame until it reads killed or is gone, then enables the obstacle
 * and switches itself off.
 */
#include "effects/NavMeshObstacleEnabler.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavObstacle.h"
#include "player/EnemyHealth.h"

namespace effects {

void NavMeshObstacleEnabler::onStart() {
  _navMeshObstacle = getComponent<tl::NavObstacle>();
  if (tl::GameObject* gunner = pulemetMan.tryGet()) _enemyHealth = gunner->getComponent<player::EnemyHealth>();
  // Remembered so that a reference found empty later means a gunner removed, not one missing from
  // the start, for which the obstacle stays as it is.
  hadGunner_ = static_cast<bool>(_enemyHealth);
  if (!_navMeshObstacle) tl::log::warning(gameObject().path() + ": NavMeshObstacleEnabler: no NavObstacle to switch on");
  if (!hadGunner_) tl::log::warning(gameObject().path() + ": NavMeshObstacleEnabler: pulemetMan has no EnemyHealth");
}

void NavMeshObstacleEnabler::onFrame() {
  if (!hadGunner_) return;
  const player::EnemyHealth* health = _enemyHealth.tryGet();
  // A gunner removed from the level counts as fallen too: its post is left standing.
  if (health && !health->IsKilled()) return;
  if (tl::NavObstacle* obstacle = _navMeshObstacle.tryGet()) obstacle->setEnabled(true);
  setEnabled(false);
}

}  // namespace effects
