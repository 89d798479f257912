#pragma once
// The parent of the vehicle pads. One frame after start it lists its active pads in order; the last
// one becomes the pad to buy in this level and every other one has its trigger switched off, so
// they show as bought.
#include <vector>

#include "platform/scene/Component.h"

namespace army {

class VehicleCountUpgradeSystem;

class VehicleButtonsManager final : public tl::Component {
 public:
  std::string_view typeName() const override { return "VehicleButtonsManager"; }
  const std::vector<tl::Ref<VehicleCountUpgradeSystem>>& Buttons() const { return buttons; }

 protected:
  void onStart() override;

 private:
  tl::Routine collect();
  std::vector<tl::Ref<VehicleCountUpgradeSystem>> buttons;
};

}  // namespace army
