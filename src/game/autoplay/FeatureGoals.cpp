// The goals for the home area's other facilities and the army's attack: when each pays, and how
// the leader goes about it (see Plans.h for the goals themselves).
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/autoplay/Plans.h"

namespace game::autoplay {

namespace {

float flatDistance(const tl::Vec3& a, const tl::Vec3& b) { return glm::length(tl::Vec2(a.x - b.x, a.z - b.z)); }

// The most guards one circle of `radius` covers, among those within `reach` of `from`, and
// where the circle goes: for each guard, the middle of the guards around it, and how many of
// them a circle there holds.
struct Cluster {
  int count = 0;
  tl::Vec3 centre{0.0f};
};
Cluster bestCluster(const std::vector<Place>& guards, const tl::Vec3& from, float reach, float radius) {
  Cluster best;
  for (const Place& seed : guards) {
    if (flatDistance(seed.position, from) > reach) continue;
    tl::Vec3 sum{0.0f};
    int around = 0;
    for (const Place& other : guards)
      if (flatDistance(other.position, seed.position) <= 1.6f * radius) {
        sum += other.position;
        ++around;
      }
    const tl::Vec3 centre = sum / static_cast<float>(around);
    if (flatDistance(centre, from) > reach) continue;
    int inside = 0;
    for (const Place& other : guards) inside += flatDistance(other.position, centre) <= 0.9f * radius;
    if (inside > best.count) best = Cluster{inside, centre};
  }
  return best;
}

// Strikes are worth the walk to the launcher for two guards or more under one circle.
constexpr int kStrikeWorthIt = 2;
// Enemies this near the sniper post or the car's pad make the trip worth it.
constexpr float kSniperRange = 60;
constexpr float kCarRange = 50;
constexpr int kReforgedEnough = 3;
// The launcher, the sniper post and the car are not worth a walk back from farther than this.
constexpr float kWalkToPad = 30;

Order standIn(const tl::Vec3& at, float within = 0.5f, float reenterAfter = 6) {
  Order order;
  order.destination = at;
  order.arriveWithin = within;  // standing still inside lets go of the stick: the release that starts it
  order.reenterAfter = reenterAfter;
  return order;
}

Order holdStick(std::optional<tl::Vec2> axes) {
  Order order;
  order.hold = true;
  order.axes = axes;
  return order;
}

// The stick that moves the rocket's circle toward `target` (world axes), or a let-go once it is
// over it.
std::optional<tl::Vec2> circleStick(const tl::Vec3& circle, const tl::Vec3& target) {
  const tl::Vec2 d(target.x - circle.x, target.z - circle.z);
  const float len = glm::length(d);
  if (len < 0.4f) return std::nullopt;
  return glm::normalize(d) * std::clamp(len / 2.0f, 0.25f, 1.0f);
}

const Place* nearestTo(const std::vector<Place>& places, const tl::Vec3& from, float within) {
  const Place* best = nullptr;
  float bestDistance = within;
  for (const Place& p : places) {
    const float d = flatDistance(p.position, from);
    if (d <= bestDistance) {
      bestDistance = d;
      best = &p;
    }
  }
  return best;
}

float degrees(float radians) { return radians * 57.2957795f; }
float wrap(float deg) {
  while (deg > 180) deg -= 360;
  while (deg < -180) deg += 360;
  return deg;
}

// The stick that swings the scope from `forward` toward `target` seen from `eye`, or a let-go
// once the line of the shot passes through it. The joystick turns the yaw right and the pitch up.
std::optional<tl::Vec2> scopeStick(const tl::Vec3& eye, const tl::Vec3& forward, const tl::Vec3& target) {
  const tl::Vec3 to = target - eye;
  const float dist = glm::length(to);
  if (dist < 0.01f) return std::nullopt;
  const tl::Vec3 want = to / dist;
  const float yawError = wrap(degrees(std::atan2(want.x, want.z) - std::atan2(forward.x, forward.z)));
  const float pitchUpError = degrees(std::asin(std::clamp(want.y, -1.0f, 1.0f)) - std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
  // Within the fighter's half width at that distance the shot hits.
  const float tolerance = degrees(std::atan2(0.35f, dist));
  if (std::abs(yawError) < tolerance && std::abs(pitchUpError) < tolerance) return std::nullopt;
  const auto axis = [](float error) {
    if (std::abs(error) < 0.05f) return 0.0f;
    const float a = std::clamp(error / 8.0f, -1.0f, 1.0f);
    return std::abs(a) < 0.1f ? std::copysign(0.1f, a) : a;  // above the scope's dead zone
  };
  return tl::Vec2(axis(yawError), axis(pitchUpError));
}

// Where the car heads: the nearest guard, else the nearest enemy, else nowhere.
const Place* carTarget(const Sight& s) {
  if (const Place* g = nearestTo(s.guards, s.leader, std::numeric_limits<float>::infinity())) return g;
  return nearestTo(s.enemies, s.leader, std::numeric_limits<float>::infinity());
}

bool countPadDone(const Sight& s) { return !s.countPad || s.countPad->maxed || s.countPad->rank >= s.countPad->cap; }

// Something still to be had for gun money.
bool gunsWanted(const Features& f) { return !f.zones.empty() || f.levelPad || f.vehiclePad || f.reforger; }

bool affordable(const GunPad& pad, int gunMoney) { return pad.paying ? gunMoney > 0 : gunMoney >= pad.price; }

// The squad is big enough to send: two thirds of its positions, and at least three.
bool squadReady(const AttackZoneSight& a) { return a.units >= std::max(3, std::min(a.positions, 24) * 2 / 3); }

// Spending on the army and the facilities pays only while there is fighting left: guards standing,
// or in a barracks level a barracks still to take.
bool fightLeft(const Sight& s) {
  if (!s.guards.empty()) return true;
  if (s.kind != LevelKind::Barracks) return false;
  for (const Barracks& b : s.barracks)
    if (b.owner != "Player") return true;
  return false;
}

bool untried(const Sight& s, Goal g) { return (s.features.untried >> static_cast<unsigned>(g)) & 1u; }

// Gun money pays while there is fighting left; after that only for a facility the leader has
// not used yet in this run (once each, so that a campaign sees every one).
bool spendingPays(const Sight& s, Goal use) { return fightLeft(s) || untried(s, use); }
// What a zone's facility is used by.
Goal useOf(const std::string& kind) {
  if (kind == "CarUnlockController") return Goal::DriveCar;
  if (kind == "MotocycleUnlockController") return Goal::RideBike;
  return Goal::Reforge;
}
bool anythingUntried(const Sight& s) {
  for (Goal g : {Goal::DriveCar, Goal::RideBike, Goal::UpgradeUnitLevel, Goal::AddVehicle, Goal::Reforge})
    if (untried(s, g)) return true;
  return false;
}

// The car first (it fights), then the bike, the reforger and the towers, by what the gun money buys.
int facilityRank(const std::string& kind) {
  if (kind == "CarUnlockController") return 0;
  if (kind == "MotocycleUnlockController") return 1;
  if (kind == "WeaponReforgerUnlockController") return 2;
  return 3;
}

}  // namespace

bool isFeatureDone(Goal goal, const Sight& s) {
  const Features& f = s.features;
  switch (goal) {
    case Goal::SendArmy: return !f.attackZone || f.attackZone->started;
    case Goal::RocketStrike: return !f.rocket || (!f.rocket->striking && !f.rocket->ready);
    case Goal::SniperShot: return !f.sniper || (!f.sniper->sniping && !f.sniper->ready);
    case Goal::DriveCar: return !f.car || (!f.car->driving && (!f.car->ready || !f.car->home));
    case Goal::RideBike: return !f.bikeMount || f.riding;
    case Goal::BuyFacility: return f.zones.empty();
    case Goal::UpgradeUnitLevel: return !f.levelPad;
    case Goal::AddVehicle: return !f.vehiclePad;
    case Goal::Reforge: return !f.reforger;
    case Goal::Exchange: return !f.exchanger || (s.money < 10 && !f.exchangedGuns);
    default: return true;
  }
}

std::optional<Order> featureOrderFor(Goal goal, const Sight& s) {
  if (isFeatureDone(goal, s)) return std::nullopt;
  // While a tutorial walls the home in, only the launcher inside the wall can be reached.
  if (s.yardWalled && goal != Goal::RocketStrike) return std::nullopt;
  const Features& f = s.features;
  switch (goal) {
    case Goal::SendArmy: {
      const AttackZoneSight& a = *f.attackZone;
      if (f.attackButton) {
        Order order;
        order.tap = f.attackButton;
        return order;
      }
      if (s.guards.empty() || !squadReady(a)) return std::nullopt;
      return standIn(a.position, 0.5f, 3);
    }
    case Goal::RocketStrike: {
      const RocketSight& r = *f.rocket;
      const float reach = r.reach > 0 ? r.reach - 1 : std::numeric_limits<float>::infinity();
      const Cluster c = bestCluster(s.guards.empty() ? s.enemies : s.guards, r.muzzle, reach, r.radius);
      if (r.aiming) return holdStick(c.count > 0 ? circleStick(r.circle, c.centre) : std::nullopt);
      if (r.striking) return holdStick(std::nullopt);  // the rocket flies: hands off
      if (!s.inGame || flatDistance(s.leader, r.position) > kWalkToPad || c.count < kStrikeWorthIt ||
          (s.guards.empty() && c.count < 3))
        return std::nullopt;
      return standIn(r.position, 0.4f, 3);
    }
    case Goal::SniperShot: {
      const SniperSight& sn = *f.sniper;
      if (sn.aiming) {
        const Place* target = nearestTo(s.guards.empty() ? s.enemies : s.guards, sn.eye, 90);
        if (!target) target = nearestTo(s.enemies, sn.eye, 90);
        auto st = target ? scopeStick(sn.eye, sn.forward, target->position + tl::Vec3(0, 1, 0)) : std::nullopt;
        return holdStick(st);
      }
      if (sn.sniping) return holdStick(std::nullopt);
      if (!s.inGame || flatDistance(s.leader, sn.position) > kWalkToPad || !nearestTo(s.enemies, sn.position, kSniperRange))
        return std::nullopt;
      return standIn(sn.position, 0.4f, 3);
    }
    case Goal::DriveCar: {
      const CarSight& car = *f.car;
      if (car.driving) {
        Order order;
        const Place* target = carTarget(s);
        order.destination = target ? target->position : car.position + tl::Vec3(20, 0, 0);
        order.arriveWithin = 0.01f;
        order.keepPushing = true;  // the drive lasts as long as the finger is down; the fuel ends it
        return order;
      }
      if (!s.inGame || flatDistance(s.leader, car.position) > kWalkToPad || !nearestTo(s.enemies, car.position, kCarRange))
        return std::nullopt;
      return standIn(car.position, 0.4f, 3);
    }
    case Goal::RideBike:
      if (!spendingPays(s, Goal::RideBike)) return std::nullopt;
      return standIn(f.bikeMount->position, 0.5f, 2);
    case Goal::BuyFacility: {
      const FacilityZone* best = nullptr;
      for (const FacilityZone& z : f.zones)
        if (spendingPays(s, useOf(z.kind)) && (z.paying ? s.gunMoney > 0 : s.gunMoney >= z.price) && (!best || facilityRank(z.kind) < facilityRank(best->kind)))
          best = &z;
      if (!best) return std::nullopt;
      return standIn(best->position, 0.6f, 6);
    }
    case Goal::UpgradeUnitLevel:
      if (!spendingPays(s, Goal::UpgradeUnitLevel) || !affordable(*f.levelPad, s.gunMoney)) return std::nullopt;
      return standIn(f.levelPad->position, 0.5f, 6);
    case Goal::AddVehicle:
      if (!spendingPays(s, Goal::AddVehicle) || !affordable(*f.vehiclePad, s.gunMoney)) return std::nullopt;
      return standIn(f.vehiclePad->position, 0.5f, 6);
    case Goal::Reforge:
      if (!spendingPays(s, Goal::Reforge)) return std::nullopt;
      // A few weapons for the next units: a weapon takes seconds of feeding.
      if (f.reforged >= kReforgedEnough) return std::nullopt;
      if (f.reforging ? s.gunMoney <= 0 : (f.reforgePrice <= 0 || s.gunMoney < f.reforgePrice)) return std::nullopt;
      return standIn(f.reforger->position, 0.5f, 6);
    case Goal::Exchange:
      // The guns it made lie on its stack until the leader walks in.
      if (!f.exchanging && f.exchangedGuns && (s.money < 100 || !gunsWanted(f) || !countPadDone(s)))
        return standIn(f.exchangedGuns->position, 0.6f, 1.5f);
      // Only money nothing else in the level wants, while guns still buy something.
      if (!f.exchanging && (s.money < 100 || !(fightLeft(s) || anythingUntried(s)) || !countPadDone(s) || s.weaponHouse || s.headquarters || !gunsWanted(f)))
        return std::nullopt;
      return standIn(f.exchanger->position, 0.5f, 6);
    default: return std::nullopt;
  }
}

std::vector<Goal> usedBetween(const Features& before, const Features& now) {
  std::vector<Goal> used;
  if (before.rocket && now.rocket && before.rocket->aiming && !now.rocket->aiming && now.rocket->striking)
    used.push_back(Goal::RocketStrike);
  if (before.sniper && now.sniper && before.sniper->aiming && !now.sniper->aiming) used.push_back(Goal::SniperShot);
  if (before.car && now.car && !before.car->driving && now.car->driving) used.push_back(Goal::DriveCar);
  if (!before.riding && now.riding) used.push_back(Goal::RideBike);
  if (before.attackZone && now.attackZone && !before.attackZone->started && now.attackZone->started)
    used.push_back(Goal::SendArmy);
  for (const FacilityZone& z : before.zones) {
    bool still = false;
    for (const FacilityZone& n : now.zones) still = still || n.object == z.object;
    if (!still && z.paying) used.push_back(Goal::BuyFacility);  // paid off in this frame
  }
  if (before.unitLevel >= 0 && now.unitLevel > before.unitLevel) used.push_back(Goal::UpgradeUnitLevel);
  if (before.vehicles >= 0 && now.vehicles > before.vehicles) used.push_back(Goal::AddVehicle);
  if (!before.reforging && now.reforging) used.push_back(Goal::Reforge);
  if (!before.exchanging && now.exchanging) used.push_back(Goal::Exchange);
  return used;
}

}  // namespace game::autoplay
