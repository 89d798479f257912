#pragma once
// The framework's own wallet: a persistent balance under "PlayerMoney", read when the wallet is
// created and written on every change. It pays the reward of the framework's finish screen.
#include "persistence/Keys.h"
#include "platform/scene/Component.h"

namespace game {

class MoneySystem final : public tl::Component {
 public:
  static constexpr keys::IntKey PlayerMoneyPrefsId = keys::PlayerMoney;
  std::string_view typeName() const override { return "MoneySystem"; }

  int PlayerMoney() const { return _playerMoney; }
  // Negative values become 0; the value is written at once.
  void SetPlayerMoney(int value);

  bool IsPurchasable(int price) const { return _playerMoney >= price; }
  // False, and no change, for 0 or less, or for an amount that would take the balance past the
  // largest int.
  bool Add(int money);
  // False, and no change, when the balance is short or the amount negative.
  bool Decrement(int money);

 protected:
  void onCreate() override;

 private:
  int _playerMoney = 0;
};

}  // namespace game
