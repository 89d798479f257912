#pragma once
// The stack of gun models on the leader's back: one model shows for every 5 gun money, up to all
// of its children. While the leader carries no money pack the stack sits 0.4 further forward
// (local z), against the leader's back where the packs would be.
#include <vector>

#include "platform/scene/Component.h"

namespace game {

class GunBackPackController final : public tl::Component {
 public:
  static constexpr int kGunMoneyPerModel = 5;
  static constexpr float kSlideBack = 0.4f;
  std::string_view typeName() const override { return "GunBackPackController"; }

  // Level data: the money-pack stack beside it.
  tl::Ref<tl::GameObject> moneyBackPack;

  int shownGuns() const;
  tl::Vec3 firstPos() const { return firstPos_; }
  tl::Vec3 secondPos() const { return secondPos_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void show(int gunMoney);
  int previousMoneyCount = 0;
  std::vector<tl::Ref<tl::GameObject>> guns;
  tl::Ref<tl::GameObject> firstMoneyPack;
  tl::Vec3 firstPos_{0.0f}, secondPos_{0.0f};
};

}  // namespace game
