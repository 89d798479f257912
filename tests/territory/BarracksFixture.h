#pragma once
// A barracks from the game's template on walkable ground, with the player's gang (formation
// points, no members) under HomeArea and an enemy squad under Enemies, both linked to it as the
// level data links them, and fighters of either side placed where a test needs them.
#include <string>
#include <vector>

#include "../enemies/SquadFixture.h"
#include "platform/ui/Graphics.h"
#include "player/PlayerManager.h"
#include "player/PlayerMoveLerping.h"
#include "territory/BanditSpawnController.h"
#include "territory/CaptureTriggerHandler.h"

namespace territory_test {

using enemies_test::Vec3;
using testing_support::kFrame;
using Owner = territory::BanditSpawnController::BarracksOwner;

struct BarracksArena {
  tl::Engine engine;
  tl::GameObject* home = nullptr;
  tl::GameObject* gangRoot = nullptr;
  player::PlayerManager* gang = nullptr;
  tl::GameObject* squadRoot = nullptr;
  enemies::EnemyManager* roster = nullptr;
  tl::GameObject* barracks = nullptr;
  territory::BanditSpawnController* spawner = nullptr;
  territory::CaptureTriggerHandler* circle = nullptr;

  // `gangPoints` / `squadPoints`: how many formation points each side has room for.
  explicit BarracksArena(int gangPoints = 4, int squadPoints = 4, int limitCount = 5, bool linkManagers = true) {
    game::UIManager::currentState = game::UIManager::GameState::Game;
    tl::TemplateRef barracksTemplate = enemies_test::enemyTemplate("Barracks");
    engine.moduleOrAdd<tl::NavWorld>();
    testing_support::loadAndStep(engine, [&](tl::Scene& s) {
      enemies_test::addGround(s);
      home = &s.createObject("HomeArea");
      gangRoot = &s.createObject("Gang", home);
      gangRoot->setPosition(Vec3(-20, 0, -20));
      auto& gangFormation = s.createObject("Formation", gangRoot);
      for (int i = 0; i < gangPoints; ++i) {
        auto& p = s.createObject("FP" + std::to_string(i), &gangFormation);
        p.setLocalPosition(Vec3(static_cast<float>(i), 0, 0));
        p.addComponent<player::FreePointChecker>();
      }
      gang = &gangRoot->addComponent<player::PlayerManager>();
      gang->leaderPlayer = &s.createObject("StandInHead");  // no head bandit is made
      auto& enemiesRoot = s.createObject("Enemies");
      gang->enemiesParent = &enemiesRoot;
      squadRoot = &s.createObject("Squad", &enemiesRoot);
      squadRoot->setPosition(Vec3(20, 0, 20));
      auto& squadFormation = s.createObject("Formation", squadRoot);
      squadFormation.setPosition(Vec3(20, 0, 20));
      for (int i = 0; i < squadPoints; ++i) {
        auto& p = s.createObject("FP" + std::to_string(i), &squadFormation);
        p.setLocalPosition(Vec3(static_cast<float>(i), 0, 0));
        p.addComponent<player::FreePointChecker>();
      }
      auto& squad = squadRoot->addComponent<enemies::EnemySquadController>();
      squad.playersParent = home;
      roster = &squadRoot->addComponent<enemies::EnemyManager>();
      roster->enemyGameObjectBandit = enemies_test::enemyTemplate("EnemyBandit");
      roster->respawnTime = 1000;
      auto& barracksRoot = s.createObject("Barracks");
      barracks = &barracksTemplate.instantiate(s, Vec3(0, 0, 0), &barracksRoot);
      spawner = barracks->getComponent<territory::BanditSpawnController>();
      spawner->limitCount = limitCount;
      if (linkManagers) {
        spawner->_playerManager = gang;
        spawner->enemyManager = roster;
      }
      circle = barracks->child(0)->getComponent<territory::CaptureTriggerHandler>();
    });
  }
  ~BarracksArena() { game::UIManager::currentState = game::UIManager::GameState::None; }

  tl::Scene& scene() { return engine.scene(); }
  void run(float seconds) { engine.run(static_cast<int>(seconds / kFrame + 0.5f)); }
  Owner owner() const { return spawner->CurrentBarracksOwner(); }
  int standing() const { return static_cast<int>(spawner->BanditsOnBase().size()); }
  std::string label() const {
    return barracks->findChild("CountLabel")->child(0)->getComponent<tl::Label>()->text;
  }

  static bool near(const tl::Color& a, const tl::Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
  }
  // A fighter that does not move or shoot: tagged for its side, on its side's layer, under the
  // gang or the squad (as a member stands), with plenty of hit points.
  tl::GameObject& fighter(bool player, const Vec3& at, int hp = 100000) {
    auto& f = scene().createObject(player ? "PlayerFighter" : "EnemyFighter", player ? gangRoot : squadRoot);
    f.setTag(player ? "Player" : "Enemy");
    f.setLayer(player ? player_test::kPlayerLayer : player_test::kEnemyLayer);
    f.setPosition(at);
    auto& c = f.addComponent<tl::Collider>();
    c.shape = tl::ColliderShape::Capsule;
    c.center = Vec3(0, 1, 0);
    c.radius = 0.4f;
    if (player) f.addComponent<player::PlayerHealth>().healthPoints = hp;
    else f.addComponent<player::EnemyHealth>().healthPoints = hp;
    f.addComponent<player::BusyBanditChecker>();
    return f;
  }
  // The barracks taken by `player`'s side through a member that enters and is then removed.
  void takeFor(bool player) {
    tl::GameObject& f = fighter(player, Vec3(0, 0, 0));
    run(0.1f);
    scene().destroy(f);
    run(1.2f);  // past the recolouring
  }
};

}  // namespace territory_test
