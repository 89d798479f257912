#pragma once
// The two wallets of a level: money (`MoneyManager`) and gun money (`GunMoneySystem`). Both are
// static balances that any component reads and sets directly; a set below 0 is raised to 0 and
// written to the saved state at once. Both start at 0 whenever a level scene's wallet component is
// created (their saved values are never read back). In development mode the balance follows the
// level data's `currentMoneyAmount`.
#include "framework/StaticHook.h"
#include "persistence/Keys.h"
#include "platform/scene/Component.h"

namespace tl {
class GameObject;
}

namespace game {

class MoneyManager final : public tl::Component {
 public:
  static constexpr keys::IntKey countMoneyPrefsId = keys::PlayerCountMoney;
  std::string_view typeName() const override { return "MoneyManager"; }

  static int CountOfMoney() { return countOfMoney; }
  static void SetCountOfMoney(int value);
  // Everything the balance has risen by since the level began: the money earned in the level.
  static int EarnedInLevel() { return earnedInLevel; }
  // Answers the balance (the last subscriber's answer).
  static StaticHook<int()> GetMoneyCount;

  int GetMoney() const { return countOfMoney; }
  // A fresh engine: balance 0 and the hook answering 0, without touching the saved state.
  static void resetStatics();

  // Level data
  bool isGameDevMod = false;
  int currentMoneyAmount = 0;
  tl::Ref<tl::GameObject> collectableMoney;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  static int countOfMoney;
  static int earnedInLevel;
  int previousCountOfMoney = 0;
};

class GunMoneySystem final : public tl::Component {
 public:
  static constexpr keys::IntKey countGunMoneyPrefsId = keys::PlayerCountGunMoney;
  std::string_view typeName() const override { return "GunMoneySystem"; }

  static int CountOfGunMoney() { return countOfGunMoney; }
  static void SetCountOfGunMoney(int value);
  static void resetStatics() { countOfGunMoney = 0; }

  // Level data
  bool isGameDevMod = false;
  int currentMoneyAmount = 0;

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  static int countOfGunMoney;
  int previousCountOfMoney = 0;
};

}  // namespace game
