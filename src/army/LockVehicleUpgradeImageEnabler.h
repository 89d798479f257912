#pragma once
// The lock over the vehicle pads: hidden for good once the army rank count passes
// rankLvlUnlock - 2.
#include "platform/scene/Component.h"

namespace army {

class LockVehicleUpgradeImageEnabler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "LockVehicleUpgradeImageEnabler"; }
  int rankLvlUnlock = 6;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void check();
  tl::Ref<tl::Component> _spawnController;
};

}  // namespace army
