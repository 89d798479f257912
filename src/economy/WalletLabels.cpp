/*
 * Both components fetch their label once at start and use it unchecked in each frame, so the
 * object must carry a tl::Label.
 */
#include "economy/WalletLabels.h"

#include <string>

#include "economy/LevelWallets.h"
#include "platform/ui/Graphics.h"

namespace game {

void MoneyShower::onStart() { textMoney = getComponent<tl::Label>(); }
void MoneyGunShower::onStart() { textMoney = getComponent<tl::Label>(); }

void MoneyShower::onFrame() { textMoney->text = std::to_string(MoneyManager::CountOfMoney()); }

void MoneyGunShower::onFrame() { textMoney->text = std::to_string(GunMoneySystem::CountOfGunMoney()); }

}  // namespace game
