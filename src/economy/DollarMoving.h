#pragma once
// A collectable dollar. It lies where it landed until its payment point gives it the leader as
// a target, then flies to the leader; touching the leader adds 5 to the money wallet. Only the
// leader collects it.
#include "platform/scene/Component.h"

namespace player {
class CharacterMovement;
}

namespace game {

class AudioPickUpSoundManager;

class DollarMoving final : public tl::Component {
 public:
  static constexpr int kWorth = 5;
  std::string_view typeName() const override { return "DollarMoving"; }

  bool isMoving = false;
  bool isKilledMoving = false;
  bool isNearPlayer = false;

  bool IsMoving() const { return isMoving; }
  void setIsMoving(bool v) { isMoving = v; }
  tl::GameObject* Player() const { return player.tryGet(); }
  // Gives the dollar its target; it stops bobbing and flies.
  void setPlayer(tl::GameObject* target);
  bool collected() const { return collected_; }

  void onTriggerEnter(tl::Collider& other) override;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::GameObject> player;
  tl::Ref<player::CharacterMovement> playerChar;
  tl::Ref<AudioPickUpSoundManager> pickUpSound;
  bool collected_ = false;
};

}  // namespace game
