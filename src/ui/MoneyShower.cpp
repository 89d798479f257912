/*
 * Mirrors wallet balances into labels by polling: each component looks up the label on its own
 * object once at start, then reads a static wallet getter every frame, so a wallet has no need to
 * announce a change.
 */
#include "ui/MoneyShower.h"

#include <string>

#include "economy/LevelWallets.h"
#include "framework/StringUtils.h"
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

void MoneyEarnedShower::onStart() {
  textMoney = getComponent<tl::Label>();
  // Fills the label during the start itself, without waiting for the first frame call.
  onFrame();
}
void MoneyEarnedShower::onFrame() {
  if (tl::Label* l = textMoney.tryGet()) l->text = StringUtils::ToKMB(MoneyManager::EarnedInLevel());
}

}  // namespace game
