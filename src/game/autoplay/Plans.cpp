#include "game/autoplay/Plans.h"

#include <limits>

namespace game::autoplay {

namespace {

float flatDistance(const tl::Vec3& a, const tl::Vec3& b) { return glm::length(tl::Vec2(a.x - b.x, a.z - b.z)); }

// The nearest of `places` to the leader (the first of equals), or nullptr.
template <class P>
const P* nearest(const std::vector<P>& places, const tl::Vec3& leader) {
  const P* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const P& p : places) {
    float d = flatDistance(p.position, leader);
    if (d < bestDistance) {
      bestDistance = d;
      best = &p;
    }
  }
  return best;
}

// Close enough that the leader fires by itself, with room for a target that walks.
float shootingDistance(const Sight& s) { return s.sightRange * 0.6f; }

bool ownsABarracks(const Sight& s) {
  for (const Barracks& b : s.barracks)
    if (b.owner == "Player") return true;
  return false;
}

bool allBasesConquered(const Sight& s) { return s.bases > 0 && s.conqueredBases >= s.bases; }

// Into the nearest payment point where dollars lie, or nothing when none do.
std::optional<Order> collectOrder(const Sight& s) {
  std::vector<PayPoint> waiting;
  for (const PayPoint& p : s.payPoints)
    if (p.dollarsLying > 0) waiting.push_back(p);
  if (waiting.empty()) return std::nullopt;
  Order order;
  order.destination = nearest(waiting, s.leader)->position;
  order.arriveWithin = 0.6f;
  order.reenterAfter = 1.5f;  // dollars that land while the leader stands there wait for the next entry
  return order;
}

// A pub zone worth standing in: open, not bought, and paid for by the gun money there is (or
// being paid into right now).
bool buyable(const PubZone& z, const Sight& s) {
  if (z.bought || z.locked) return false;
  return z.paying ? s.gunMoney > 0 : s.gunMoney >= z.remaining;
}

// The count pad pays for its next upgrade with the money there is, or a touch tells that the
// level's cap is already reached.
bool countPadUsable(const CountPad& p, const Sight& s) {
  if (p.maxed) return false;
  if (p.rank >= p.cap) return true;
  return p.paying ? s.money > 0 : s.money >= p.remaining;
}

// Money the level still holds for the leader: guards whose base pays once they are down, dollars
// lying at a payment point, or money in the wallet that buys the squad's next upgrade or the
// weapon house.
bool moneyLeftInTheLevel(const Sight& s) {
  if (!s.guards.empty()) return true;
  for (const PayPoint& p : s.payPoints)
    if (p.dollarsLying > 0) return true;
  if (s.countPad && countPadUsable(*s.countPad, s) && s.countPad->rank < s.countPad->cap) return true;
  return s.weaponHouse && s.weaponHouse->wallet >= s.weaponHouse->price;
}

}  // namespace

const char* goalName(Goal goal) {
  switch (goal) {
    case Goal::KillEnemies: return "kill enemies";
    case Goal::KillGuards: return "kill guards";
    case Goal::CollectIncome: return "collect income";
    case Goal::RaiseFlag: return "raise the flag";
    case Goal::TakeBarracks: return "take barracks";
    case Goal::BuyHeadquarters: return "buy the headquarters";
    case Goal::TakeCache: return "take the cache";
    case Goal::BuyPub: return "buy a pub";
    case Goal::UpgradeCount: return "upgrade the squad";
    case Goal::CloseRankPopUp: return "close the rank pop-up";
    case Goal::BuyWeaponHouse: return "buy the weapon house";
    case Goal::NextLevel: return "go on to the next level";
    case Goal::TapToStart: return "tap to start";
    case Goal::CloseTownPopUp: return "close the new-town pop-up";
    case Goal::LeaveTheYard: return "leave the tutorial yard";
    case Goal::SendArmy: return "army attack";
    case Goal::RocketStrike: return "rocket strike";
    case Goal::SniperShot: return "sniper post";
    case Goal::DriveCar: return "car";
    case Goal::RideBike: return "motorbike";
    case Goal::BuyFacility: return "buy a facility";
    case Goal::UpgradeUnitLevel: return "unit level upgrade";
    case Goal::AddVehicle: return "vehicle upgrade";
    case Goal::Reforge: return "reforger";
    case Goal::Exchange: return "exchanger";
  }
  return "?";
}

