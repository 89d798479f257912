// Level 1's first slice driven by its input script through the real frame loop.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/CameraFollowing.h"
#include "player/CameraRotator.h"
#include "player/CharacterMovement.h"
#include "enemies/EnemyAIController.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/ui/Graphics.h"
#include "territory/ConquerBaseContoller.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"
#include "player/ResurrectionController.h"

namespace player_test {
namespace {

using testing_support::kFrame;
// Root of the game's content, passed in by the build as a macro. The input script, the materials
// and the engine's setup all start from it.
const std::string kContent = TURFLINE_CONTENT_DIR;

// One continuous run checked at about 10, 15, 30 and 36 s. The times belong to the input script:
// changing the walk, or the leader's or the guards' strength, moves what should have happened by
// each stop.
TEST(FirstSlice, TheScriptedWalkKillsTheWalkersAndTheOutpostGuards) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(
                                      tl::InputScript::load(kContent + "/input/level01_outpost.json")));
  engine.loadScene(1);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  // Refs, because these fighters are destroyed on the way and are later asked only whether they
  // are alive.
  std::vector<tl::Ref<tl::GameObject>> walkers{scene.findObject("Enemies/Walker4"), scene.findObject("Enemies/Walker5")};
  std::vector<tl::Ref<tl::GameObject>> guards;
  for (tl::GameObject* o : scene.findObject("Enemies/GuardPost_B1/Guards")->children()) guards.emplace_back(o);
  // Fatal, since the loops below would pass without checking anything if the group were empty.
  ASSERT_EQ(guards.size(), 3u);
  auto* leader = scene.findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  auto* health = leader->getComponent<player::PlayerHealth>();
  auto* camera = scene.findObject("MainCamera");
  ASSERT_NE(camera, nullptr);

  engine.run(static_cast<int>(10 / kFrame));
  for (auto& w : walkers) EXPECT_FALSE(w.alive()) << "both walkers fell on the way";
  EXPECT_EQ(health->healthPoints, 900) << "the guards ignored the leader outside their zone";

  engine.run(static_cast<int>(5 / kFrame));
  int shooting = 0;
  for (auto& g : guards) {
    // Guards already shot are skipped, including those killed but not yet removed. The count of
    // shooters therefore needs at least one guard still standing at 15 s that has fired.
    if (!g.alive() || g->getComponent<player::EnemyHealth>()->IsKilled()) continue;
    auto* ai = g->getComponent<enemies::EnemyAIController>();
    // Compared with the post the guard itself holds, so moving a guard in the scene does not break
    // this.
    EXPECT_LT(glm::length(g->position() - ai->post()), 0.1f) << g->name() << " holds its post against the leader";
    // Adds one for each guard that has fired, however many shots it made.
    shooting += ai->shotsFired() > 0;
    int bullets = 0;
    for (tl::GameObject* c : g->children()) bullets += c->name() == "Bullet";
    EXPECT_EQ(bullets, 0) << "landed bullets are gone, not kept hidden under their guard";
  }
  EXPECT_GE(shooting, 1) << "the guards in range fire back";
  EXPECT_LT(health->healthPoints, 900);

  engine.run(static_cast<int>(15 / kFrame));
  for (auto& g : guards) EXPECT_FALSE(g.alive()) << "the leader killed all three";
  int hiddenBullets = 0;
  // Inactive objects have to be visited, or the sweep would pass over the very bullets it looks
  // for. A bullet still flying is active and does not count.
  scene.visit([&](tl::GameObject& o) { hiddenBullets += o.name() == "Bullet" && !o.activeSelf(); }, /*includeInactive=*/true);
  EXPECT_EQ(hiddenBullets, 0) << "no landed bullet is kept anywhere";
  EXPECT_FALSE(health->IsKilled());
  // The dead guards must have left the group, not just been marked as killed, and with the group
  // empty the base counts as conquered.
  EXPECT_EQ(scene.findObject("Enemies/GuardPost_B1/Guards")->childCount(), 0) << "the base has no guard left";
  auto* base = scene.findObject("Bases/B1_Outpost")->getComponent<territory::ConquerBaseContoller>();
  EXPECT_TRUE(base->IsConquered());

  // The script walks the leader into the payment point once the dollars lie there.
  engine.run(static_cast<int>(6 / kFrame));
  // The default of -1 keeps a total that was never saved distinct from a saved 0. The label below
  // must show the same sum, so the saved state and the screen agree.
  EXPECT_EQ(game::savedState().get(keys::PlayerCountMoney, -1), 300);
  EXPECT_EQ(scene.findObject("MoneyLabel")->getComponent<tl::Label>()->text, "300");
  // The dollars lie as children of the payment point, so none left means that all were picked up.
  EXPECT_EQ(scene.findObject("Bases/B1_Outpost/PayPoint")->childCount(), 0);
  EXPECT_TRUE(scene.findObject("Leader/MoneyBackPack")->children().back()->activeSelf()) << "a full money backpack";
  EXPECT_TRUE(scene.findObject("StarterCache")->activeSelf()) << "the script left the starter cache for the player";
  const tl::Vec3 offset = camera->getComponent<player::CameraFollowing>()->offset;
  // Half a unit of slack, because the smoothed camera trails a leader who is still moving.
  EXPECT_LT(glm::length(camera->position() - (leader->position() + offset)), 0.5f) << "the camera followed";
}

