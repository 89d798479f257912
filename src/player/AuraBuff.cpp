#include "player/AuraBuff.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "player/ArmyAttackController.h"
#include "player/PlayerAIController.h"

namespace player {

namespace {
const std::string kAuraTag = "Aura";
}

void AuraBuff::onStart() {
  _playerAIController = getComponent<PlayerAIController>();
  if (!_playerAIController) tl::log::warning(gameObject().path() + ": AuraBuff: no PlayerAIController to speed up");
  previousSpeedAttack = _playerAIController ? _playerAIController->TimeBetweenAttacks() : 0;
  if (tl::GameObject* star = starBuff.tryGet()) star->setActive(false);
}

void AuraBuff::onTriggerEnter(tl::Collider& other) {
  PlayerAIController* ai = _playerAIController.tryGet();
  if (!ai || isBuffed || !ArmyAttackController::IsAttackStarted() || !other.gameObject().compareTag(kAuraTag)) return;
  isBuffed = true;
  aura_ = &other;
  if (tl::GameObject* star = starBuff.tryGet()) star->setActive(true);
  // The interval the unit has now: its weapon may have changed it since the start.
  previousSpeedAttack = ai->TimeBetweenAttacks();
  const float t = previousSpeedAttack;
  ai->setTimeBetweenAttacks(std::max(kShortestInterval, t - t * addedSpeedAttackPercent / 100));
}

void AuraBuff::onTriggerExit(tl::Collider& other) {
  if (isBuffed && other.gameObject().compareTag(kAuraTag)) unbuff();
}

void AuraBuff::onFrame() {
  // A collider switched off or hidden ends its contacts without an exit; the buff ends with it.
  if (!isBuffed) return;
  const tl::Collider* aura = aura_.tryGet();
  if (!aura || !aura->enabled() || !aura->gameObject().activeInHierarchy()) unbuff();
}

void AuraBuff::unbuff() {
  isBuffed = false;
  aura_ = nullptr;
  if (tl::GameObject* star = starBuff.tryGet()) star->setActive(false);
  if (PlayerAIController* ai = _playerAIController.tryGet()) ai->setTimeBetweenAttacks(previousSpeedAttack);
}

}  // namespace player
