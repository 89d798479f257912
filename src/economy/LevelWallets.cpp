/*
 * Keeps both balances in static members, which outlive the components that reset them. The setters
 * clamp, store and save, while component creation and the registered reset go back to 0 without
 * saving. The money setter also totals what was earned.
 */
#include "economy/LevelWallets.h"

#include "framework/SavedState.h"
#include "platform/scene/Engine.h"

namespace game {

int MoneyManager::countOfMoney = 0;
int MoneyManager::earnedInLevel = 0;
StaticHook<int()> MoneyManager::GetMoneyCount;
int GunMoneySystem::countOfGunMoney = 0;

namespace {
// The constant exists for its side effect: its initializer registers the reset.
const bool registered = [] {
  tl::statics::registerReset("LevelWallets", [] {
    MoneyManager::resetStatics();
    GunMoneySystem::resetStatics();
  });
  return true;
}();
}  // namespace

void MoneyManager::resetStatics() {
  countOfMoney = 0;
  earnedInLevel = 0;
  GetMoneyCount.reset([] { return 0; });
}

void MoneyManager::SetCountOfMoney(int value) {
  const int next = value < 0 ? 0 : value;
  // Only rises count, and spending takes nothing back: going from 10 to 4 and then to 9 adds 5.
  if (next > countOfMoney) earnedInLevel += next - countOfMoney;
  countOfMoney = next;
  savedState().set(countMoneyPrefsId, countOfMoney);
}

void MoneyManager::onCreate() {
  countOfMoney = 0;
  earnedInLevel = 0;
  GetMoneyCount.reset([] { return 0; });
}

void MoneyManager::onStart() { GetMoneyCount.add(this, [this] { return GetMoney(); }); }

void MoneyManager::onFrame() {
  // The comparison is with the last forced amount, not the balance, so later changes through the
  // setter stand until currentMoneyAmount changes.
  if (!isGameDevMod || currentMoneyAmount == previousCountOfMoney) return;
  previousCountOfMoney = currentMoneyAmount;
  countOfMoney = currentMoneyAmount;  // forced directly: no clamp, no write
}

void GunMoneySystem::SetCountOfGunMoney(int value) {
  countOfGunMoney = value < 0 ? 0 : value;
  savedState().set(countGunMoneyPrefsId, countOfGunMoney);
}

void GunMoneySystem::onCreate() { countOfGunMoney = 0; }

void GunMoneySystem::onFrame() {
  if (!isGameDevMod || currentMoneyAmount == previousCountOfMoney) return;
  previousCountOfMoney = currentMoneyAmount;
  countOfGunMoney = currentMoneyAmount;
}

}  // namespace game
