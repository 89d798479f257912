/*
 * Polls both conditions each frame, hiding the exchanger until they hold together, then latches
 * isActivated and stops checking.
 */
#include "economy/ValuteExchangerActivator.h"

#include "framework/ArmyRank.h"
#include "economy/LootGates.h"

namespace game {

void ValuteExchangerActivator::onStart() { _spawnController = game::ArmyRankSource::on(*gameObject().root()); }

int ValuteExchangerActivator::rankCount() const {
  if (const auto* spawner = _spawnController.tryGet()) return spawner->UpgradeCountTime();
  return loot_gates::armyRankCount();
}

void ValuteExchangerActivator::onFrame() {
  if (isActivated) return;
  tl::GameObject* exchanger = valuteChanger.tryGet();
  // With rankLvlToActivate at 4 the test is count > 3, so a count of 4 opens it.
  const bool open = loot_gates::pubBoughtInThisLoad() && rankCount() > rankLvlToActivate - 1;
  if (exchanger) exchanger->setActive(open);
  isActivated = open;
}

}  // namespace game
