#pragma once
// What a dropped gun and a barrel's gun share: once it lands it bobs and spins, and it can be
// taken. A gun that lands within 3 units of the leader flies to the leader at once; one that lands
// farther waits for the leader to touch it. A taken gun flies to the leader and adds its worth to
// the gun-money wallet. Only the leader (tag "PlayerLeader") takes guns.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace player {
class CharacterMovement;
}

namespace game {

class LootableGun : public tl::Component {
 public:
  static constexpr float kTakeRadius = 3.0f;
  static constexpr float kFlightSeconds = 0.15f;

  // Level data
  int addingMoneyAmount = 15;
  float scaleValue = 15;
  tl::LayerMask _layerMask;  // layers searched for the leader on landing

  bool isLootable = false;
  bool isNearPlayer = false;

  bool taken() const { return taken_; }
  bool landed() const { return landed_; }

  void onTriggerEnter(tl::Collider& other) override;

 protected:
  // The drop: it turns upright, grows to scaleValue and hops to `to`; landing follows the hop.
  void drop(const tl::Vec3& to);
  void findLeader();
  tl::Ref<player::CharacterMovement> playerChar;

 private:
  void land();
  void take(tl::GameObject& leader);
  bool taken_ = false;
  bool landed_ = false;
};

}  // namespace game
