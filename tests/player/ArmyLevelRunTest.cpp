// The army walking out of a bought pub, through the real frame loop driven by input scripts: level
// 1's sent against the outpost, and level 2's pub sending stronger units once its fight ring is
// bought.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "economy/LevelWallets.h"
#include "facilities/PubLvlHandler.h"
#include "facilities/PubUnlockController.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PrefsStore.h"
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

// Both runs start from a fresh save (five squad positions), whatever ran before them in the process.
void startFromAFreshSave() { tl::useInMemoryPrefs(); }

TEST(ArmyLevelRun, Level1sPub0BoughtWithTheCachesGunsSendsItsUnitsToTheirPlacesAndTheOrderFromTheZoneTakesTheOutpost) {
  startFromAFreshSave();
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

  tl::GameObject* pub0 = scene.findObject("HomeArea/Pubs")->findChild("Pub_0");
  EXPECT_FALSE(pub0->activeSelf()) << "pub 0 waits for its purchase";

  // The leader takes the starter cache's guns and stands in pub 0's pay zone: 100 guns, a step
  // every two frames.
  engine.run(static_cast<int>(6.5f / kFrame));
  EXPECT_TRUE(pub0->activeSelf()) << "pub 0 is bought";
  EXPECT_FALSE(scene.findObject("HomeArea/Pubs/PubZone_0")->findChild("Zone")->activeSelf());
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 50);
  EXPECT_TRUE(facilities::PubUnlockController::isUnlockedPub);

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

// Level 2's leader pays pub 0 in its zone and, once the pub stands, its fight ring in the ring zone
// beside it. The pub sends units of the pub's level: template 0 before the ring, template 1 after.
TEST(ArmyLevelRun, Level2sPub0SendsItsFirstUnitsAndAfterItsRingIsBoughtUnitsOfTheNextTemplate) {
  startFromAFreshSave();
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(tl::InputScript::load(kContent + "/input/level02_pubring.json")));
  engine.loadScene(2);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  // A level hands out no gun money at its start: its gun wallet runs in development mode with
  // the pub's 100 and the ring's 120 from the next frame on.
  auto* wallet = scene.findObject("LevelRules")->getComponent<game::GunMoneySystem>();
  ASSERT_NE(wallet, nullptr);
  wallet->isGameDevMod = true;
  wallet->currentMoneyAmount = 220;
  engine.step(kFrame);
  ASSERT_EQ(game::GunMoneySystem::CountOfGunMoney(), 220);

  tl::GameObject* squad = scene.findObject("HomeArea/Squad");
  tl::GameObject* positions = scene.findObject("HomeArea/SquadPositions");
  // Pub 0 stands hidden until it is bought: its parts are reached through their parents.
  tl::GameObject* house = scene.findObject("HomeArea/Pubs")->findChild("Pub_0")->findChild("PubHouse");
  tl::GameObject* pub0 = house->parent();
  auto* pub = house->getComponent<facilities::PubLvlHandler>();
  tl::GameObject* ring = house->findChild("FightRing");
  tl::GameObject* ringZone = house->findChild("RingZone")->findChild("Zone");
  ASSERT_NE(pub, nullptr);
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ringZone, nullptr);
  EXPECT_FALSE(pub0->activeSelf()) << "pub 0 waits for its purchase";

  auto runTo = [&](double seconds) { engine.run(static_cast<int>((seconds - engine.time().time()) / kFrame)); };
  auto names = [&] {
    std::vector<std::string> out;
    for (tl::GameObject* unit : squad->children()) out.push_back(unit->name());
    return out;
  };

  runTo(5.3);
  ASSERT_TRUE(pub0->activeSelf()) << "the leader paid pub 0 in its zone";
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 120);
  EXPECT_EQ(pub->PubLvl(), 0);
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_TRUE(ringZone->activeInHierarchy()) << "the ring zone stands with the pub";
  EXPECT_EQ(squad->childCount(), 0);

  runTo(6.1);
  ASSERT_EQ(squad->childCount(), 1) << "the next spawn tick sends a unit out of the pub";
  const tl::Vec3 door = pub->SpawnPoint()->position();
  EXPECT_LT(glm::length(squad->child(0)->position() - door), 1.0f) << "it comes out at the pub's door";

  // The launcher that pub 0 opens is shown by the camera for 2 s, the stick held meanwhile.
  runTo(11.6);
  ASSERT_EQ(pub->PubLvl(), 1) << "the leader paid the ring zone";
  EXPECT_TRUE(ring->activeSelf()) << "the fight ring shows";
  EXPECT_FALSE(ringZone->activeSelf());
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 0);
  EXPECT_EQ(game::savedState().get(keys::PubLvlPrefs, 0, -1), 1);
  EXPECT_EQ(game::savedState().get(keys::CheckOpenedPubRing, 0, -1), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"ArmyUnit_T0", "ArmyUnit_T0", "ArmyUnit_T0"}))
      << "a unit every 2 s while the pub stood at level 0";

  runTo(24.0);
  EXPECT_EQ(names(), (std::vector<std::string>{"ArmyUnit_T0", "ArmyUnit_T0", "ArmyUnit_T0", "ArmyUnit_T1", "ArmyUnit_T1"}))
      << "the pub at level 1 sends units of template 1 to the last two of the five positions";
  for (int i = 0; i < squad->childCount(); ++i) {
    tl::GameObject* unit = squad->child(i);
    EXPECT_EQ(unit->getComponent<player::PlayerAIController>()->TargetToPoint(), positions->child(i));
    const tl::Vec3 d = unit->position() - positions->child(i)->position();
    EXPECT_LT(glm::length(tl::Vec3(d.x, 0, d.z)), 0.8f) << "unit " << i << " stands at its position";
  }
}

}  // namespace
}  // namespace army_test
