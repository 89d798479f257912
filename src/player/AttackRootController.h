#pragma once
// On the army's root object (the home area): the enemy bases in the order the army attacks them.
// The base under attack is the first one whose group of defenders still has anyone in it; once
// that is the last base of the list the army knows it is on its final target. When every group
// is empty the last choice stands.
#include <vector>

#include "framework/EnemyBase.h"
#include "platform/scene/Component.h"

namespace player {

class AttackRootController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AttackRootController"; }

  // Level data: the bases in attack order.
  std::vector<tl::Ref<game::EnemyBase>> enemyBases;

  const std::vector<tl::Ref<tl::GameObject>>& EnemyParents() const { return enemyParents; }
  bool IsLastEnemyBase() const { return isLastEnemyBase; }
  // The defenders' group of the base under attack (its children are the defenders), or nullptr.
  tl::GameObject* CurrentBaseToAttack() const { return currentBaseToAttack.tryGet(); }
  tl::GameObject* GetCurrentBaseToAttack() const { return CurrentBaseToAttack(); }
  // Index in `enemyBases` of the base under attack, -1 before any has been chosen.
  int currentIndex() const { return currentIndex_; }
  // Some base of the list still has a defender: the army has something to attack.
  bool HasBaseToAttack() const;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void chooseBase();

  std::vector<tl::Ref<tl::GameObject>> enemyParents;
  tl::Ref<tl::GameObject> currentBaseToAttack;
  bool isLastEnemyBase = false;
  int currentIndex_ = -1;
};

}  // namespace player
