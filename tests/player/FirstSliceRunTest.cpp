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
#include "player/EnemyHealth.h"
#include "player/ResurrectionController.h"

namespace player_test {
namespace {

using testing_support::kFrame;
const std::string kContent = TURFLINE_CONTENT_DIR;

TEST(FirstSlice, TheScriptedWalkKillsEveryTargetWithThreeShotsEach) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(
                                      tl::InputScript::load(kContent + "/input/level01_targets.json")));
  engine.loadScene(1);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  std::vector<tl::Ref<tl::GameObject>> targets;
  for (tl::GameObject* o : scene.findObject("Enemies")->children()) targets.emplace_back(o);
  ASSERT_GE(targets.size(), 4u);
  auto* leader = scene.findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  auto* movement = leader->getComponent<player::CharacterMovement>();
  auto* camera = scene.findObject("MainCamera");
  ASSERT_NE(camera, nullptr);

  engine.run(static_cast<int>(23 / kFrame));
  int alive = 0;
  for (auto& t : targets) alive += t.alive();
  EXPECT_EQ(alive, 0) << "every target died and was removed after its death";
  // 100 hit points: 35 + 35 + 35 brings a target to -5.
  EXPECT_EQ(movement->shotsFired(), 3 * static_cast<int>(targets.size()));
  EXPECT_GT(leader->position().z, 20) << "the leader walked up the yard";
  const tl::Vec3 offset = camera->getComponent<player::CameraFollowing>()->offset;
  EXPECT_LT(glm::length(camera->position() - (leader->position() + offset)), 0.5f) << "the camera followed";
}

// Level 1 as its scene file and templates make it, before anyone touches the joystick.
TEST(FirstSlice, Level1IsWiredFromItsSceneAndTemplates) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  engine.loadScene(1);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  tl::GameObject* leader = scene.findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->layer(), engine.layers().index("PlayerLayer"));
  auto* stick = scene.findObject("HUD Joystick/Joystick")->getComponent<tl::Joystick>();
  ASSERT_NE(stick, nullptr);
  auto* movement = leader->getComponent<player::CharacterMovement>();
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
  EXPECT_EQ(house->materials()[0]->color(), tl::materials::load(kContent + "/materials/player_base.json")->color());

  // Standing targets stay put; the walkers go back and forth along their legs.
  struct Leg {
    const char* name;
    tl::Vec3 from, to;
    float seconds;
  };
  const Leg legs[] = {{"Enemies/Target1", {0, 0, 11}, {0, 0, 11}, 1},
                      {"Enemies/Walker4", {-4, 0, 24}, {4, 0, 24}, 3},
                      {"Enemies/Walker5", {8, 0, 30}, {8, 0, 36}, 2.5f}};
  auto at = [&](const Leg& l) { return scene.findObject(l.name)->position(); };
  for (const Leg& l : legs) EXPECT_LT(glm::length(at(l) - l.from), 0.1f) << l.name;
  engine.run(static_cast<int>(2.5f / kFrame));
  EXPECT_LT(glm::length(at(legs[0]) - legs[0].from), 1e-4f);
  EXPECT_LT(glm::length(at(legs[2]) - legs[2].to), 0.1f) << "Walker5 at the end of its leg";
  engine.run(static_cast<int>(2.5f / kFrame));
  EXPECT_LT(glm::length(at(legs[2]) - legs[2].from), 0.1f) << "Walker5 back where it began";
  EXPECT_GT(at(legs[1]).x, legs[1].from.x + 2) << "Walker4 on its way back";
}

}  // namespace
}  // namespace player_test
