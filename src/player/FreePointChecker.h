#pragma once
// One formation point of a gang or a squad: which bandit holds it. A point whose bandit no longer
// exists is free again (a dead bandit's point frees once its body has been removed).
#include "platform/scene/Component.h"

namespace player {

class FreePointChecker : public tl::Component {
 public:
  std::string_view typeName() const override { return "FreePointChecker"; }

  bool isBusyPoint = false;
  tl::Ref<tl::GameObject> banditOnThisPoint;

  bool IsBusyPoint() const { return isBusyPoint; }
  void setIsBusyPoint(bool v) { isBusyPoint = v; }
  tl::GameObject* BanditOnThisPoint() const { return banditOnThisPoint.tryGet(); }
  void setBanditOnThisPoint(tl::GameObject* bandit) { banditOnThisPoint = bandit; }
  // Records `bandit` on the point and marks it busy.
  void take(tl::GameObject& bandit);

 protected:
  void onFrame() override;
};

}  // namespace player
