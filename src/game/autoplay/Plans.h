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
  // The home area's other facilities (FeatureGoals.cpp).
  SendArmy,       // stand in the attack zone, then tap the attack button: the army goes for the bases
  RocketStrike,   // stand on the launcher's pad, steer the circle onto the guards, let go
  SniperShot,     // stand on the sniper post's pad, swing the scope onto an enemy, let go
  DriveCar,       // stand on the car's pad, then drive into the enemies until the fuel is gone
  RideBike,       // walk into the motorbike's mount area
  BuyFacility,    // stand in a gun-money facility's zone (garage, bike, reforger, towers) until paid
  UpgradeUnitLevel,  // stand on the unit-level pad while the gun money pays
  AddVehicle,     // stand on the vehicle pad while the gun money pays
  Reforge,        // stand in the reforger's feed zone while the gun money makes weapons
  Exchange,       // stand in the exchanger while money left over buys guns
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
  // The stick as it is to be held this frame instead of a walk (aiming, driving); with `hold`
  // set and no axes, the stick is let go.
  bool hold = false;
  std::optional<tl::Vec2> axes;
  // Never let go on the way: once there, push on toward the destination.
  bool keepPushing = false;
};

bool isDone(Goal goal, const Sight& sight);
// The same for the facility goals (FeatureGoals.cpp).
bool isFeatureDone(Goal goal, const Sight& sight);
std::optional<Order> featureOrderFor(Goal goal, const Sight& sight);
// What the leader has used between two looks at the scene, as the goals that use it: a rocket
// launched, a sniper shot fired, a drive or a ride begun, the army sent, a facility bought, the
// unit level or the vehicles raised, a feed of the reforger or of the exchanger begun.
std::vector<Goal> usedBetween(const Features& before, const Features& now);
// Nothing when the goal cannot be pursued now (its place is missing or not usable yet).
std::optional<Order> orderFor(Goal goal, const Sight& sight);

// The goal to pursue now: the first of the level's plan that is not done and has an order.
struct Choice {
  Goal goal;
  Order order;
};
std::optional<Choice> choose(const Sight& sight);

}  // namespace game::autoplay