const std::vector<Plan>& plans() {
  static const std::vector<Plan> table = {
      // kind of level       goals, first first
      // The start menu and the new-town pop-up come first: the level waits behind them.
      {LevelKind::Targets,  {Goal::TapToStart, Goal::CloseTownPopUp, Goal::RocketStrike, Goal::SniperShot, Goal::KillEnemies}},
      // The headquarters, where a level has them to rebuild, before anything: until then the
      // squad's upgrades pay nothing (see BuyHeadquarters).
      // The special attacks, the car and the army's attack are taken up whenever they are ready
      // and have guards to hit; gun money goes to the pubs first, then to the facilities and the
      // army's pads; money nothing else wants buys guns at the exchanger.
      {LevelKind::Base,     {Goal::TapToStart, Goal::CloseTownPopUp, Goal::NextLevel, Goal::CloseRankPopUp,
                             Goal::BuyHeadquarters, Goal::TakeCache, Goal::RocketStrike, Goal::SniperShot,
                             Goal::BuyPub, Goal::LeaveTheYard, Goal::SendArmy, Goal::DriveCar, Goal::BuyFacility, Goal::RideBike,
                             Goal::AddVehicle, Goal::UpgradeUnitLevel, Goal::KillGuards, Goal::CollectIncome,
                             Goal::UpgradeCount, Goal::BuyWeaponHouse, Goal::Exchange, Goal::Reforge,
                             Goal::RaiseFlag, Goal::KillEnemies}},
      // The last barracks ends the level, so it waits while the level still has money to earn or
      // spend (see TakeBarracks).
      {LevelKind::Barracks, {Goal::TapToStart, Goal::CloseTownPopUp, Goal::NextLevel, Goal::CloseRankPopUp,
                             Goal::BuyHeadquarters, Goal::RocketStrike, Goal::SniperShot, Goal::SendArmy,
                             Goal::DriveCar, Goal::BuyFacility, Goal::RideBike, Goal::AddVehicle,
                             Goal::UpgradeUnitLevel, Goal::TakeBarracks, Goal::KillGuards, Goal::CollectIncome,
                             Goal::UpgradeCount, Goal::BuyWeaponHouse, Goal::Exchange, Goal::Reforge,
                             Goal::KillEnemies}},
  };
  return table;
}

const std::vector<Goal>& goalsFor(LevelKind kind) {
  for (const Plan& p : plans())
    if (p.kind == kind) return p.goals;
  return plans().front().goals;
}

bool isDone(Goal goal, const Sight& s) {
  switch (goal) {
    case Goal::KillEnemies: return s.enemies.empty();
    case Goal::KillGuards: return s.guards.empty();
    case Goal::CollectIncome:
      for (const PayPoint& p : s.payPoints)
        if (p.dollarsLying > 0) return false;
      return true;
    case Goal::RaiseFlag: return !s.flag;  // the level ends when the flag is up
    case Goal::TakeBarracks:
      for (const Barracks& b : s.barracks)
        if (b.owner != "Player") return false;
      return true;
    case Goal::BuyHeadquarters: return !s.headquarters;
    case Goal::TakeCache: return s.caches.empty();
    case Goal::BuyPub:
      for (const PubZone& z : s.pubZones)
        if (buyable(z, s)) return false;
      return true;
    case Goal::UpgradeCount: return !s.countPad || s.countPad->maxed;
    case Goal::CloseRankPopUp: return !s.popUpButton;
    case Goal::BuyWeaponHouse: return !s.weaponHouse;
    case Goal::NextLevel: return !s.nextLevelButton;
    case Goal::TapToStart: return !s.startMenu;
    case Goal::CloseTownPopUp: return !s.townPopUpButton;
    case Goal::LeaveTheYard: return !s.yardWalled;
    default: return isFeatureDone(goal, s);
  }
  return true;
}

