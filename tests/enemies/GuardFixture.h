#pragma once
// A guard post built in code on walkable ground: a holder with its protected zone (tagged
// "ProtectZone", x scale = diameter) and its group of guards, a passive leader (health and
// resurrection, no gun of its own) and gang bandits placed where a test needs them.
#include <string>
#include <vector>

#include "../player/PlayerFixture.h"
#include "enemies/EnemyAIController.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavSurface.h"
#include "player/ResurrectionController.h"

namespace enemies_test {

using player_test::kEnemyLayer;
using player_test::kPlayerLayer;
using testing_support::kFrame;
using tl::Vec3;

struct GuardPost {
  tl::GameObject* holder = nullptr;
  tl::GameObject* zone = nullptr;
  tl::GameObject* guards = nullptr;
  std::vector<enemies::EnemyAIController*> ai;

  void build(tl::Scene& s, const Vec3& at, float zoneScale) {
    holder = &s.createObject("GuardPost");
    holder->setPosition(at);
    zone = &s.createObject("ProtectZone", holder);
    zone->setTag("ProtectZone");
    zone->setLocalScale(Vec3(zoneScale, 1, zoneScale));
    guards = &s.createObject("Guards", holder);
  }

  enemies::EnemyAIController& addGuard(tl::Scene& s, const Vec3& at, float attackRange = 8, bool vehicle = false) {
    auto& g = s.createObject("Guard" + std::to_string(ai.size() + 1), guards);
    g.setTag("Enemy");
    g.setLayer(kEnemyLayer);
    g.setPosition(at);
    auto& c = g.addComponent<tl::Collider>();
    c.shape = tl::ColliderShape::Capsule;
    c.center = Vec3(0, 1, 0);
    c.radius = 0.4f;
    g.addComponent<tl::NavAgent>().radius = 0.4f;
    g.addComponent<player::EnemyHealth>().healthPoints = 150;
    auto& a = g.addComponent<enemies::EnemyAIController>();
    a.attackRange = attackRange;
    a.damage = 15;
    a.timeBetweenAttacks = 1.2f;
    a.whatIsPlayer.bits = 1u << kPlayerLayer;
    if (vehicle) {
      a.isVehicle = true;
      a.vehicleTower = &s.createObject("Tower", &g);
    } else {
      player_test::animate(g);
      g.getComponent<tl::AnimationController>()->graphFile = player_test::kContent + "/animation/fighter.graph.json";
    }
    ai.push_back(&a);
    return a;
  }
};

inline void addGround(tl::Scene& s) { s.createObject("Ground").addComponent<tl::NavSurface>().size = Vec3(80, 0, 80); }

// The leader stands where a test puts it; it does not shoot back.
inline tl::GameObject& addLeader(tl::Scene& s, const Vec3& at, int hp = 900) {
  auto& leader = s.createObject("Leader");
  leader.setTag("PlayerLeader");
  leader.setLayer(kPlayerLayer);
  leader.setPosition(at);
  leader.addComponent<tl::CharacterMover>();
  player_test::animate(leader);
  leader.addComponent<player::PlayerHealth>().healthPoints = hp;
  auto& rules = s.createObject("LevelRules").addComponent<player::ResurrectionController>();
  rules.playerChar = &leader;
  rules._layerMask.bits = 1u;  // "Default"
  return leader;
}

// A gang bandit: a small sphere, so the zone's edge can be tested to a fraction of a unit.
inline tl::GameObject& addBandit(tl::Scene& s, const Vec3& at, int hp = 120) {
  auto& b = s.createObject("Bandit");
  b.setTag("Player");
  b.setLayer(kPlayerLayer);
  b.setPosition(at);
  auto& c = b.addComponent<tl::Collider>();
  c.shape = tl::ColliderShape::Sphere;
  c.radius = 0.1f;
  b.addComponent<player::PlayerHealth>().healthPoints = hp;
  return b;
}

inline float flat(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

inline int hpOf(tl::GameObject& o) { return o.getComponent<player::PlayerHealth>()->healthPoints; }

}  // namespace enemies_test
