#pragma once
// A fighting member of an enemy squad. It patrols with the squad to the squad's goal plus its
// offset, goes for the player's bandits standing at a barracks before anything else, takes
// field targets through the player side's busy markers (the first free one, else one at random),
// draws the whole squad into its chase, and shoots once its target is within range. Disabled on
// a bandit standing at a barracks until the bandit joins a squad; its start switches the
// bandit's barracks defence off for good. It decides only while the game is being played.
#include "player/GangMember.h"

namespace enemies {

class EnemySquadController;

class EnemyAI : public player::GangMember {
 public:
  std::string_view typeName() const override { return "EnemyAI"; }

  static constexpr float kArrival = 0.25f;

  EnemySquadController* squad() const;
  // This frame's results, for tests and the run dump.
  bool playerInSight() const { return isEnemyInSightRange; }
  bool playerOnBaseInSight() const { return isEnemyOnBaseInSightRange; }
  // Where this member walks when patrolling: the squad's goal plus its offset.
  tl::Vec3 patrolPoint() const;

 protected:
  void onStart() override;
  void onFrame() override;
  tl::Component* defenderOnSameObject() const override;
  tl::Component* groupOn(tl::GameObject& parent) const override;
  float defenderSightCut() const override { return 0; }
  bool logsShot(bool onBase) const override { return !onBase; }

 private:
  void patrol();
  void attackAndHold(bool onBase);
  void setAnim(const char* parameter, bool value);
};

}  // namespace enemies
