/*
 * Writes a small battle as a JSON scene, loads it into the caller's engine and keeps pointers to
 * the parts that tests drive or check. A test fills in ArmyOptions, calls ArmyScene::load once,
 * then moves the leader and the finger with the helpers and reads the results from the pointers.
 * The helpers run a few frames themselves, so their effect can be checked as soon as they return.
 * The pointers belong to the loaded scene and are of no use once the engine has replaced it, and
 * the engine must outlive every use of the ArmyScene.
 */
#pragma once
// The army from the level's own templates: walkable ground, the leader, a home (HomeArea) with
// the base order, a squad of army units and the attack zone with its button, flash and battle
// cries, and enemy bases whose defenders are plain enemies that stand still. The game state is
// Game.
#include <string>
#include <vector>

#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/Content.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "player/ArmyAttackController.h"
#include "player/AttackRootController.h"
#include "player/AttackSoundsManager.h"
#include "player/AttackUIButton.h"
#include "player/EnemyHealth.h"
#include "player/PlayerAIController.h"
#include "player/PlayerHealth.h"
#include "territory/ConquerBaseContoller.h"
#include "ui/UIManager.h"

namespace army_test {

using testing_support::kFrame;
using tl::Vec3;
using nlohmann::json;
inline const std::string kContent = TURFLINE_CONTENT_DIR;
// Used both to place the zone and to send the leader into it, so the two cannot drift apart.
inline const Vec3 kZoneAt(-7, 0, 6);
// The attack button's centre on the default 1080 x 1920 screen.
inline const tl::Vec2 kButtonAt(890, 1180);

// Adding 0.5 rounds to the nearest frame. Without it, a quotient such as 5.9999 would be cut to 5
// and a run would end a frame early. Meant for times of zero or more.
inline int frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

struct BaseSpec {
  Vec3 at;
  std::vector<Vec3> defenders;  // relative to the base
  // Health of each defender, not of the base as a whole.
  int hp = 10;
};

// Tests set single fields by name, as in {.units = 2}, which needs this to stay a plain aggregate
// without constructors. The defaults give three units against one base with two defenders at (-2,
// 0, 24) and (2, 0, 24).
struct ArmyOptions {
  int units = 3;
  std::string unitTemplate = "templates/ArmyUnit_T0.json";
  std::vector<BaseSpec> bases = {{Vec3(0, 0, 30), {Vec3(-2, 0, -6), Vec3(2, 0, -6)}}};
  Vec3 leaderAt{0, 0, 0};
  // More scene-root objects (template instances and the like).
  std::vector<json> extraObjects{};
};

inline json instance(const std::string& tmpl, const std::string& name, const Vec3& at) {
  return {{"template", tmpl}, {"name", name}, {"transform", {{"position", {at.x, at.y, at.z}}}}};
}

struct ArmyScene {
  tl::Engine* engine = nullptr;
  tl::Scene* scene = nullptr;
  tl::GameObject* leader = nullptr;
  tl::GameObject* squad = nullptr;
  player::ArmyAttackController* zone = nullptr;
  player::AttackUIButton* button = nullptr;
  tl::Image* buttonImage = nullptr;
  tl::Image* flash = nullptr;
  player::AttackSoundsManager* cries = nullptr;
  player::AttackRootController* order = nullptr;
  // Runs parallel to groups: index 0 is Base1 with Guards1, index 1 is Base2 with Guards2.
  std::vector<territory::ConquerBaseContoller*> bases;
  std::vector<tl::GameObject*> groups;

