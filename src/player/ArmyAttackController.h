#pragma once
// The attack zone, a trigger area in the home. When the leader stands in it and lifts the finger
// while the army has units, the attack button is shown; leaving the zone hides it. The button's
// tap sends every unit of the army into combat at once, flashes the screen and plays a battle
// cry. The attack lasts until the army has no units left or no base is left to attack.
#include <vector>

#include "framework/LevelFlag.h"
#include "framework/StaticHook.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
}

namespace player {

class AttackSoundsManager;
class PlayerAIController;

class ArmyAttackController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ArmyAttackController"; }

  // Level data
  tl::Ref<tl::GameObject> SquadParent;
  tl::Ref<tl::Image> fadingPressedButton;
  tl::Ref<AttackSoundsManager> attackSoundsManager;

  // The army is fighting. Reset by every zone's start; a later load starts with it false.
  static game::LevelFlag isAttackStarted;
  static bool IsAttackStarted() { return isAttackStarted; }
  static void setIsAttackStarted(bool v) { isAttackStarted = v; }

  // Show (true) or hide the attack button. Reset when a zone is made.
  static game::StaticHook<void(bool)> ActivateUIButton;

  // The attack order, subscribed to the button's tap.
  void Attack();

  bool readyToPress() const { return isReadyToPress; }
  const std::vector<tl::Ref<PlayerAIController>>& unitsSent() const { return _playerAIControllers; }
  int ordersGiven() const { return ordersGiven_; }

  void onTriggerStay(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  int armySize() const;
  // The army's base order (on its root object) still has a base with defenders.
  bool somethingToAttack();
  void flashScreen();

  bool isReadyToPress = false;
  std::vector<tl::Ref<PlayerAIController>> _playerAIControllers;
  int ordersGiven_ = 0;
  bool ordered_ = false;  // the attack under way is this zone's order
};

}  // namespace player
