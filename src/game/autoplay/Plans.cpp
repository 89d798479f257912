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

bool allBasesConquered(const Sight& s) { return s.bases > 0 && s.conqueredBases >= s.bases; }

}  // namespace

const char* goalName(Goal goal) {
  switch (goal) {
    case Goal::KillEnemies: return "kill enemies";
    case Goal::KillGuards: return "kill guards";
    case Goal::CollectIncome: return "collect income";
    case Goal::RaiseFlag: return "raise the flag";
    case Goal::TakeBarracks: return "take barracks";
  }
  return "?";
}

const std::vector<Plan>& plans() {
  static const std::vector<Plan> table = {
      // kind of level       goals, first first
      {LevelKind::Targets,  {Goal::KillEnemies}},
      {LevelKind::Base,     {Goal::KillGuards, Goal::CollectIncome, Goal::RaiseFlag, Goal::KillEnemies}},
      {LevelKind::Barracks, {Goal::TakeBarracks, Goal::KillEnemies, Goal::KillGuards, Goal::CollectIncome}},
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
    case Goal::CollectIncome: {
      std::vector<PayPoint> waiting;
      for (const PayPoint& p : s.payPoints)
        if (p.dollarsLying > 0) waiting.push_back(p);
      order.destination = nearest(waiting, s.leader)->position;
      order.arriveWithin = 0.6f;
      order.reenterAfter = 1.5f;  // dollars that land while the leader stands there wait for the next entry
      return order;
    }
    case Goal::RaiseFlag:
      if (s.bases > 0 && !allBasesConquered(s)) return std::nullopt;
      order.destination = s.flag->position;
      order.arriveWithin = 0.6f;
      order.reenterAfter = 10;  // a leader already there when the flag became usable must come in again
      return order;
    case Goal::TakeBarracks: {
      std::vector<Barracks> open;
      for (const Barracks& b : s.barracks)
        if (b.owner != "Player") open.push_back(b);
      const Barracks* b = nearest(open, s.leader);
      order.destination = b->circle;
      order.arriveWithin = 1.0f;  // the gang gathers round the leader in the circle
      return order;
    }
  }
  return std::nullopt;
}

std::optional<Choice> choose(const Sight& s) {
  for (Goal g : goalsFor(s.kind))
    if (auto order = orderFor(g, s)) return Choice{g, *order};
  return std::nullopt;
}

}  // namespace game::autoplay
