#pragma once
// The leader's aura on an army unit: while the army's attack is on, a unit that comes inside a
// collider tagged "Aura" fires `addedSpeedAttackPercent` faster (its interval shortened by that
// share, never below 0.1 s) and shows its star; leaving the aura, or the aura being switched off
// around it, gives back the interval it had on entering.
#include "platform/scene/Component.h"

namespace tl {
class Collider;
}

namespace player {

class PlayerAIController;

class AuraBuff final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AuraBuff"; }
  static constexpr float kShortestInterval = 0.1f;

  // Level data
  float addedSpeedAttackPercent = 15;
  tl::Ref<tl::GameObject> starBuff;

  bool IsBuffed() const { return isBuffed; }
  float PreviousSpeedAttack() const { return previousSpeedAttack; }

 protected:
  void onStart() override;
  void onFrame() override;

 public:
  void onTriggerEnter(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 private:
  void unbuff();

  tl::Ref<PlayerAIController> _playerAIController;
  tl::Ref<tl::Collider> aura_;
  bool isBuffed = false;
  float previousSpeedAttack = 0;
};

}  // namespace player
