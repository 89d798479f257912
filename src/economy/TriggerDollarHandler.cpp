#include "economy/TriggerDollarHandler.h"

#include "economy/LevelWallets.h"
#include "framework/SaturatingMath.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace game {

void TriggerDollarHandler::onStart() {
  if (GunMoneySystem::CountOfGunMoney() > kOfferedUpToGunMoney) gameObject().setActive(false);
}

void TriggerDollarHandler::onTriggerEnter(tl::Collider& other) {
  // Paid once, even if the leader steps out and back in before it is gone.
  if (taken_ || !other.gameObject().compareTag("PlayerLeader")) return;
  taken_ = true;
  MoneyManager::SetCountOfMoney(addSat(MoneyManager::CountOfMoney(), addinMoneyAmount));
  GunMoneySystem::SetCountOfGunMoney(addSat(GunMoneySystem::CountOfGunMoney(), gunMoney));
  scene().destroy(gameObject(), 0.1);
}

}  // namespace game
