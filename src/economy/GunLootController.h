#pragma once
// The gun a player-side fighter other than the leader carries. When the fighter dies the gun
// drops: its model shows, it leaves the fighter, turns upright, grows and hops; once landed it
// lies bobbing until the leader takes it (see LootableGun).
#include "economy/LootableGun.h"
#include "player/GunDrop.h"

namespace tl {
class MeshRenderer;
}

namespace game {

class GunLootController final : public LootableGun, public player::GunDrop {
 public:
  std::string_view typeName() const override { return "GunLootController"; }

  // Level data: the model shown once dropped.
  tl::Ref<tl::GameObject> gun;

  // Called by the fighter's health when it dies; a second call does nothing.
  void DropGun() override;
  bool dropped() const { return dropped_; }

 protected:
  void onStart() override;

 private:
  tl::Ref<tl::MeshRenderer> _meshRenderer;
  bool dropped_ = false;
};

}  // namespace game
