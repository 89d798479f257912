#include "ui/MoneyShower.h"

#include <string>

#include "economy/LevelWallets.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {
// Writes `balance` into the label; an object without a label shows nothing.
void write(const tl::Ref<tl::Label>& label, int balance) {
  if (tl::Label* l = label.tryGet()) l->text = std::to_string(balance);
}
}  // namespace

void MoneyShower::onStart() { textMoney = getComponent<tl::Label>(); }
void MoneyShower::onFrame() { write(textMoney, MoneyManager::CountOfMoney()); }

void MoneyGunShower::onStart() { textMoney = getComponent<tl::Label>(); }
void MoneyGunShower::onFrame() { write(textMoney, GunMoneySystem::CountOfGunMoney()); }

}  // namespace game
