#include "economy/MoneySystem.h"

#include <limits>

#include "framework/SavedState.h"

namespace game {

void MoneySystem::onCreate() { _playerMoney = savedState().get(PlayerMoneyPrefsId, 0); }

void MoneySystem::SetPlayerMoney(int value) {
  _playerMoney = value < 0 ? 0 : value;
  savedState().set(PlayerMoneyPrefsId, _playerMoney);
}

bool MoneySystem::Add(int money) {
  // Nothing to add, or more than the balance can hold: refused, the balance unchanged.
  if (money <= 0 || money > std::numeric_limits<int>::max() - _playerMoney) return false;
  SetPlayerMoney(_playerMoney + money);
  return true;
}

bool MoneySystem::Decrement(int money) {
  // A negative price would be a payment in; refused like a short balance.
  if (money < 0 || _playerMoney < money) return false;
  SetPlayerMoney(_playerMoney - money);
  return true;
}

}  // namespace game
