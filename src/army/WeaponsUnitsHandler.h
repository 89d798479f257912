#pragma once
// On an army unit: its weapon models (one per weapon tier) and whether it has already taken a
// reforged weapon.
#include <vector>

#include "facilities/ReforgeableWeapons.h"
#include "platform/scene/Component.h"

namespace army {

class WeaponsUnitsHandler final : public tl::Component, public facilities::ReforgeableWeapons {
 public:
  std::string_view typeName() const override { return "WeaponsUnitsHandler"; }

  // Level data
  std::vector<tl::Ref<tl::GameObject>> weapons;

  const std::vector<tl::Ref<tl::GameObject>>& Weapons() const override { return weapons; }
  bool IsTakenWeapon() const override { return isTakenWeapon; }
  void SetIsTakenWeapon(bool value) override { isTakenWeapon = value; }

 private:
  bool isTakenWeapon = false;
};

}  // namespace army
