// Level 1's army sent against the outpost by its input script, through the real frame loop.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "player/ArmyAttackController.h"
#include "player/PlayerAIController.h"
#include "territory/ConquerBaseContoller.h"

namespace army_test {
namespace {

using testing_support::kFrame;
const std::string kContent = TURFLINE_CONTENT_DIR;

TEST(ArmyLevelRun, TheLeaderOrdersTheAttackFromTheZoneAndTheArmyTakesTheOutpost) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(tl::InputScript::load(kContent + "/input/level01_attack.json")));
  engine.loadScene(1);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  tl::GameObject* squad = scene.findObject("HomeArea/Squad");
  ASSERT_NE(squad, nullptr);
  const int army = squad->childCount();
  ASSERT_GE(army, 3);
  auto* base = scene.findObject("Bases/B1_Outpost")->getComponent<territory::ConquerBaseContoller>();
  tl::GameObject* guards = scene.findObject("Enemies/GuardPost_B1/Guards");
  tl::GameObject* leader = scene.findWithTag("PlayerLeader");

  engine.run(static_cast<int>(2.4f / kFrame));
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted());
  EXPECT_TRUE(scene.findObject("HomeArea/AttackZone")->getComponent<player::ArmyAttackController>()->readyToPress())
      << "the leader walked into the attack zone";
  EXPECT_TRUE(scene.findObject("HomeArea/AttackZone/AttackHUD/AttackButton")->getComponent<tl::Image>()->enabled())
      << "and lifting the finger there showed the button";

  engine.run(static_cast<int>(0.5f / kFrame));
  ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted()) << "the script tapped the button";
  for (tl::GameObject* unit : squad->children()) EXPECT_TRUE(unit->getComponent<player::PlayerAIController>()->IsCombatState());

  engine.run(static_cast<int>(30 / kFrame));
  EXPECT_EQ(guards->childCount(), 0);
  EXPECT_TRUE(base->IsConquered()) << "the army took the outpost";
  EXPECT_GT(base->dollarsProduced(), 0) << "and it pays its income";
  EXPECT_GE(squad->childCount(), 1) << "with some of the army still standing";
  int shots = 0;
  for (tl::GameObject* unit : squad->children()) shots += unit->getComponent<player::PlayerAIController>()->hitsLanded();
  EXPECT_GT(shots, 0);
  EXPECT_LT(glm::length(leader->position() - tl::Vec3(-7, 0, 6)), 3.0f) << "the leader stayed at home";
}

}  // namespace
}  // namespace army_test
