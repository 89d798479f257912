#include "economy/MoneySystem.h"

#include "framework/SavedState.h"

namespace game {

void MoneySystem::onCreate() { _playerMoney = savedState().get(PlayerMoneyPrefsId, 0); }

void MoneySystem::SetPlayerMoney(int value) {
  _playerMoney = value < 0 ? 0 : value;
  savedState().set(PlayerMoneyPrefsId, _playerMoney);
}

bool MoneySystem::Add(int money) {
  if (money <= 0) return false;
  SetPlayerMoney(_playerMoney + money);
  return true;
}

bool MoneySystem::Decrement(int money) {
  if (_playerMoney < money) return false;
  SetPlayerMoney(_playerMoney - money);
  return true;
}

}  // namespace game
