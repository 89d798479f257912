#pragma once
// Releases a base's barrel: the frame the base is conquered, its hidden barrel group shows (once).
// A base whose activator is not lootable never shows its barrel.
#include "framework/EnemyBase.h"
#include "platform/scene/Component.h"

namespace game {

class BarrelSystemActivator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "BarrelSystemActivator"; }

  // Level data
  tl::Ref<EnemyBase> _conquerBaseContoller;
  tl::Ref<tl::GameObject> barrel;
  bool isLootable = true;  // not yet released

 protected:
  void onFrame() override;
};

}  // namespace game