// Level 1 as its scene file and templates make it, before anyone touches the joystick.
TEST(FirstSlice, Level1IsWiredFromItsSceneAndTemplates) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  engine.loadScene(1);
  // The first frame lets the components start before their references are read.
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  tl::GameObject* leader = scene.findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->layer(), engine.layers().index("PlayerLayer"));
  auto* stick = scene.findObject("HUD Joystick/Joystick")->getComponent<tl::Joystick>();
  ASSERT_NE(stick, nullptr);
  auto* movement = leader->getComponent<player::CharacterMovement>();
  // Compared by identity: walking here and the camera's turning below must read the very same
  // joystick, not two of a kind.
  EXPECT_EQ(movement->variableJoystick.tryGet(), stick);
  EXPECT_TRUE(movement->projectile) << "shots show a bullet";
  EXPECT_NE(movement->particleFireGun.tryGet(), nullptr);
  tl::GameObject* camera = scene.findObject("MainCamera");
  EXPECT_EQ(camera->getComponent<player::CameraFollowing>()->CurrentTarget(), leader);
  EXPECT_EQ(camera->getComponent<player::CameraRotator>()->variableJoystick.tryGet(), stick);
  EXPECT_EQ(scene.findObject("LevelRules")->getComponent<player::ResurrectionController>()->playerChar.tryGet(), leader);

  // Without a purchase object the base wears the player's colours.
  auto* house = scene.findObject("PlayerHQ/BuildingModels/House")->getComponent<tl::MeshRenderer>();
  ASSERT_NE(house, nullptr);
  // The colours are compared, not the material objects, so the house may carry a material of its
  // own as long as it looks the same.
  EXPECT_EQ(house->materials()[0]->color(), tl::materials::load(kContent + "/materials/player_base.json")->color());

  // Guards stand at their posts around the outpost's zone; the walkers go back and forth.
  auto* zone = scene.findObject("Enemies/GuardPost_B1/ProtectZone");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->tag(), "ProtectZone");
  for (tl::GameObject* g : scene.findObject("Enemies/GuardPost_B1/Guards")->children()) {
    auto* ai = g->getComponent<enemies::EnemyAIController>();
    ASSERT_NE(ai, nullptr) << g->name();
    EXPECT_EQ(ai->zone(), zone);
    // The radius is the one the guard works with, so this also shows that the zone's size reached
    // it.
    EXPECT_FLOAT_EQ(ai->zoneRadius(), 8);
  }
  // Where a fighter begins and where its walk turns round. For the guard both points are the same,
  // as it only stands.
  struct Leg {
    const char* name;
    tl::Vec3 from, to;
    float seconds;
  };
  const Leg legs[] = {{"Enemies/GuardPost_B1/Guards/Soldier3", {0, 0, 34}, {0, 0, 34}, 1},
                      {"Enemies/Walker4", {-4, 0, 12}, {4, 0, 12}, 3},
                      {"Enemies/Walker5", {8, 0, 15}, {8, 0, 21}, 2.5f}};
  // Finds the object anew each time, so every reading is the current position.
  auto at = [&](const Leg& l) { return scene.findObject(l.name)->position(); };
  // One frame has already run, and a walker covering 6 units in 2.5 s moves 0.04 in it; the
  // tolerance leaves room for that.
  for (const Leg& l : legs) EXPECT_LT(glm::length(at(l) - l.from), 0.1f) << l.name;
  // Exactly one leg for Walker5, which goes from z = 15 to z = 21. The second run of the same
  // length brings it back.
  engine.run(static_cast<int>(2.5f / kFrame));
  EXPECT_LT(glm::length(at(legs[0]) - legs[0].from), 0.01f) << "a guard with nobody in its zone stands at its post";
  EXPECT_LT(glm::length(at(legs[2]) - legs[2].to), 0.1f) << "Walker5 at the end of its leg";
  engine.run(static_cast<int>(2.5f / kFrame));
  EXPECT_LT(glm::length(at(legs[2]) - legs[2].from), 0.1f) << "Walker5 back where it began";
  // After 5 s a 3 s leg puts Walker4 two seconds into its return. At a steady pace that is x = 4 -
  // 8 * 2/3 = -1.33, above the bound of -4 + 2 = -2.
  EXPECT_GT(at(legs[1]).x, legs[1].from.x + 2) << "Walker4 on its way back";
}

}  // namespace
}  // namespace player_test
