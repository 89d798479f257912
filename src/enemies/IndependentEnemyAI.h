#pragma once
// An enemy bandit standing at its barracks before it joins a squad: it defends the barracks
// against "Player"-tagged fighters (never the leader) with its own combat values, looking for
// them within 5 units on every frame one is in sight and out of its reach.
#include "player/BarracksDefender.h"

namespace enemies {

class IndependentEnemyAI : public player::BarracksDefender {
 public:
  std::string_view typeName() const override { return "IndependentEnemyAI"; }

  static constexpr float kTargetSearchRadius = 5.0f;

  IndependentEnemyAI() {
    targetTag = "Player";
    sightRange = 7;
    attackRange = 4;
    damage = 12;
    timeBetweenAttacks = 1.2f;
  }

 protected:
  // Its values are its own level data, not its squad member's.
  player::GangMember* memberOnSameObject() const override { return nullptr; }
  float targetSearchRadius() const override { return kTargetSearchRadius; }
  bool searchesOnlyWithoutTarget() const override { return false; }
};

}  // namespace enemies
