#pragma once
// An enemy squad's roster, on the squad root beside EnemySquadController. Its first child is the
// formation object, whose children are the formation points. Bandits handed over by a barracks
// (or made by the respawn) join on the first free point from point 0, their offset measured from
// point 0; once the whole squad is gone, one new bandit is made at `destinationPoint` after
// `respawnTime` seconds of play, and the player side's busy markers are cleared.
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace player {
class FreePointChecker;
}

namespace enemies {

class EnemyAI;
class EnemySquadController;

class EnemyManager : public tl::Component {
 public:
  std::string_view typeName() const override { return "EnemyManager"; }

  // Level data
  tl::TemplateRef enemyGameObjectBandit;
  tl::Ref<tl::GameObject> destinationPoint;
  float respawnTime = 20;

  // Takes `bandit` into the squad; a full squad refuses it.
  void AddNewEnemyBandit(tl::GameObject& bandit);
  // True when every formation point is busy (the squad is full).
  bool CheckFreePointForNewBandit() const;

  // The members that still exist.
  std::vector<EnemyAI*> members() const;
  int currentNumberOfBandits() const { return currentNumberOfBandits_; }
  tl::GameObject* pointToMove() const { return pointToMove_.tryGet(); }
  const std::vector<tl::Ref<player::FreePointChecker>>& pointCheckers() const { return _pointCheckers; }
  // Seconds counted towards the respawn of a wiped-out squad.
  float respawnClock() const { return time; }
  int respawns() const { return respawns_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void respawn();

  tl::Ref<tl::GameObject> pointToMove_;
  std::vector<tl::Ref<tl::GameObject>> pointsForSpawnedBandits;
  std::vector<tl::Ref<player::FreePointChecker>> _pointCheckers;
  std::vector<tl::Ref<EnemyAI>> enemies;
  int currentNumberOfBandits_ = 0;
  tl::Ref<EnemySquadController> _enemySquadController;
  bool isAddedBandit = false;
  bool warnedNoTemplate_ = false;
  float time = 0;
  int respawns_ = 0;
};

}  // namespace enemies
