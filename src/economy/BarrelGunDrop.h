#pragma once
// A gun thrown from a burst barrel: it hops to a random spot up to 3 units away and lies there
// like a dropped gun until the leader takes it (see LootableGun). When the level is won, a gun
// still lying there jumps to the leader once.
#include "economy/LootableGun.h"

namespace game {

class BarrelGunDrop final : public LootableGun {
 public:
  std::string_view typeName() const override { return "BarrelGunDrop"; }

 protected:
  void onStart() override;
  void onFrame() override;
};

}  // namespace game
