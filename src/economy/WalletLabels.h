#pragma once
// On-screen labels of the two level wallets: each writes its balance as a plain decimal integer
// into the label on its own object every frame.
#include "platform/scene/Component.h"

namespace tl {
class Label;
}

namespace game {

class MoneyShower final : public tl::Component {
 public:
  std::string typeName() const override { return "MoneyShower"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::Label> textMoney;
};

class MoneyGunShower final : public tl::Component {
 public:
  std::string typeName() const override { return "MoneyGunShower"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::Label> textMoney;
};

}  // namespace game
