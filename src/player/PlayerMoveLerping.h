#pragma once
// An ordinary member of the player's gang. It keeps its formation point, fights what it sees and
// what the gang is chasing, joins the gang's fight at a barracks, and drops everything to run back
// to its point when it is more than 9 units from the head bandit.
#include "player/GangMember.h"

namespace player {

class PlayerMoveLerping : public GangMember {
 public:
  std::string_view typeName() const override { return "PlayerMoveLerping"; }

  static constexpr float kRegroupDistance = 9.0f;
  static constexpr float kArrivalThreshold = 0.05f;

  tl::GameObject* LeaderBandit() const { return leaderBandit.tryGet(); }
  void setLeaderBandit(tl::GameObject* head) { leaderBandit = head; }
  // True on the frames this member ran back to its point because the head bandit was too far.
  bool regrouping() const { return regrouping_; }

 protected:
  void onFrame() override;
  tl::Component* defenderOnSameObject() const override;
  tl::Component* groupOn(tl::GameObject& parent) const override;
  float defenderSightCut() const override { return 0.25f; }
  bool joinsUnseenFight() const override { return true; }

 private:
  tl::Ref<tl::GameObject> leaderBandit;
  bool regrouping_ = false;
};

}  // namespace player
