/*
 * Watches a killed leader and restores it from values saved at start. onStart keeps the position,
 * hit points and layer that resurrect later writes back, so it has to run while these still hold
 * their starting values. Between frames, isChangedLayer and time hold how far the return has got.
 */
#include "player/ResurrectionController.h"

#include "platform/animation/AnimationController.h"
#include "platform/scene/Engine.h"
#include "player/PlayerHealth.h"

namespace player {

void ResurrectionController::onStart() {
  auto* leader = playerChar.tryGet();
  if (!leader) return;
  _playerHealth = leader->getComponent<PlayerHealth>();
  if (auto* health = _playerHealth.tryGet()) startHealthPoints = health->healthPoints;
  startPlayerPos = leader->position();
  _animator = leader->getComponent<tl::AnimationController>();
  playerLayerMask = leader->layer();
}

int ResurrectionController::deadLayer() const {
  for (int i = 0; i < tl::LayerTable::kCount; ++i)
    if (_layerMask.contains(i)) return i;
  return 0;
}

void ResurrectionController::onFrame() {
  auto* leader = playerChar.tryGet();
  auto* health = _playerHealth.tryGet();
  if (!leader || !health || !health->IsKilled()) return;
  // The flag limits the layer switch to one per death, and resurrect clears it for the next.
  if (!isChangedLayer) {
    leader->setLayer(deadLayer());
    isChangedLayer = true;
  }
  if (leader->activeSelf()) return;
  // Time adds up only while the leader is both killed and inactive, so the death animation does
  // not count.
  time += engine().time().deltaTime();
  if (time > kDelay) {
    time = 0;
    resurrect(*leader);
  }
}

void ResurrectionController::resurrect(tl::GameObject& leader) {
  auto& health = *_playerHealth;
  leader.setActive(true);
  auto* animator = _animator.tryGet();
  if (animator) animator->setBool("IsRessurected", true);
  health.setIsKilled(false);
  leader.setPosition(startPlayerPos);
  health.setHealthPoints(startHealthPoints);
  if (animator) animator->setBool("IsRessurected", false);
  leader.setLayer(playerLayerMask);
  isChangedLayer = false;
}

}  // namespace player
