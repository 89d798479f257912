#pragma once
// The reforger's storage point: an army unit walking in takes the top weapon of the stack once,
// and its weapon model becomes the one of the reforger's current weapon level (whose stats it
// then fires with).
#include "platform/scene/Component.h"

namespace tl {
class Collider;
}

namespace facilities {

class ReforgeWeaponUpgradeController;

class ReforgedWeaponsChanger final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ReforgedWeaponsChanger"; }

  // Level data
  tl::Ref<ReforgeWeaponUpgradeController> _reforgeWeaponUpgradeController;

  void onTriggerEnter(tl::Collider& other) override;
};

}  // namespace facilities