std::optional<Order> orderFor(Goal goal, const Sight& s) {
  if (isDone(goal, s)) return std::nullopt;
  Order order;
  switch (goal) {
    case Goal::KillEnemies:
    case Goal::KillGuards: {
      const Place* target = nearest(goal == Goal::KillGuards ? s.guards : s.enemies, s.leader);
      order.destination = target->position;
      order.arriveWithin = shootingDistance(s);
      return order;
    }
    case Goal::CollectIncome: return collectOrder(s);
    case Goal::RaiseFlag:
      if (s.bases > 0 && !allBasesConquered(s)) return std::nullopt;
      if (s.closedGates > 0) return std::nullopt;  // the flag's yard opens with the squad's upgrades
      order.destination = s.flag->position;
      order.arriveWithin = 0.6f;
      order.reenterAfter = 10;  // a leader already there when the flag became usable must come in again
      return order;
    case Goal::TakeBarracks: {
      std::vector<Barracks> open, free;
      for (const Barracks& b : s.barracks)
        if (b.owner != "Player") {
          open.push_back(b);
          if (b.owner == "None") free.push_back(b);
        }
      if (open.size() == 1 && moneyLeftInTheLevel(s)) return std::nullopt;
      // One nobody holds first: it falls to the gang at once, while the enemy's are defended.
      const Barracks* b = nearest(free.empty() ? open : free, s.leader);
      order.destination = b->circle;
      order.arriveWithin = 1.0f;  // the gang gathers round the leader in the circle
      return order;
    }
    case Goal::BuyHeadquarters: {
      // In a barracks level the first barracks comes first: with none of its own the player loses
      // the level once the enemy's squads have taken the rest.
      if (s.kind == LevelKind::Barracks && !ownsABarracks(s)) return std::nullopt;
      const PayZoneSight& hq = *s.headquarters;
      // Short of the price, unless a run under way still has money to take: the dollars lying
      // about first, if there are any (a run stalled on an empty wallet waits for them too).
      if (hq.wallet < hq.price && !(hq.paying && hq.wallet > 0)) return collectOrder(s);
      order.destination = hq.position;
      order.arriveWithin = 0.6f;  // standing still inside lets go of the stick: the release that pays
      // A run stalled by an empty wallet starts again only after leaving and coming back.
      order.reenterAfter = 6;
      return order;
    }
    case Goal::TakeCache:
      order.destination = nearest(s.caches, s.leader)->position;
      order.arriveWithin = 0.4f;
      return order;
    case Goal::BuyPub: {
      std::vector<PubZone> open;
      for (const PubZone& z : s.pubZones)
        if (buyable(z, s)) open.push_back(z);
      order.destination = nearest(open, s.leader)->position;
      order.arriveWithin = 0.5f;  // standing still inside is the release that pays
      return order;
    }
    case Goal::UpgradeCount:
      if (!countPadUsable(*s.countPad, s)) return std::nullopt;
      order.destination = s.countPad->position;
      order.arriveWithin = 0.5f;
      return order;
    case Goal::CloseRankPopUp:
      order.tap = s.popUpButton;
      return order;
    case Goal::LeaveTheYard:
      // The pub that opens the launcher comes first in the plan; what is left is the house.
      if (!s.weaponHouse) return std::nullopt;
      return orderFor(Goal::BuyWeaponHouse, s);
    case Goal::BuyWeaponHouse: {
      const PayZoneSight& house = *s.weaponHouse;
      // Only money that pays for the whole house: a part paid stays paid, but it is money the
      // squad's next upgrade does not get.
      if (house.paying ? house.wallet <= 0 : house.wallet < house.price) return std::nullopt;
      order.destination = house.position;
      order.arriveWithin = 0.6f;  // standing still inside is the release that pays
      order.reenterAfter = 6;
      return order;
    }
    case Goal::NextLevel:
      order.tap = s.nextLevelButton;
      return order;
    case Goal::TapToStart:
      order.tap = s.screenCentre;  // anywhere: the first release starts the level
      return order;
    case Goal::CloseTownPopUp:
      order.tap = s.townPopUpButton;
      return order;
    default: return featureOrderFor(goal, s);
  }
  return std::nullopt;
}

std::optional<Choice> choose(const Sight& s) {
  // A strike, a sniping run or a drive under way is seen through before anything else.
  const Features& f = s.features;
  const bool underWay[] = {f.rocket && f.rocket->striking, f.sniper && f.sniper->sniping, f.car && f.car->driving};
  const Goal runs[] = {Goal::RocketStrike, Goal::SniperShot, Goal::DriveCar};
  for (int i = 0; i < 3; ++i)
    if (underWay[i])
      if (auto order = orderFor(runs[i], s)) return Choice{runs[i], *order};
  for (Goal g : goalsFor(s.kind))
    if (auto order = orderFor(g, s)) return Choice{g, *order};
  return std::nullopt;
}

}  // namespace game::autoplay
