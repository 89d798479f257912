/*
 * Polls the gunner's health and, once it reads killed, unparents the gun and disables itself, so
 * this happens once.
 */
#include "attacks/MaximPulemetStatusManager.h"

#include "platform/scene/GameObject.h"
#include "player/EnemyHealth.h"

namespace attacks {

void MaximPulemetStatusManager::onFrame() {
  if (!_enemyHealth || !_enemyHealth->IsKilled()) return;
  gameObject().setParent(nullptr, true);
  setEnabled(false);
}

}  // namespace attacks
