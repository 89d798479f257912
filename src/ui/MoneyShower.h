#pragma once
// The HUD labels of the two level wallets: each writes its balance as a plain decimal number
// every frame into the label on its own object. `MoneyEarnedShower` writes the money earned in the
// level so far as a money label ("$315"), for the level-complete screen.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Label;
}

namespace game {

class MoneyShower final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MoneyShower"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::Label> textMoney;
};

class MoneyGunShower final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MoneyGunShower"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::Label> textMoney;
};

class MoneyEarnedShower final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MoneyEarnedShower"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::Label> textMoney;
};

}  // namespace game
