#include "economy/WalletLabels.h"

#include <string>

#include "economy/LevelWallets.h"

namespace game {

void MoneyShower::onFrame() { textMoney->text = std::to_string(MoneyManager::CountOfMoney()); }

void MoneyGunShower::onFrame() { textMoney->text = std::to_string(GunMoneySystem::CountOfGunMoney()); }

}  // namespace game
