/*
 * Describes a level with a chosen number of bases as JSON, turns it into a loadable scene entry
 * and collects pointers to the objects that decide its end. load() does the whole path: engine
 * setup, entry(), one frame, then take(). A test that loads another scene itself can use entry()
 * and must call take() again afterwards, because the stored pointers belong to the scene they were
 * read from. The remaining methods act on those pointers: conquer() drives the engine until a base
 * falls, and the others move the leader or read the flag's state.
 */
#pragma once
// A base level cut down to what its end needs, from the level's own templates: `bases` enemy bases
// under a Bases root with the WinConditionController, each guarded by one simple enemy (far from
// the leader), the flag pole, the leader, the main camera and the level's UI with its HUD arrow.
#include <string>
#include <vector>

#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/EnemyHealth.h"
#include "territory/ArrowUIForFlag.h"
#include "territory/ConquerBaseContoller.h"
#include "territory/FlagConquer.h"
#include "territory/WinConditionController.h"
#include "ui/UIManager.h"

namespace territory_test {

using testing_support::kFrame;
using tl::Vec3;

struct FlagScene {
  static inline const std::string kContent = TURFLINE_CONTENT_DIR;
  // On the other side of the leader's start from the bases, which stand at z 70, and 12 units from
  // where leaderAway() puts the leader.
  static constexpr float kPoleZ = -12;

  tl::Scene* scene = nullptr;
  territory::WinConditionController* win = nullptr;
  territory::FlagConquer* flag = nullptr;
  territory::ArrowUIForFlag* arrowUI = nullptr;
  tl::GameObject* leader = nullptr;
  tl::GameObject* cloth = nullptr;
  tl::GameObject* marker = nullptr;
  tl::ParticleEffect* salute = nullptr;
  std::vector<territory::ConquerBaseContoller*> bases;
  std::vector<tl::GameObject*> guards;

  // Without the flag only the pole is left out; the bases, the win controller and the UI with its
  // arrow stay.
  static tl::data::Json document(int baseCount, bool withFlag = true) {
    using tl::data::Json;
    Json objects = Json::array();
    objects.push_back({{"template", "templates/Leader.json"}, {"name", "Leader"}, {"transform", {{"position", {0, 0, 0}}}}});
    objects.push_back({{"template", "templates/MainCamera.json"}, {"name", "MainCamera"},
                       {"transform", {{"position", {0, 25, -15}}, {"rotation", {55.83, 0, 0}}}}});
    Json posts = Json::array();
    Json bases = Json::array();
    for (int i = 0; i < baseCount; ++i) {
      // The same id names the guard group and is the target of the base's enemyParent reference
      // below, which is what ties guard group i to base i.
      const std::string id = "guards" + std::to_string(i);
      // Bases are spread 30 units apart: indices 0, 1 and 2 get x -30, 0 and 30. Each guard shares
      // its base's x and stands 10 units nearer the leader.
      const double x = -30.0 + 30.0 * i;
      posts.push_back({{"id", id},
                       {"name", "Guards" + std::to_string(i)},
                       {"children",
                        {{{"name", "Guard"},
                          {"layer", "EnemyLayer"},
                          {"transform", {{"position", {x, 0, 60}}}},
                          {"components", {{{"type", "Collider"}}, {{"type", "EnemyHealth"}, {"fields", {{"healthPoints", 10}}}}}}}}}});
      bases.push_back({{"template", "templates/EnemyBase.json"},
                       {"name", "Base" + std::to_string(i)},
                       {"transform", {{"position", {x, 0, 70}}}},
                       {"overrides",
                        {{{"object", ""}, {"component", "ConquerBaseContoller"}, {"field", "enemyParent"}, {"value", {{"ref", id}}}},
                         {{"object", ""}, {"component", "ConquerBaseContoller"}, {"field", "numberOfDollars"}, {"value", 0}}}}});
    }
    objects.push_back({{"name", "Posts"}, {"children", posts}});
    objects.push_back({{"name", "Bases"}, {"components", {{{"type", "WinConditionController"}}}}, {"children", bases}});
    if (withFlag)
      objects.push_back({{"template", "templates/FlagPole.json"}, {"name", "FlagPole"}, {"transform", {{"position", {0, 0, kPoleZ}}}}});
    objects.push_back({{"template", "templates/LevelUI.json"}, {"name", "UI"}});
    return {{"name", "FlagTest"}, {"objects", objects}};
  }

  static tl::SceneEntry entry(int baseCount, bool withFlag = true) {
    auto doc = tl::data::library(kContent).parseScene("scenes/FlagTest.json", document(baseCount, withFlag));
    // The entry carries the document by value, so it can be loaded after this function has
    // returned.
    return tl::SceneEntry{"FlagTest", [doc](tl::Scene& s) { tl::data::buildScene(doc, s); }};
  }

  void load(tl::Engine& engine, int baseCount) {
    game::setUpEngine(engine, kContent);
    engine.loadScene(entry(baseCount));
    engine.step(kFrame);
    take(engine);
  }

  // Looks everything up afresh in the engine's current scene. The Bases and Posts objects must
  // exist, while a scene without a pole leaves flag, cloth, marker and salute null.
  void take(tl::Engine& engine) {
    scene = &engine.scene();
    win = scene->findObject("Bases")->getComponent<territory::WinConditionController>();
    tl::GameObject* pole = scene->findObject("FlagPole");
    flag = pole ? pole->getComponent<territory::FlagConquer>() : nullptr;
    arrowUI = scene->findObjectOfType<territory::ArrowUIForFlag>();
    leader = scene->findObject("Leader");
    cloth = pole ? pole->findChild("Cloth") : nullptr;
    marker = pole ? pole->findChild("Marker") : nullptr;
    salute = pole ? pole->findChild("Salute")->getComponent<tl::ParticleEffect>() : nullptr;
    // Emptied first, since a second call would otherwise append to pointers from the previous
    // scene.
    bases.clear();
    guards.clear();
    for (tl::GameObject* b : scene->findObject("Bases")->children()) bases.push_back(b->getComponent<territory::ConquerBaseContoller>());
    // The guard is read from its post once and kept by index, so guards[i] belongs to bases[i].
    for (tl::GameObject* g : scene->findObject("Posts")->children()) guards.push_back(g->child(0));
  }

  // Kills the guard of base i and runs frames until the base falls (at most a second); returns
  // whether it did.
  bool conquer(tl::Engine& engine, int i) {
    // The damage equals the 10 healthPoints that document() gives the guard.
    guards[static_cast<size_t>(i)]->getComponent<player::EnemyHealth>()->TakeDamage(10);
    // Stepping stops in the frame the base falls, so a caller can check what that very frame did.
    // If the base never falls, the loop ends after 60 frames.
    for (int f = 0; f < 60 && !bases[static_cast<size_t>(i)]->IsConquered(); ++f) engine.step(kFrame);
    return bases[static_cast<size_t>(i)]->IsConquered();
  }

  // Not the negation of arrowsOff(): when the marker and the HUD arrow differ, both methods return
  // false.
  bool arrowsOn() const { return marker->activeSelf() && arrowUI->enabled(); }
  bool arrowsOff() const { return !marker->activeSelf() && !arrowUI->enabled(); }
  // The offset puts the leader about 0.85 units from the pole's centre. Needs a scene with a flag.
  void leaderToPole() const { leader->setPosition(flag->gameObject().position() + Vec3(0.6f, 0, 0.6f)); }
  void leaderAway() const { leader->setPosition(Vec3(0, 0, 0)); }
  float clothHeight() const { return cloth->position().y; }
};

}  // namespace territory_test
