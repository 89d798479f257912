/*
 * Builds a one-base scene as JSON, loads it into the engine and gives tests plain pointers to its
 * main objects. load() comes first: it sets up the engine, merges the options into the scene
 * document, loads it, sets the game state, steps one frame and then finds the objects by name. The
 * other methods read or move what load() found. The pointers belong to the loaded scene and are
 * stale once it is unloaded.
 */
#pragma once
// An enemy base from the level's own templates: the base (building, payment point, dollars),
// its guard group of `guards` simple enemies, the leader (standing, with its money backpack) and
// the main camera with the pick-up sounds. The game state is Game unless a test changes it.
#include <string>
#include <vector>

#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "territory/ConquerBaseContoller.h"
#include "ui/UIManager.h"

namespace territory_test {

using testing_support::kFrame;
using territory::ConquerBaseContoller;
using tl::Vec3;
inline const std::string kContent = TURFLINE_CONTENT_DIR;

struct BaseOptions {
  // With 0 the Guards object is still created, just without children, so the base's enemyParent
  // reference keeps a target.
  int guards = 0;
  int numberOfDollars = 300;
  bool startsConquered = false;
  game::UIManager::GameState state = game::UIManager::GameState::Game;
};

struct BaseScene {
  tl::Scene* scene = nullptr;
  ConquerBaseContoller* base = nullptr;
  tl::GameObject* payPoint = nullptr;
  tl::GameObject* guards = nullptr;
  tl::GameObject* leader = nullptr;

  void load(tl::Engine& engine, const BaseOptions& o) {
    game::setUpEngine(engine, kContent);
    using tl::data::Json;
    Json guardList = Json::array();
    // Guards stand in a row 3 units apart, 6 units short of the base: three of them get x 0, 3 and
    // 6 at z 14, while the base is at z 20.
    for (int i = 0; i < o.guards; ++i)
      guardList.push_back({{"name", "Guard" + std::to_string(i)},
                           {"layer", "EnemyLayer"},
                           {"transform", {{"position", {3.0 * i, 0, 14}}}},
                           {"components", {{{"type", "Collider"}}, {{"type", "EnemyHealth"}, {"fields", {{"healthPoints", 10}}}}}}});
    Json objects = Json::array();
    objects.push_back({{"template", "templates/Leader.json"}, {"name", "Leader"}, {"transform", {{"position", {0, 0, 0}}}}});
    objects.push_back({{"template", "templates/MainCamera.json"}, {"name", "MainCamera"}});
    objects.push_back({{"id", "guards"}, {"name", "Guards"}, {"children", guardList}});
    objects.push_back({{"template", "templates/EnemyBase.json"},
                       {"name", "Base"},
                       {"transform", {{"position", {0, 0, 20}}}},
                       {"overrides",
                        {{{"object", ""}, {"component", "ConquerBaseContoller"}, {"field", "enemyParent"}, {"value", {{"ref", "guards"}}}},
                         {{"object", ""}, {"component", "ConquerBaseContoller"}, {"field", "numberOfDollars"}, {"value", o.numberOfDollars}},
                         {{"object", ""}, {"component", "ConquerBaseContoller"}, {"field", "isConquered"}, {"value", o.startsConquered}}}}});
    auto doc = tl::data::library(kContent).parseScene("scenes/BaseTest.json", {{"name", "BaseTest"}, {"objects", objects}});
    // The lambda holds its own copy of the parsed document, so building the scene does not depend
    // on this function's local.
    engine.loadScene(tl::SceneEntry{"BaseTest", [doc](tl::Scene& s) { tl::data::buildScene(doc, s); }});
    // Set before the first step, so the first frame already runs in the requested state.
    game::UIManager::currentState = o.state;
    engine.step(kFrame);
    scene = &engine.scene();
    base = scene->findObject("Base")->getComponent<ConquerBaseContoller>();
    payPoint = scene->findObject("Base/PayPoint");
    guards = scene->findObject("Guards");
    leader = scene->findObject("Leader");
  }

  // Counts the direct children of the payment point; anything else parented there would be counted
  // too.
  int lying() const { return payPoint->childCount(); }
  // Beside the dollars' landing spot, inside the payment point's area.
  void leaderToPayPoint() const { leader->setPosition(payPoint->position() + Vec3(1.2f, 0, 0)); }
  // Back to the leader's start, 20 units in z from the base.
  void leaderAway() const { leader->setPosition(Vec3(0, 0, 0)); }
};

}  // namespace territory_test
