#pragma once
// The player's gang, on the gang root. Its first child is the formation object, whose children
// are the formation points (point 0 is the head bandit's); its other children are the members.
// Bandits join from barracks onto a random free point from 1 on; the gang keeps the enemy side's
// busy markers and the fight flags its members share; 3 s after the head bandit is gone a new one
// is made at the moving point.
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "player/FightingGroup.h"

namespace tl {
class Body;
}

namespace player {

class BusyBanditChecker;
class FreePointChecker;
class PlayerMoveLerping;

class PlayerManager : public tl::Component, public FightingGroup {
 public:
  std::string_view typeName() const override { return "PlayerManager"; }

  static constexpr float kNewLeaderDelay = 3.0f;

  // Level data
  tl::Ref<tl::GameObject> enemiesParent;
  tl::TemplateRef playerGameObjectBandit;
  tl::Ref<tl::GameObject> destinationMovingPoint;
  tl::Ref<tl::GameObject> leaderPlayer;

  void AddNewPlayerBandit(tl::GameObject& bandit);
  void AddNewPlayerLeader(tl::GameObject& bandit);
  // Makes `head` the gang's head bandit, as a newly made one: point 0, the follower off and the
  // head-bandit behaviour on with the moving point's body.
  void TakeHeadBandit(tl::GameObject& head);
  // True when every formation point is busy (the gang is full).
  bool CheckFreePointForNewBandit() const;

  // FightingGroup
  const std::vector<BusyBanditChecker*>& GetAllPlayers() override;
  bool IsChasingEnemy() const override { return _isChasingEnemy; }
  void setIsChasingEnemy(bool v) override { _isChasingEnemy = v; }
  bool IsBattleOnBase() const override { return isBattleOnBase; }
  // Clearing the flag ends the fight on base: the barracks fought is forgotten with it.
  void setIsBattleOnBase(bool v) override {
    isBattleOnBase = v;
    if (!v) BanditSpawnController.reset();
  }
  BarracksBandits* foughtBarracks() const override;
  void setFoughtBarracks(tl::Component* barracks) override { BanditSpawnController = barracks; }
  tl::GameObject* LeaderPlayer() const override { return leaderPlayer.tryGet(); }
  void setLeaderPlayer(tl::GameObject* head) { leaderPlayer = head; }

  // The enemy markers of the last refresh that still exist, in hierarchy order.
  std::vector<BusyBanditChecker*> BusyBanditCheckers() const;
  tl::GameObject* pointToMove() const { return pointToMove_.tryGet(); }
  const std::vector<tl::Ref<FreePointChecker>>& pointCheckers() const { return _pointCheckers; }
  // The members that still exist.
  std::vector<PlayerMoveLerping*> members() const;
  int currentNumberOfBandits() const { return currentNumberOfBandits_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void collectPoints();
  // Point 0 for a head bandit, else a random free point from 1 on; -1 when none.
  int choosePoint(bool head) const;
  void join(tl::GameObject& bandit, bool head);
  void makeLeaderLead(tl::GameObject& head);
  void createLeader();

  tl::Ref<tl::GameObject> pointToMove_;
  std::vector<tl::Ref<BusyBanditChecker>> markers_;
  std::vector<BusyBanditChecker*> busyBanditCheckers;
  std::vector<tl::Ref<tl::GameObject>> pointsForSpawnedBandits;
  std::vector<tl::Ref<FreePointChecker>> _pointCheckers;
  std::vector<tl::Ref<PlayerMoveLerping>> players;
  int currentNumberOfBandits_ = 0;
  tl::Ref<tl::Body> destPointRB;
  tl::Ref<tl::Component> BanditSpawnController;
  bool _isChasingEnemy = false;
  bool isBattleOnBase = false;
  bool isAddedBandit = false;
  bool warnedNoTemplate_ = false;
  float time = 0;
};

}  // namespace player
