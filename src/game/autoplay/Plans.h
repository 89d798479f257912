#pragma once
// The autoplayer's plans: for each kind of level, the goals in the order it pursues them. Every
// frame it takes the first goal of its level's list that is not done and can be pursued, so a
// goal that comes back (new enemies, dollars landing) is taken up again.
#include <optional>
#include <vector>

#include "game/autoplay/Sight.h"

namespace game::autoplay {

enum class Goal {
  TapToStart,     // tap the start menu, which starts the level
  CloseTownPopUp, // tap the new-town pop-up's button, which gives the time back
  KillEnemies,    // walk up to the nearest enemy and stand while the leader shoots it
  KillGuards,     // the same, for the guards of the bases
  CollectIncome,  // walk into every payment point where dollars lie
  RaiseFlag,      // stand at the flag pole once every base is conquered
  TakeBarracks,   // stand in the capture circle of the nearest barracks not yet ours
  BuyHeadquarters,  // fetch the money lying about, then stand in the headquarters' zone until it is paid
  TakeCache,      // walk into the starter cache
  BuyPub,         // stand in an open pub zone the gun money pays for, until the pub stands
  UpgradeCount,   // stand on the count pad while the money pays for the next upgrade
  CloseRankPopUp, // tap the rank pop-up's button, which gives the time back
  BuyWeaponHouse, // with the money left over, stand in the weapon house's zone until it is paid
  NextLevel,      // tap the level-complete screen's button that goes on to the next level
  LeaveTheYard,   // while a tutorial walls the home in, buy the weapon house that (with a pub) opens it
};
const char* goalName(Goal goal);

struct Plan {
  LevelKind kind;
  std::vector<Goal> goals;
};

// The table of plans, one row per kind of level.
const std::vector<Plan>& plans();
const std::vector<Goal>& goalsFor(LevelKind kind);

// Where a goal sends the leader this frame.
struct Order {
  tl::Vec3 destination{0.0f};
  float arriveWithin = 0.5f;  // the leader stands still (lets go of the stick) this close
  // Standing there this long without the goal moving on, the leader steps out and back in
  // (trigger areas that act only on entering); 0 never.
  float reenterAfter = 0;
  // A tap on this screen point (in pixels) instead of a walk.
  std::optional<tl::Vec2> tap;
};

bool isDone(Goal goal, const Sight& sight);
// Nothing when the goal cannot be pursued now (its place is missing or not usable yet).
std::optional<Order> orderFor(Goal goal, const Sight& sight);

// The goal to pursue now: the first of the level's plan that is not done and has an order.
struct Choice {
  Goal goal;
  Order order;
};
std::optional<Choice> choose(const Sight& sight);

}  // namespace game::autoplay
