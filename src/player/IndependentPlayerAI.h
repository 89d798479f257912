#pragma once
// A player bandit standing at its barracks before it joins the gang: it defends the barracks
// against "Enemy" fighters with the combat values of its follower behaviour (sight 0.25 shorter).
#include "player/BarracksDefender.h"

namespace player {

class PlayerMoveLerping;

class IndependentPlayerAI : public BarracksDefender {
 public:
  std::string_view typeName() const override { return "IndependentPlayerAI"; }

 protected:
  GangMember* memberOnSameObject() const override;
};

}  // namespace player
