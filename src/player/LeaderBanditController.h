#pragma once
// The gang's head bandit, on formation point 0. It fights like a follower but only on what it
// sees itself, and while the gang's moving point is on the move (faster than 0.5 units a second)
// it breaks off every fight to keep its point. Followers regroup around it.
#include "player/GangMember.h"

namespace tl {
class Body;
}

namespace player {

class LeaderBanditController : public GangMember {
 public:
  std::string_view typeName() const override { return "LeaderBanditController"; }

  static constexpr float kMovingSpeed = 0.5f;
  static constexpr float kArrivalThreshold = 0.01f;

  // This bandit heads a moving gang.
  bool isLeader = true;
  // The gang's moving point; its speed tells whether the gang is on the move.
  tl::Ref<tl::Body> destRB;

  tl::Body* DestRb() const { return destRB.tryGet(); }
  void setDestRb(tl::Body* body) { destRB = body; }
  // True on the frames the head bandit followed the moving gang instead of fighting.
  bool followingGang() const { return following_; }

 protected:
  void onFrame() override;
  tl::Component* defenderOnSameObject() const override;
  tl::Component* groupOn(tl::GameObject& parent) const override;
  float defenderSightCut() const override { return 3.0f; }

 private:
  bool following_ = false;
};

}  // namespace player
