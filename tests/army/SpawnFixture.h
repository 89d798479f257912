/*
 * Builds a small level in code for the army tests and hands back pointers into it. load() switches
 * to in-memory saved state, writes the scene as JSON around the HomeArea and EnemyBase templates,
 * puts it at the wanted build index, loads it and runs one frame before looking anything up. The
 * other members then read the live scene through those pointers, so load() must come first, and
 * the pointers serve only while that engine and scene are there. Tests advance time with run(), in
 * whole frames of 1/60 s.
 */
#pragma once
// The home area from the level's own template in a scene of a chosen build index: walkable
// ground, the level wallets, the HomeArea instance (pub 0 bought, pubs 1 and 2 closed) and price
// labels wired to the spawner. Saved state is in memory; `prefs` runs before the scene loads.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "army/UnitLvlUpgradeSystem.h"
#include "army/UnitSpawnController.h"
#include "army/UnitsCountupgradeSystem.h"
#include "army/VehicleCountUpgradeSystem.h"
#include "economy/LevelWallets.h"
#include "facilities/PubLvlHandler.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "player/ArmyAttackController.h"
#include "player/PlayerAIController.h"
#include "player/PlayerHealth.h"
#include "ui/UIManager.h"

namespace army_test {

using nlohmann::json;
using testing_support::kFrame;
using tl::Vec3;
inline const std::string kContent = TURFLINE_CONTENT_DIR;

// The added half rounds to the nearest frame instead of cutting down: 1.9 s gives 114 frames and
// 0.2 s gives 12, even when the float division lands just under the whole number.
inline int frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

struct SpawnScene {
  tl::Engine* engine = nullptr;
  tl::Scene* scene = nullptr;
  army::UnitSpawnController* spawner = nullptr;
  tl::GameObject* home = nullptr;
  tl::GameObject* squad = nullptr;
  tl::Label* countPrice = nullptr;
  tl::Label* levelPrice = nullptr;

