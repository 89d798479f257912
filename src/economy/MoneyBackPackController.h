#pragma once
// The stack of money packs on the leader's back: one pack shows for every 10 dollars in the
// money wallet, up to all of its children.
#include <vector>

#include "platform/scene/Component.h"

namespace game {

class MoneyBackPackController final : public tl::Component {
 public:
  static constexpr int kDollarsPerPack = 10;
  std::string_view typeName() const override { return "MoneyBackPackController"; }

  int shownPacks() const;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void show(int balance);
  int previousMoneyCount = 0;
  std::vector<tl::Ref<tl::GameObject>> moneyPacks;
};

}  // namespace game
