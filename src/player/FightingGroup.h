#pragma once
// A side's fighting group as its members see it: the opponents' busy markers, the group-wide
// flags through which one member's fight draws in the rest, the barracks whose bandits on base the
// group is fighting, and the member that heads it. The gang implements it for the player's side;
// an enemy squad does the same for its members.
#include <vector>

#include "platform/scene/Ref.h"

namespace tl {
class Component;
class GameObject;
}  // namespace tl

namespace player {

class BarracksBandits;
class BusyBanditChecker;

class FightingGroup {
 public:
  virtual ~FightingGroup() = default;

  // Refreshes and returns the opponents' busy markers, in hierarchy order.
  virtual const std::vector<BusyBanditChecker*>& GetAllPlayers() = 0;
  virtual bool IsChasingEnemy() const = 0;
  virtual void setIsChasingEnemy(bool v) = 0;
  virtual bool IsBattleOnBase() const = 0;
  virtual void setIsBattleOnBase(bool v) = 0;
  // The barracks fought on base, or nullptr.
  virtual BarracksBandits* foughtBarracks() const = 0;
  // `barracks` is the component that implements BarracksBandits (or nullptr to clear).
  virtual void setFoughtBarracks(tl::Component* barracks) = 0;
  // The member at the head of the group, or nullptr.
  virtual tl::GameObject* LeaderPlayer() const = 0;
};

}  // namespace player
