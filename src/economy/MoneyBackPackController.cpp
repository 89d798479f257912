/*
 * Mirrors the money wallet in the child packs: onStart caches them and sets the first picture,
 * then onFrame reacts only when the polled balance differs from the last one.
 */
#include "economy/MoneyBackPackController.h"

#include "economy/LevelWallets.h"

namespace game {

void MoneyBackPackController::onStart() {
  previousMoneyCount = MoneyManager::CountOfMoney();
  moneyPacks.clear();
  for (tl::GameObject* child : gameObject().children()) moneyPacks.emplace_back(child);
  show(previousMoneyCount);
}

void MoneyBackPackController::onFrame() {
  const int balance = MoneyManager::CountOfMoney();
  if (balance == previousMoneyCount) return;
  previousMoneyCount = balance;
  show(balance);
}

void MoneyBackPackController::show(int balance) {
  // 35 dollars give 3 packs, indices 0 to 2; anything under 10 shows none.
  const int shown = balance / kDollarsPerPack;
  for (size_t i = 0; i < moneyPacks.size(); ++i)
    if (tl::GameObject* pack = moneyPacks[i].tryGet()) pack->setActive(static_cast<int>(i) < shown);
}

int MoneyBackPackController::shownPacks() const {
  int n = 0;
  for (const auto& p : moneyPacks)
    if (const tl::GameObject* pack = p.tryGet()) n += pack->activeSelf();
  return n;
}

}  // namespace game
