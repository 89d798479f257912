#pragma once
// The count label of a barracks ("n / limit": bandits standing there against its limit), on a
// text label below the barracks object. It rewrites the label when the count changes.
#include "platform/scene/Component.h"

namespace tl {
class Label;
}

namespace territory {

class BanditSpawnController;

class UIUnitBarracksCount : public tl::Component {
 public:
  std::string_view typeName() const override { return "UIUnitBarracksCount"; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void show(int count);

  tl::Ref<BanditSpawnController> _banditSpawnController;
  tl::Ref<tl::Label> label_;
  int previousnumberOfBanditsOnBase = 0;
};

}  // namespace territory
