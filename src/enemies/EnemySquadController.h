#pragma once
// An enemy squad, on the squad root beside its roster (EnemyManager). While nobody is fought, the
// squad walks from barracks to barracks: every `timeBetweenWalking` seconds of play it picks the
// gathering point (the child tagged "AwaitPoint") of a random barracks under `buildingsParent`,
// moves its formation object (its first child) there, and each member runs to its own point
// around it. It holds the player side's busy markers and the two chase flags through which one
// member's fight draws in the whole squad.
#include <vector>

#include "enemies/SquadGoal.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "player/FightingGroup.h"

namespace player {
class BusyBanditChecker;
}

namespace enemies {

class EnemySquadController : public tl::Component, public SquadGoal, public player::FightingGroup {
 public:
  std::string_view typeName() const override { return "EnemySquadController"; }

  static constexpr const char* kAwaitPointTag = "AwaitPoint";

  // Level data
  tl::Vec3 walkPoint{0.0f};
  tl::Ref<tl::GameObject> playersParent;
  tl::Ref<tl::GameObject> buildingsParent;
  float timeBetweenWalking = 5;

  // SquadGoal
  bool IsWalkPointSet() const override { return isWalkPointSet; }
  void setIsWalkPointSet(bool set) override { isWalkPointSet = set; }
  tl::Vec3 WalkPoint() const override { return walkPoint; }
  void setWalkPoint(const tl::Vec3& point) { walkPoint = point; }

  bool IsChasingPlayer() const { return _isChasingPlayer; }
  void setIsChasingPlayer(bool v) { _isChasingPlayer = v; }
  bool IsChasingPlayerOnBase() const { return isChasingPlayerOnBase; }
  // Clearing the flag ends the fight on base: the barracks fought is forgotten with it.
  void setIsChasingPlayerOnBase(bool v) {
    isChasingPlayerOnBase = v;
    if (!v) foughtBarracks_.reset();
  }
  // The player side's markers of the last refresh that still exist, in hierarchy order.
  std::vector<player::BusyBanditChecker*> BusyBanditCheckers() const;

  // FightingGroup: the squad as its members see it.
  const std::vector<player::BusyBanditChecker*>& GetAllPlayers() override;
  bool IsChasingEnemy() const override { return _isChasingPlayer; }
  void setIsChasingEnemy(bool v) override { _isChasingPlayer = v; }
  bool IsBattleOnBase() const override { return isChasingPlayerOnBase; }
  void setIsBattleOnBase(bool v) override { setIsChasingPlayerOnBase(v); }
  // The barracks whose bandits on base the squad fights (the one the last member to choose saw);
  // the fight ends when nobody stands there any more, or when the chase flag is cleared.
  player::BarracksBandits* foughtBarracks() const override;
  void setFoughtBarracks(tl::Component* barracks) override { foughtBarracks_ = barracks; }
  tl::GameObject* LeaderPlayer() const override { return nullptr; }  // a squad has no head

  tl::GameObject* enemySquadPosesTransform() const { return enemySquadPosesTransform_.tryGet(); }
  // The gathering points of the barracks found at start (entries of barracks without one are
  // empty handles).
  const std::vector<tl::Ref<tl::GameObject>>& barracksPoints() const { return barracksPoints_; }
  float currentTimeBetweenWalking() const { return currentTimeBetweenWalking_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void chooseGoal();

  std::vector<tl::Ref<player::BusyBanditChecker>> markers_;
  std::vector<player::BusyBanditChecker*> busyBanditCheckers;
  bool isWalkPointSet = false;
  bool _isChasingPlayer = false;
  bool isChasingPlayerOnBase = false;
  float time = 0;
  std::vector<tl::Ref<tl::GameObject>> barracks;
  std::vector<tl::Ref<tl::GameObject>> barracksPoints_;
  tl::Ref<tl::GameObject> enemySquadPosesTransform_;
  float currentTimeBetweenWalking_ = 0;
  tl::Ref<tl::Component> foughtBarracks_;
};

}  // namespace enemies
