// Level 1's army walking out of its pub and sent against the outpost by the input script, through
// the real frame loop.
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

TEST(ArmyLevelRun, Level1sPubSendsItsUnitsToTheirPlacesAndTheOrderFromTheZoneTakesTheOutpost) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(tl::InputScript::load(kContent + "/input/level01_attack.json")));
  engine.loadScene(1);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  tl::GameObject* squad = scene.findObject("HomeArea/Squad");
  tl::GameObject* positions = scene.findObject("HomeArea/SquadPositions");
  ASSERT_NE(squad, nullptr);
  EXPECT_EQ(squad->childCount(), 0) << "the army walks out of the pub";
  auto* base = scene.findObject("Bases/B1_Outpost")->getComponent<territory::ConquerBaseContoller>();
  tl::GameObject* guards = scene.findObject("Enemies/GuardPost_B1/Guards");
  tl::GameObject* leader = scene.findWithTag("PlayerLeader");

  engine.run(static_cast<int>(11.9f / kFrame));
  ASSERT_EQ(squad->childCount(), 5) << "pub 0 sent one unit every 2 s to the five unlocked positions";
  for (int i = 0; i < 4; ++i) {
    tl::GameObject* unit = squad->child(i);
    EXPECT_EQ(unit->name(), "ArmyUnit_T0");
    EXPECT_EQ(unit->getComponent<player::PlayerAIController>()->TargetToPoint(), positions->child(i));
    const tl::Vec3 d = unit->position() - positions->child(i)->position();
    EXPECT_LT(glm::length(tl::Vec3(d.x, 0, d.z)), 0.8f) << "unit " << i << " stands at its position";
  }
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted());
  EXPECT_TRUE(scene.findObject("HomeArea/AttackZone")->getComponent<player::ArmyAttackController>()->readyToPress())
      << "the leader walked into the attack zone";
  EXPECT_TRUE(scene.findObject("HomeArea/AttackZone/AttackHUD/AttackButton")->getComponent<tl::Image>()->enabled())
      << "and lifting the finger there showed the button";

  engine.run(static_cast<int>(0.6f / kFrame));
  ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted()) << "the script tapped the button";
  for (tl::GameObject* unit : squad->children()) EXPECT_TRUE(unit->getComponent<player::PlayerAIController>()->IsCombatState());

  engine.run(static_cast<int>(28 / kFrame));
  EXPECT_EQ(guards->childCount(), 0);
  EXPECT_TRUE(base->IsConquered()) << "the army took the outpost";
  EXPECT_GT(base->dollarsProduced(), 0) << "and it pays its income";
  EXPECT_GE(squad->childCount(), 1) << "with some of the army still standing";
  int hits = 0;
  for (tl::GameObject* unit : squad->children()) hits += unit->getComponent<player::PlayerAIController>()->hitsLanded();
  EXPECT_GT(hits, 0);
  EXPECT_LT(glm::length(leader->position() - tl::Vec3(7, 0, 5)), 3.0f) << "the leader stayed at home";
}

}  // namespace
}  // namespace army_test