  // Call it once per ArmyScene, since bases and groups are appended to and not cleared. The
  // objects refer to each other by id in the JSON, so the ids written here and the refs to them
  // have to agree.
  void load(tl::Engine& e, const ArmyOptions& o) {
    engine = &e;
    game::setUpEngine(e, kContent);
    json objects = json::array();
    objects.push_back({{"name", "Ground"}, {"components", {{{"type", "NavSurface"}, {"fields", {{"size", {140, 0, 140}}}}}}}});
    objects.push_back(instance("templates/Leader.json", "Leader", o.leaderAt));
    json enemies = json::array(), baseList = json::array(), baseOrder = json::array();
    for (size_t b = 0; b < o.bases.size(); ++b) {
      const BaseSpec& spec = o.bases[b];
      const std::string n = std::to_string(b + 1);
      json defenders = json::array();
      for (size_t d = 0; d < spec.defenders.size(); ++d) {
        // The group gets no transform of its own, so the defender is given its place in the world:
        // a base at (0, 0, 30) and an offset of (-2, 0, -6) give (-2, 0, 24).
        const Vec3 p = spec.at + spec.defenders[d];
        defenders.push_back({{"name", "Defender" + std::to_string(d + 1)},
                             {"tag", "Enemy"},
                             {"layer", "EnemyLayer"},
                             {"transform", {{"position", {p.x, p.y, p.z}}}},
                             {"components",
                              {{{"type", "Collider"}, {"fields", {{"shape", "Capsule"}, {"center", {0, 1, 0}}, {"radius", 0.4}}}},
                               {{"type", "EnemyHealth"}, {"fields", {{"healthPoints", spec.hp}}}}}}});
      }
      // The group holds nothing but defenders, so tests can take a child count of 0 to mean that
      // the base has lost them all.
      enemies.push_back({{"id", "guards" + n}, {"name", "Guards" + n}, {"children", defenders}});
      // The base object stands 4 further along z than the place in the spec, while the defenders
      // are measured from the spec: with z = 30 the base is at 34 and a defender at -6 is at 24.
      json base = instance("templates/EnemyBase.json", "Base" + n, spec.at + Vec3(0, 0, 4));
      base["id"] = "base" + n;
      // Ties the base to its own group of defenders.
      base["overrides"] = {{{"object", ""}, {"component", "ConquerBaseContoller"}, {"field", "enemyParent"}, {"value", {{"ref", "guards" + n}}}}};
      baseList.push_back(base);
      // The list follows the order of the options, and that is the order in which the army is to
      // attack.
      baseOrder.push_back({{"ref", "base" + n}, {"component", "ConquerBaseContoller"}});
    }
    objects.push_back({{"name", "Enemies"}, {"children", enemies}});
    for (const json& extra : o.extraObjects) objects.push_back(extra);
    objects.push_back({{"name", "Bases"}, {"children", baseList}});
    json units = json::array();
    // Units line up 2 apart from x = -4, so unit 3 stands at x = 2.
    for (int i = 0; i < o.units; ++i) units.push_back(instance(o.unitTemplate, "Unit" + std::to_string(i), Vec3(-4.0f + 2.0f * i, 0, -10)));
    json zoneDoc = instance("templates/AttackZone.json", "AttackZone", kZoneAt);
    // Points the zone at the squad, whose id is given in the HomeArea object below.
    zoneDoc["overrides"] = {{{"object", ""}, {"component", "ArmyAttackController"}, {"field", "SquadParent"}, {"value", {{"ref", "squad"}}}}};
    objects.push_back({{"name", "HomeArea"},
                       {"components", {{{"type", "AttackRootController"}, {"fields", {{"enemyBases", baseOrder}}}}}},
                       {"children", {{{"id", "squad"}, {"name", "Squad"}, {"children", units}}, zoneDoc}}});
    auto doc = tl::data::library(kContent).parseScene("scenes/ArmyTest.json", {{"name", "ArmyTest"}, {"objects", objects}});
    // The document is captured by value, as the builder may be called after this function's local
    // is gone.
    e.loadScene(tl::SceneEntry{"ArmyTest", [doc](tl::Scene& s) { tl::data::buildScene(doc, s); }});
    // Set before the first frame, so that no component sees a state left by an earlier test.
    game::UIManager::currentState = game::UIManager::GameState::Game;
    // The lookups below need the built scene, so a frame is run first. They are not checked for
    // null: a renamed object in a template breaks them here.
    e.step(kFrame);
    scene = &e.scene();
    leader = scene->findObject("Leader");
    squad = scene->findObject("HomeArea/Squad");
    tl::GameObject* z = scene->findObject("HomeArea/AttackZone");
    zone = z->getComponent<player::ArmyAttackController>();
    cries = z->getComponent<player::AttackSoundsManager>();
    tl::GameObject* b = scene->findObject("HomeArea/AttackZone/AttackHUD/AttackButton");
    button = b->getComponent<player::AttackUIButton>();
    buttonImage = b->getComponent<tl::Image>();
    flash = scene->findObject("HomeArea/AttackZone/AttackHUD/ScreenFlash")->getComponent<tl::Image>();
    order = scene->findObject("HomeArea")->getComponent<player::AttackRootController>();
    for (size_t i = 0; i < o.bases.size(); ++i) {
      bases.push_back(scene->findObject("Bases/Base" + std::to_string(i + 1))->getComponent<territory::ConquerBaseContoller>());
      groups.push_back(scene->findObject("Enemies/Guards" + std::to_string(i + 1)));
    }
  }

  // Collected anew on each call in the squad's child order, because fallen units leave the squad.
  // Don't keep the result over frames in which units may fall. An empty squad gives an empty list.
  std::vector<player::PlayerAIController*> units() const {
    std::vector<player::PlayerAIController*> out;
    for (tl::GameObject* u : squad->children())
      if (auto* ai = u->getComponent<player::PlayerAIController>()) out.push_back(ai);
    return out;
  }
  tl::Input& input() const { return tl::Input::of(*engine); }
  void run(float seconds) const { engine->run(frames(seconds)); }
  // A finger put down and lifted again a few frames later, somewhere outside every button.
  void tapScreen(tl::Vec2 at = {540, 1700}) const {
    // The finger is down for three frames and one more handles the release, so a tap takes four
    // frames of game time.
    input().pointerDown(at);
    engine->run(3);
    input().pointerUp();
    engine->step(kFrame);
  }
  // Taps the button's place whether it is shown or not, which tests use to show that a hidden
  // button does nothing.
  void tapButton() const { tapScreen(kButtonAt); }
  void leaderInZone() const {
    // The leader is put there at once instead of walking. The short run lets the zone notice.
    leader->setPosition(kZoneAt);
    run(0.1f);
  }
  void leaderAway() const {
    // About 27 away from the zone's centre at (-7, 0, 6).
    leader->setPosition(Vec3(0, 0, -20));
    run(0.1f);
  }
  // Goes by the image's enabled flag, not by whether the button object is active.
  bool buttonShown() const { return buttonImage->enabled(); }
};

}  // namespace army_test