  // The home faces one enemy base, Bases/Base1, whose guards (Enemies/Guards1) are one defender of
  // `defenderHp` hit points far in front of the home, so an attack order has something to attack.
  void load(tl::Engine& e, int buildIndex, const std::function<void()>& prefs = {}, int defenderHp = 100000) {
    engine = &e;
    tl::useInMemoryPrefs();
    game::setUpEngine(e, kContent);
    if (prefs) prefs();
    // Each label's id equals its name: the overrides below refer to the id, while the lookups at
    // the end of load() go by the name under Labels.
    json labels = json::array();
    for (const char* name : {"CountPrice", "LevelPrice", "VehPrice0", "VehPrice1", "VehPrice2"})
      labels.push_back({{"id", name}, {"name", name}, {"components", {{{"type", "Label"}}}}});
    auto field = [](const char* f, json v) {
      return json{{"object", ""}, {"component", "UnitSpawnController"}, {"field", f}, {"value", std::move(v)}};
    };
    json homeDoc = {{"template", "templates/HomeArea.json"},
                    {"name", "HomeArea"},
                    {"overrides",
                     {field("requiredMoneyText", {{"ref", "CountPrice"}}), field("requiredGunsText", {{"ref", "LevelPrice"}}),
                      field("requiredMoneyTextVehs", {{{"ref", "VehPrice0"}}, {{"ref", "VehPrice1"}}, {{"ref", "VehPrice2"}}}),
                      {{"object", ""},
                       {"component", "AttackRootController"},
                       {"field", "enemyBases"},
                       {"value", {{{"ref", "base1"}, {"component", "ConquerBaseContoller"}}}}}}}};
    // The guard stands at z = 50, just in front of the base at z = 56. The default 100000 hit
    // points keep it alive through an attack, so that the attack doesn't end early by victory.
    json defender = {{"name", "Defender1"},
                     {"tag", "Enemy"},
                     {"layer", "EnemyLayer"},
                     {"transform", {{"position", {0, 0, 50}}}},
                     {"components",
                      {{{"type", "Collider"}, {"fields", {{"shape", "Capsule"}, {"center", {0, 1, 0}}, {"radius", 0.4}}}},
                       {{"type", "EnemyHealth"}, {"fields", {{"healthPoints", defenderHp}}}}}}};
    // The base finds its defenders through the reference to guards1, so that id must match the
    // Guards1 object made below.
    json base = {{"template", "templates/EnemyBase.json"},
                 {"id", "base1"},
                 {"name", "Base1"},
                 {"transform", {{"position", {0, 0, 56}}}},
                 {"overrides", {{{"object", ""}, {"component", "ConquerBaseContoller"}, {"field", "enemyParent"}, {"value", {{"ref", "guards1"}}}}}}};
    json objects = json::array();
    json guards = {{"id", "guards1"}, {"name", "Guards1"}, {"children", json::array({defender})}};
    objects.push_back({{"name", "Enemies"}, {"children", json::array({guards})}});
    objects.push_back({{"name", "Bases"}, {"children", json::array({base})}});
    objects.push_back({{"name", "Ground"}, {"components", {{{"type", "NavSurface"}, {"fields", {{"size", {140, 0, 140}}}}}}}});
    objects.push_back({{"name", "LevelRules"}, {"components", {{{"type", "MoneyManager"}}, {{"type", "GunMoneySystem"}}}}});
    objects.push_back({{"name", "Labels"}, {"children", labels}});
    objects.push_back(homeDoc);
    auto doc = tl::data::library(kContent).parseScene("scenes/HomeTest.json", {{"name", "HomeTest"}, {"objects", objects}});
    // Fills the indices before the wanted one with empty scenes. For buildIndex 3 the list has
    // four entries: 0 to 2 are empty and 3 is HomeTest.
    std::vector<tl::SceneEntry> list(static_cast<size_t>(buildIndex + 1), tl::SceneEntry{"Empty", [](tl::Scene&) {}});
    // The builder keeps its own copy of the document, so the entry can build the scene again after
    // load() has returned.
    list.back() = tl::SceneEntry{"HomeTest", [doc](tl::Scene& s) { tl::data::buildScene(doc, s); }};
    e.setBuildList(list);
    e.loadScene(buildIndex);
    // The state is static and not part of the scene, so it is set by hand before the first frame
    // runs.
    game::UIManager::currentState = game::UIManager::GameState::Game;
    e.step(kFrame);
    scene = &e.scene();
    home = scene->findObject("HomeArea");
    spawner = home->getComponent<army::UnitSpawnController>();
    squad = scene->findObject("HomeArea/Squad");
    // Pub 0 as its pay zone leaves it once bought: the pub shown.
    pub(0)->setActive(true);
    countPrice = scene->findObject("Labels/CountPrice")->getComponent<tl::Label>();
    levelPrice = scene->findObject("Labels/LevelPrice")->getComponent<tl::Label>();
  }

  void run(float seconds) const { engine->run(frames(seconds)); }
  tl::GameObject* position(int i) const { return scene->findObject("HomeArea/SquadPositions")->child(i); }
  tl::GameObject* vehiclePosition(int i) const { return scene->findObject("HomeArea/VehiclePositions")->child(i); }
  // Counts the open squad positions, whether or not a unit has taken them.
  int activePositions() const {
    int n = 0;
    for (tl::GameObject* p : scene->findObject("HomeArea/SquadPositions")->children()) n += p->activeSelf();
    return n;
  }
  // Closed pubs are inactive, so they are looked up by walking down from the open parent.
  tl::GameObject* pub(int i) const { return scene->findObject("HomeArea/Pubs")->findChild("Pub_" + std::to_string(i)); }
  facilities::PubLvlHandler* pubHandler(int i) const {
    return pub(i)->findChild("PubHouse")->getComponent<facilities::PubLvlHandler>();
  }
  // Infantry only, in the order of the squad's children; tests pair the index in this list with
  // the position index. Children without a PlayerAIController are left out.
  std::vector<tl::GameObject*> units() const {
    std::vector<tl::GameObject*> out;
    for (tl::GameObject* c : squad->children())
      if (auto* ai = c->getComponent<player::PlayerAIController>(); ai && !ai->IsVehicle()) out.push_back(c);
    return out;
  }
  int vehicles() const {
    int n = 0;
    for (tl::GameObject* c : squad->children())
      if (auto* ai = c->getComponent<player::PlayerAIController>(); ai && ai->IsVehicle()) ++n;
    return n;
  }
  // The fallback of -1 tells a key that was never saved from one saved as 0.
  static int saved(keys::IntKey k, int fallback = -1) { return game::savedState().get(k, fallback); }
};

}  // namespace army_test
