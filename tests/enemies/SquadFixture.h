#pragma once
// An enemy squad built in code on walkable ground: the squad root with EnemySquadController and
// EnemyManager, its formation object and points, a respawn marker, the barracks whose gathering
// points it walks to, and the player side's parent holding fighters with busy markers. Bandits
// come from the game's own enemy templates.
#include <string>
#include <vector>

#include "GuardFixture.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySquadController.h"
#include "enemies/IndependentEnemyAI.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "platform/navigation/NavWorld.h"
#include "player/BusyBanditChecker.h"
#include "player/FreePointChecker.h"
#include "ui/UIManager.h"

namespace enemies_test {

inline tl::TemplateRef enemyTemplate(const std::string& name) {
  tl::registerPlatformTypes();
  game::registerGameTypes();
  tl::TemplateRef t;
  t.path = "templates/" + name + ".json";
  t.asset = tl::data::library(player_test::kContent).loadTemplate(t.path);
  return t;
}

struct SquadArena {
  tl::Engine engine;
  tl::GameObject* players = nullptr;
  tl::GameObject* barracksRoot = nullptr;
  tl::GameObject* root = nullptr;
  tl::GameObject* formation = nullptr;
  tl::GameObject* spawnMarker = nullptr;
  tl::GameObject* respawnPoint = nullptr;
  enemies::EnemySquadController* squad = nullptr;
  enemies::EnemyManager* roster = nullptr;
  std::vector<tl::GameObject*> points;

  // `pointOffsets`: the formation points, point 0 first; `gathering`: one barracks per entry,
  // each with its gathering point there.
  explicit SquadArena(std::vector<Vec3> pointOffsets = {{0, 0, 0}, {-2, 0, -1.5f}, {2, 0, -1.5f}, {-3.5f, 0, -3}, {3.5f, 0, -3}},
                      std::vector<Vec3> gathering = {{0, 0, 30}}, float respawnTime = 10) {
    game::UIManager::currentState = game::UIManager::GameState::Game;
    tl::TemplateRef bandit = enemyTemplate("EnemyBandit");
    engine.moduleOrAdd<tl::NavWorld>();
    testing_support::loadAndStep(engine, [&](tl::Scene& s) {
      addGround(s);
      players = &s.createObject("HomeArea");
      barracksRoot = &s.createObject("Barracks");
      for (size_t i = 0; i < gathering.size(); ++i) {
        auto& k = s.createObject("K" + std::to_string(i + 1), barracksRoot);
        k.setPosition(gathering[i] + Vec3(0, 0, 4));
        auto& await = s.createObject("AwaitPoint", &k);
        await.setTag("AwaitPoint");
        await.setPosition(gathering[i]);
      }
      spawnMarker = &s.createObject("SquadSpawn");
      spawnMarker->setPosition(Vec3(-20, 0, 0));
      respawnPoint = &s.createObject("RespawnPoint", spawnMarker);
      respawnPoint->setLocalPosition(Vec3(3, 0, 3));  // reset to the marker's origin on respawn
      root = &s.createObject("Squad");
      formation = &s.createObject("Formation", root);
      for (size_t i = 0; i < pointOffsets.size(); ++i) {
        auto& p = s.createObject("FP" + std::to_string(i), formation);
        p.setLocalPosition(pointOffsets[i]);
        p.addComponent<player::FreePointChecker>();
        points.push_back(&p);
      }
      squad = &root->addComponent<enemies::EnemySquadController>();
      squad->playersParent = players;
      squad->buildingsParent = barracksRoot;
      roster = &root->addComponent<enemies::EnemyManager>();
      roster->enemyGameObjectBandit = bandit;
      roster->destinationPoint = respawnPoint;
      roster->respawnTime = respawnTime;
    });
  }
  ~SquadArena() { game::UIManager::currentState = game::UIManager::GameState::None; }

  tl::Scene& scene() { return engine.scene(); }
  void run(float seconds) { engine.run(static_cast<int>(seconds / kFrame + 0.5f)); }
  tl::GameObject& spawn(const std::string& templateName, const Vec3& at) {
    return enemyTemplate(templateName).instantiate(scene(), at);
  }
  // A bandit from the barracks template handed to the roster.
  tl::GameObject& member(const Vec3& at) {
    tl::GameObject& b = spawn("EnemyBandit", at);
    roster->AddNewEnemyBandit(b);
    return b;
  }
  // A player-side fighter with a busy marker under the players' parent.
  tl::GameObject& fighter(const std::string& name, const Vec3& at, int hp = 120) {
    tl::GameObject& f = addBandit(scene(), at, hp);
    f.setName(name);
    f.setParent(players);
    f.addComponent<player::BusyBanditChecker>();
    return f;
  }
  int pointOf(const tl::GameObject& bandit) const {
    for (size_t i = 0; i < points.size(); ++i)
      if (points[i]->getComponent<player::FreePointChecker>()->BanditOnThisPoint() == &bandit) return static_cast<int>(i);
    return -1;
  }
};

inline enemies::EnemyAI& aiOf(tl::GameObject& b) { return *b.getComponent<enemies::EnemyAI>(); }
inline bool busy(tl::GameObject& f) { return f.getComponent<player::BusyBanditChecker>()->IsFighting(); }

}  // namespace enemies_test
